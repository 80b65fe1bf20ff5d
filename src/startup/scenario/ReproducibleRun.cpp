/*
 * Moves both clocks by the frame's length before the game sees that frame, and reduces the stored
 * save to a short text by which two runs can be compared.
 */
#include "startup/scenario/ReproducibleRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace precinct::startup {

void FrameSteppedClocks::OnFrame(float deltaSeconds) {
    // Rounded to whole nanoseconds: the same float step always gives the same span.
    const auto step = std::chrono::nanoseconds(std::llround(static_cast<double>(deltaSeconds) * 1e9));
    // A float step of 1/60 s gives 16666668 ns; the cast drops any part finer than TimeSpan's
    // unit.
    _utc.Advance(std::chrono::duration_cast<platform::TimeSpan>(step));
    _steady.Advance(step);
    if (_game) _game->OnFrame(deltaSeconds);
}

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and
        // change the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string ModelChecksum(const platform::IPreferences& preferences) {
    const auto save = preferences.TryGetString("local_player_save");
    if (!save) return "none";
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv1a64(*save)));
    return text;
}

}  // namespace precinct::startup
