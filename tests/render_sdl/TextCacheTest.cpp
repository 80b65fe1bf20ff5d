// The text cache's bookkeeping, without rendering: hits and misses by key, dropping idle entries and
// the least recently used above the cap.
#include <gtest/gtest.h>

#include "platform/render_sdl/TextCache.h"

namespace precinct::platform {
namespace {

TEST(TextCacheTest, EveryPartOfTheKeyCountsAndIdleOrSurplusEntriesGo) {
    int made = 0;
    auto Make = [&] {
        ++made;
        return RenderedText{nullptr, 10, 10};
    };
    TextCache cache({2, 3});
    const TextKeyView base{"Cell 4", 20, 0x202020, 0, 0};
    cache.Get(base, Make);
    cache.Get(base, Make);
    for (TextKeyView other : {TextKeyView{"Cell 5", 20, 0x202020, 0, 0}, TextKeyView{"Cell 4", 21, 0x202020, 0, 0},
                              TextKeyView{"Cell 4", 20, 0x202021, 0, 0}, TextKeyView{"Cell 4", 20, 0x202020, 80, 0},
                              TextKeyView{"Cell 4", 20, 0x202020, 0, 1}})
        cache.Get(other, Make);
    EXPECT_EQ(made, 6);
    EXPECT_EQ(cache.GetStats().Hits, 1u);

    // Six entries over a cap of three: the three used last stay (all were used in this frame, so the
    // map's order decides among equals; only the count matters here).
    cache.EndFrame();
    EXPECT_EQ(cache.GetStats().Entries, 3u);
    EXPECT_EQ(cache.GetStats().Evictions, 3u);

    cache.Clear();
    cache.Get(base, Make);
    cache.EndFrame();
    cache.Get({"Roster", 20, 0, 0, 0}, Make);
    cache.EndFrame();  // base unused in one frame, kept
    EXPECT_EQ(cache.GetStats().Entries, 2u);
    cache.EndFrame();  // base unused in two frames (the limit) goes; "Roster", unused in one, stays
    EXPECT_EQ(cache.GetStats().Entries, 1u);
    made = 0;
    cache.Get({"Roster", 20, 0, 0, 0}, Make);
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace precinct::platform
