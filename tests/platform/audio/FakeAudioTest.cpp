/*
 * Checks the silent audio backend and the reader of WAV lengths without any sound device. Playback
 * is worked out from the clip's length and a clock which the test moves by hand, so hours pass at
 * once and the end of a clip can be hit to the millisecond. The WAV checks read the sound files of
 * the build directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "fixtures/TestEnvironment.h"
#include "platform/audio/FakeAudio.h"
#include "platform/audio/Wav.h"

namespace precinct::platform {
namespace {

using namespace std::chrono_literals;

TEST(FakeAudioTest, SourcesPlayForTheLengthOfTheirClipsOnTheClock) {
    FakeSteadyClock clock;
    FakeAudioBackend backend(clock);
    auto source = backend.CreateSource();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(FakeAudioBackend::MakeClip("tone", 1.0));
    source->Play();
    clock.Advance(999ms);
    EXPECT_TRUE(source->IsPlaying());
    // A clip is over at exactly its length: 999 ms + 1 ms = 1 s.
    clock.Advance(1ms);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    clock.Advance(1h);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    // Looping is still on from above, yet a one-shot ends after its own half second.
    source->PlayOneShot(FakeAudioBackend::MakeClip("blip", 0.5));
    EXPECT_TRUE(source->IsPlaying());
    clock.Advance(500ms);
    EXPECT_FALSE(source->IsPlaying());

    source->SetVolume(2);
    EXPECT_EQ(source->Volume(), 1);
    // Volume is held within 0 to 1, and a value that is not a number counts as silence.
    source->SetVolume(std::nanf(""));
    EXPECT_EQ(source->Volume(), 0);
}

TEST(WavTest, LengthOfTheBuiltClickAndErrorsNameTheFile) {
    const auto sounds = precinct::testing::BinaryDir() / "resources" / "Sounds";
    EXPECT_NEAR(ReadWavLengthSeconds(sounds / "click.wav"), 0.06, 1e-3);
    try {
        ReadWavLengthSeconds(sounds / "absent.wav");
        FAIL();
    } catch (const AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.wav"), std::string::npos);
    }
    EXPECT_THROW(ReadWavLengthSeconds(sounds / "sounds.json"), AudioError);
}

}  // namespace
}  // namespace precinct::platform
