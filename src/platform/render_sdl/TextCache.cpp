/*
 * Trims the cache once a frame, by idle time and then by count, so references from Get may not
 * outlive it.
 */
#include "platform/render_sdl/TextCache.h"

#include <algorithm>
#include <vector>

namespace precinct::platform {

void TextCache::EndFrame() {
    ++_frame;
    const auto maxIdle = static_cast<std::uint64_t>(std::max(0, _options.MaxIdleFrames));
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With a limit of 300, an entry last used in frame 10 stays at 310 and goes at 311.
        if (_frame - it->second.LastUsed > maxIdle) {
            it = _entries.erase(it);
            ++_stats.Evictions;
        } else {
            ++it;
        }
    }
    if (_entries.size() <= _options.MaxEntries) return;
    // Erasing a map entry leaves iterators to the others valid, so the sorted list stays usable
    // throughout.
    std::vector<decltype(_entries)::iterator> byAge;
    byAge.reserve(_entries.size());
    for (auto it = _entries.begin(); it != _entries.end(); ++it) byAge.push_back(it);
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a->second.LastUsed < b->second.LastUsed; });
    const std::size_t excess = _entries.size() - _options.MaxEntries;
    for (std::size_t i = 0; i < excess; ++i) _entries.erase(byAge[i]);
    _stats.Evictions += excess;
}

}  // namespace precinct::platform
