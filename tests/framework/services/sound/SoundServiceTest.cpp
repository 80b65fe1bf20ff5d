/*
 * Drives the sound service frame by frame on the fake backend and reads the results from the
 * sources it hands out. Tests reserve sources, give them clips, start a fade and then tick, since
 * volumes move in the update and not by themselves. Cross-fades work on the current music source
 * and replace one another, while a volume fade belongs to a single source. The remaining tests
 * cover the order of events and saves and the lookup of clips.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/services/sound/SoundFixture.h"
#include "framework/services/sound/SoundService.h"

namespace precinct::framework {
namespace {

using testing::SoundFixture;
using SoundServiceTest = SoundFixture;

// The frames field is the number of ticks the fade is expected to take, and frame is the length of
// each tick in seconds.
struct FadeCase {
    const char* name;
    float target;
    float frame;
    int frames;
};

class CrossFadeTest : public SoundFixture, public ::testing::WithParamInterface<FadeCase> {};

// The volume moves by 0.1 per 0.1 seconds and the last step is cut to the target: 0.35 is reached
// as 0.1, 0.2, 0.3, 0.35, in four frames. Frames of 0.05 need two per step, hence 20 for full
// volume. A target of 0 still takes one tick to end.
TEST_P(CrossFadeTest, StepsOfATenthEveryTenthOfASecondUntilTheTarget) {
    const FadeCase c = GetParam();
    auto& a = service.ReserveMusicSource();
    auto& b = service.ReserveMusicSource();
    a.SetClip(service.GetMusicClipById("base"));
    b.SetClip(service.GetMusicClipById("window"));
    // Brings the first source to full volume, so that the fade under test has an outgoing track to
    // lower.
    service.SmoothlySetMusic(a, 1);
    TickFor(1.0f);
    ASSERT_FALSE(service.IsMusicFading());
    ASSERT_FLOAT_EQ(a.Volume(), 1);

    service.SmoothlySetMusic(b, c.target);
    EXPECT_EQ(service.CurrentMusicSource(), &b);
    EXPECT_EQ(b.Volume(), 0);
    EXPECT_TRUE(b.IsPlaying());
    int frames = 0;
    // The limit of 100 turns a fade that does not end into a failed count instead of a hang.
    while (service.IsMusicFading() && frames < 100) {
        EXPECT_TRUE(a.IsPlaying()) << "frame " << frames;
        Tick(c.frame);
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    // Compared exactly, because the fade must land on the target itself and not on a sum of steps.
    EXPECT_EQ(b.Volume(), c.target);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.Volume(), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, CrossFadeTest,
                         ::testing::Values(FadeCase{"ToFull", 1.0f, 0.1f, 10}, FadeCase{"ToPart", 0.35f, 0.1f, 4},
                                           FadeCase{"ShortFrames", 1.0f, 0.05f, 20},
                                           FadeCase{"ToSilence", 0.0f, 0.1f, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// A cross-fade has one outgoing track. When a third source comes in after 0.3 seconds, the oldest
// is stopped at once, without a tick, and the half-risen second source takes its place.
TEST_F(SoundServiceTest, InterruptedCrossFadeStopsItsOutgoingTrack) {
    auto& a = service.ReserveMusicSource();
    auto& b = service.ReserveMusicSource();
    auto& c = service.ReserveMusicSource();
    for (auto* s : {&a, &b, &c}) s->SetClip(service.GetMusicClipById("base"));
    service.SmoothlySetMusic(a, 1);
    TickFor(1.0f);
    service.SmoothlySetMusic(b, 1);
    TickFor(0.3f);
    ASSERT_TRUE(a.IsPlaying());

    service.SmoothlySetMusic(c, 1);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());  // now the outgoing track of the new fade
    TickFor(1.0f);
    EXPECT_FALSE(service.IsMusicFading());
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_EQ(c.Volume(), 1);
}

// Here the incoming and outgoing source are the same, so stopping the outgoing one at the end
// would silence the music. The source starts again from volume 0 and reaches 0.5 after five steps.
TEST_F(SoundServiceTest, CrossFadeOntoTheCurrentSourceRestartsItAndEnds) {
    auto& a = service.ReserveMusicSource();
    a.SetClip(service.GetMusicClipById("base"));
    service.SmoothlySetMusic(a, 1);
    TickFor(1.0f);
    service.SmoothlySetMusic(a, 0.5f);
    EXPECT_EQ(Fake(a).PlayCount(), 2);
    EXPECT_EQ(a.Volume(), 0);
    TickFor(0.5f);
    EXPECT_FALSE(service.IsMusicFading());
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(a.Volume(), 0.5f);
}

TEST_F(SoundServiceTest, VolumeFadeOfOneSource) {
    auto& loop = service.ReserveSoundSource();
    loop.SetClip(service.GetSoundClipById("hum"));
    loop.SetLoop(true);

    // With no fade time a positive volume starts a stopped source.
    service.SmoothlyPlaySound(loop, 0.8f, 0);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_EQ(loop.Volume(), 0.8f);

    // Falling from 0.8 to 0 over two seconds leaves 0.4 after one. The second stretch is one frame
    // longer than needed, so rounding cannot leave the fade unfinished.
    service.SmoothlyPlaySound(loop, 0, 2.0f);
    TickFor(1.0f);
    EXPECT_NEAR(loop.Volume(), 0.4f, 1e-5);
    EXPECT_TRUE(loop.IsPlaying());
    TickFor(1.1f);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_FALSE(service.IsSourceFading(loop));

    // Fading a silent source out does not start it.
    loop.SetVolume(0.7f);
    service.SmoothlyPlaySound(loop, 0, 1.0f);
    EXPECT_FALSE(loop.IsPlaying());
}

// Setting the same value twice still raises the event and saves. SetAllAudioVolume raises the
// event without saving, which gives four events but three saves, and its value does not appear in
// the options chunk.
TEST_F(SoundServiceTest, VolumeSettersRaiseTheEventThenSaveOnEveryCall) {
    std::vector<std::string> order;
    service.AddVolumeChangedHandler([&] { order.push_back("event"); });
    saver.OnSave = [&] { order.push_back("save"); };
    service.SetSoundVolume(1);
    service.SetSoundVolume(1);
    service.SetMusicVolume(0);
    service.SetAllAudioVolume(0.5f);
    EXPECT_THAT(order, ::testing::ElementsAre("event", "save", "event", "save", "event", "save", "event"));
    EXPECT_EQ(saver.Saves, 3);
    EXPECT_EQ(options.GetData(), R"({"sound":1,"music":0})");
    EXPECT_EQ(service.AllAudioVolume(), 0.5f);
}

TEST_F(SoundServiceTest, ClipIdsMatchIgnoringCaseAndMissingOnesNameTheList) {
    EXPECT_EQ(service.GetSoundClipById("CLICK")->Name(), "click");
    EXPECT_EQ(service.GetMusicClipById("Rain")->Name(), "rain");
    try {
        service.GetSoundClipById("nope");
        FAIL();
    } catch (const MissingAudioError& e) {
        EXPECT_STREQ(e.what(), "Clip with id [nope] not found in sounds list.");
    }
    // The id exists among the sounds, so this shows that the music lookup does not fall back to
    // the other list.
    EXPECT_THROW(service.GetMusicClipById("click"), MissingAudioError);
}

}  // namespace
}  // namespace precinct::framework
