// What makes a headless run reproducible: clocks that move only with the frames, and a checksum of
// the model as it was saved at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/frame/FrameListener.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Clock.h"

namespace precinct::startup {

// Where a seeded headless run's game clock starts unless --start-time says otherwise: a fixed
// instant, so the same seed and frame count give the same save.
inline constexpr std::string_view SeededRunStart = "2026-01-01T08:00:00Z";

// Forwards every frame to the game after moving both clocks on by the frame's step, so game time
// is a function of the frame count alone and never of how fast the machine ran.
class FrameSteppedClocks final : public platform::IFrameListener {
public:
    explicit FrameSteppedClocks(platform::UtcTime start) : _utc(start) {}

    const platform::IUtcClock& Utc() const { return _utc; }
    const platform::ISteadyClock& Steady() const { return _steady; }

    void OnFrame(float deltaSeconds) override;
    void OnLateFrame(float deltaSeconds) override {
        if (_game) _game->OnLateFrame(deltaSeconds);
    }
    void OnPause(bool paused) override {
        if (_game) _game->OnPause(paused);
    }
    void OnQuit() override {
        if (_game) _game->OnQuit();
    }

    // Time that passes between frames, as while the game is put away: both clocks move on at once.
    void Pass(platform::TimeSpan span) {
        _utc.Advance(span);
        _steady.Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(span));
    }

    // The game is made after the clocks it reads, so it is attached once built.
    void Attach(platform::IFrameListener& game) { _game = &game; }

private:
    platform::FakeUtcClock _utc;
    platform::FakeSteadyClock _steady;
    platform::IFrameListener* _game = nullptr;
};

// FNV-1a (64 bits) of the stored player save, as 16 hex digits; "none" when no save is stored.
std::string ModelChecksum(const platform::IPreferences& preferences);

std::uint64_t Fnv1a64(std::string_view bytes);

}  // namespace precinct::startup
