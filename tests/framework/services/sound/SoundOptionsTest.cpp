/*
 * Checks how the two volumes travel between the options provider and its JSON chunk. A chunk
 * written by one provider is read by another, damaged or extreme numbers are brought into 0 to 1,
 * and a chunk of the wrong shape is refused without touching what is held.
 */
#include <gtest/gtest.h>

#include "framework/services/sound/SoundOptions.h"

namespace precinct::framework {
namespace {

TEST(SoundOptionsProviderTest, ChunkRoundTripsAndDefaultsToFullVolume) {
    SoundOptionsProvider provider;
    EXPECT_EQ(provider.Key(), "SoundOptions");
    EXPECT_EQ(provider.GetData(), R"({"sound":1,"music":1})");
    // 0.35 must be written in its short float form; widened to a double it would read 0.3499999...
    provider.SetMusic(0.35f);
    SoundOptionsProvider loaded;
    loaded.SetData(provider.GetData());
    EXPECT_EQ(loaded.Options().music, 0.35f);
    EXPECT_EQ(loaded.GetData(), R"({"sound":1,"music":0.35})");
}

// A missing or null volume becomes 1. Non-finite values arrive as strings, and "-Infinity" is
// clamped to 0.
TEST(SoundOptionsProviderTest, SavedVolumesAreClampedAndNaNBecomesOne) {
    struct Case {
        const char* json;
        float sound;
        float music;
    };
    const Case cases[] = {
        {R"({"sound":0.25,"music":0})", 0.25f, 0.0f},
        {R"({"music":0.5})", 1.0f, 0.5f},
        {R"({"sound":-3,"music":7})", 0.0f, 1.0f},
        {R"({"sound":"NaN","music":1e300})", 1.0f, 1.0f},
        {R"({"sound":"-Infinity","music":null})", 0.0f, 1.0f},
        {"null", 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SoundOptionsProvider provider;
        provider.SetData(std::string(c.json));
        EXPECT_EQ(provider.Options().sound, c.sound) << c.json;
        EXPECT_EQ(provider.Options().music, c.music) << c.json;
    }
}

TEST(SoundOptionsProviderTest, UnreadableChunkThrowsAndKeepsTheOptions) {
    SoundOptionsProvider provider;
    // Differs from the default of 1, so a reset on failure would show.
    provider.SetSound(0.5f);
    for (const char* json : {R"({"sound":"loud"})", R"({"sound":true})", "[1,2]", "{"})
        EXPECT_ANY_THROW(provider.SetData(std::string(json))) << json;
    EXPECT_EQ(provider.Options().sound, 0.5f);
}

}  // namespace
}  // namespace precinct::framework
