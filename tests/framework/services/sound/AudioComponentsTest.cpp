/*
 * Tests the audio components against the sound service on a fake backend, with time moved by hand.
 * A component gets its source when it is constructed, and Enable, Disable or OnClick then start
 * and stop playback on it. The tests cover which components may share a source, how music and
 * ambience hand over to one another and return to a base, how loops fade, and how failures are
 * reported. Fades need ticks to progress, so volumes are checked after time has passed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "fixtures/TestEnvironment.h"
#include "framework/services/sound/AudioClipList.h"
#include "framework/services/sound/AudioComponents.h"
#include "framework/services/sound/SoundFixture.h"

namespace precinct::framework {
namespace {

using ::testing::ElementsAre;
using testing::SoundFixture;

using AudioComponentsTest = SoundFixture;

// A source is picked at construction and counts as free while it is silent. Nothing has played
// when the second component is made, so it gets the same source as the first.
TEST_F(AudioComponentsTest, OneShotComponentsShareAFreeSourceAndThePoolGrowsOnlyWhenAllPlay) {
    ButtonAudioComponent first(Context(), {{"click"}}, true);
    ButtonAudioComponent second(Context(), {{"click"}}, true);
    EXPECT_EQ(&first.Source(), &second.Source());
    EXPECT_EQ(service.SoundPoolSize(), 1u);

    first.OnClick();
    EXPECT_THAT(Fake(first.Source()).OneShots(), ElementsAre("click"));
    // The click is still sounding on the only source, so the pool has to grow to 2.
    ButtonAudioComponent third(Context(), {{"click"}}, true);
    EXPECT_NE(&third.Source(), &first.Source());
    EXPECT_EQ(service.SoundPoolSize(), 2u);

    Tick(0.25f);  // the click has ended
    OnEnableAudioComponent fourth(Context(), {{"click"}}, false);
    EXPECT_EQ(&fourth.Source(), &first.Source());
    EXPECT_EQ(service.SoundPoolSize(), 2u);
}

// None of the six is enabled, so all their sources are silent, yet each component gets its own.
// For loops and music, silence alone does not make a source free while its component lives.
TEST_F(AudioComponentsTest, LoopMusicAndAmbienceComponentsNeverShareASource) {
    ObjectEnablePlayAudioComponent loopA(Context(), {{"hum"}}, {});
    ObjectEnablePlayAudioComponent loopB(Context(), {{"hum"}}, {});
    ButtonAudioComponent button(Context(), {{"click"}}, true);
    MusicAudioComponent musicA(Context(), {{"base"}}, false);
    MusicAudioComponent musicB(Context(), {{"window"}}, false);
    AmbienceAudioComponent ambience(Context(), {{"rain"}}, false);
    const std::set<platform::IAudioSource*> sources = {&loopA.Source(),  &loopB.Source(),  &button.Source(),
                                                       &musicA.Source(), &musicB.Source(), &ambience.Source()};
    EXPECT_EQ(sources.size(), 6u);

    // A destroyed loop's source, once silent, serves the next loop.
    platform::IAudioSource* freed = nullptr;
    {
        ObjectEnablePlayAudioComponent gone(Context(), {{"hum"}}, {});
        freed = &gone.Source();
    }
    ObjectEnablePlayAudioComponent next(Context(), {{"hum"}}, {});
    EXPECT_EQ(&next.Source(), freed);
}

TEST_F(AudioComponentsTest, WindowMusicCrossFadesAndTheBaseReturnsWhenItIsHidden) {
    MusicAudioComponent base(Context("Station"), {{"base"}}, true);
    base.Enable();
    // Long enough for the fade to finish, which is why the volume can be compared exactly.
    TickFor(1.0f);
    EXPECT_EQ(service.CurrentMusicSource(), &base.Source());
    EXPECT_EQ(base.Source().Volume(), 1);

    MusicAudioComponent window(Context("Window"), {{"window"}}, false);
    window.Enable();
    TickFor(1.0f);
    EXPECT_EQ(service.CurrentMusicSource(), &window.Source());
    EXPECT_FALSE(base.Source().IsPlaying());

    window.Disable();
    // The base becomes current as soon as the window is hidden, before a tick. Its source had been
    // stopped by the cross-fade, so it has to be played a second time, while the window's music
    // needs the following ticks to fade out.
    EXPECT_EQ(service.CurrentMusicSource(), &base.Source());
    EXPECT_EQ(Fake(base.Source()).PlayCount(), 2);
    TickFor(1.0f);
    EXPECT_FALSE(window.Source().IsPlaying());

    base.Disable();
    // Hiding the base itself stops it without a fade and leaves no current music.
    EXPECT_FALSE(base.Source().IsPlaying());
    EXPECT_EQ(service.CurrentMusicSource(), nullptr);
    // No base is left to return to.
    window.Enable();
    window.Disable();
    // With no base to take over, hiding the window leaves its music running.
    EXPECT_TRUE(window.Source().IsPlaying());
}

TEST_F(AudioComponentsTest, HidingTheBaseAmbienceStopsItAndLeavesTheChannelEmpty) {
    AmbienceAudioComponent base(Context(), {{"rain"}}, true);
    base.Enable();
    TickFor(1.0f);
    base.Disable();
    EXPECT_FALSE(base.Source().IsPlaying());
    EXPECT_EQ(service.CurrentAmbienceSource(), nullptr);
    // Clearing the base on an already empty channel must not start the old ambience again, so the
    // play count stays at 1.
    service.SetBaseAmbience(nullptr);
    EXPECT_EQ(Fake(base.Source()).PlayCount(), 1);
}

TEST_F(AudioComponentsTest, MusicSettingAtZeroStartsSilentAndSwitchingItOnIsAudibleAtOnce) {
    // Music starts and keeps playing at volume 0 under this setting. Raising it therefore needs no
    // new start or fade: each source goes straight to its own volume, 0.6 and 0.5. Ambience
    // follows the music setting too.
    service.SetMusicVolume(0);
    MusicAudioComponent music(Context(), {{"base"}, 0.6f}, true);
    AmbienceAudioComponent ambience(Context(), {{"rain"}, 0.5f}, true);
    music.Enable();
    ambience.Enable();
    TickFor(1.0f);
    EXPECT_TRUE(music.Source().IsPlaying());
    EXPECT_EQ(music.Source().Volume(), 0);
    service.SetMusicVolume(1);
    EXPECT_FLOAT_EQ(music.Source().Volume(), 0.6f);
    EXPECT_FLOAT_EQ(ambience.Source().Volume(), 0.5f);
}

TEST_F(AudioComponentsTest, LoopFadesOutWhenHiddenAndBackInFromWhereItIsWhenShownAgain) {
    // Fades in over 1 s and out over 2 s, with force stop on destruction.
    auto loop = std::make_unique<ObjectEnablePlayAudioComponent>(Context(), AudioComponentSettings{{"hum"}},
                                                                 LoopFadeSettings{1.0f, 2.0f, true});
    loop->Enable();
    TickFor(1.1f);
    EXPECT_EQ(loop->Source().Volume(), 1);
    loop->Disable();
    // Half of the 2 s fade-out has passed, so the volume is near 0.5; the tolerance absorbs
    // rounding over the many small ticks.
    TickFor(1.0f);
    EXPECT_NEAR(loop->Source().Volume(), 0.5f, 1e-5);
    loop->Enable();
    EXPECT_EQ(Fake(loop->Source()).PlayCount(), 1);  // same clip: it plays on
    // A fade-in restarted from silence would be at about 0.2 here, so a value above 0.5 shows that
    // it continues from the current volume.
    TickFor(0.2f);
    EXPECT_GT(loop->Source().Volume(), 0.5f);
    TickFor(2.0f);
    loop->Disable();
    TickFor(2.1f);
    EXPECT_FALSE(loop->Source().IsPlaying());

    // Destroyed while audible with force stop: silent at once.
    loop->Enable();
    TickFor(1.1f);
    // Taken before the reset because the source outlives its component and is still checked
    // afterwards.
    auto& source = loop->Source();
    loop.reset();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioComponentsTest, LoopWithoutFadeInStartsAtOnce) {
    // Zero fade times put the loop at its own volume of 0.5 without a tick.
    ObjectEnablePlayAudioComponent loop(Context(), {{"hum"}, 0.5f}, {0, 0, true});
    loop.Enable();
    EXPECT_TRUE(loop.Source().IsPlaying());
    EXPECT_EQ(loop.Source().Volume(), 0.5f);
}

TEST_F(AudioComponentsTest, OnlyFirstEnablePlaysOnce) {
    OnEnableAudioComponent once(Context(), {{"click"}}, true);
    OnEnableAudioComponent every(Context(), {{"click"}}, false);
    // The first round plays both components and the other two rounds play just "every": 2 + 1 + 1
    // = 4 one-shots.
    for (int i = 0; i < 3; ++i) {
        once.Enable();
        once.Disable();
        every.Enable();
        every.Disable();
        Tick(0.3f);
    }
    // Both share one source; "every" played three times, "once" only the first time.
    EXPECT_EQ(Fake(once.Source()).OneShots().size(), 4u);
}

TEST_F(AudioComponentsTest, FailuresAreLoggedAndTheGameCarriesOn) {
    OnEnableAudioComponent noIds(Context("Banner"), {}, false);
    noIds.Enable();
    EXPECT_TRUE(log.Contains("Object [Banner] audio key is null. Check it."));

    MusicAudioComponent badId(Context(), {{"missing"}}, false);
    // Gives the source a valid clip beforehand, to show that a failed lookup neither replaces that
    // clip nor starts playing it.
    badId.Source().SetClip(service.GetMusicClipById("base"));
    badId.Enable();
    EXPECT_TRUE(log.Contains("Music with id [missing] not found in music list."));
    EXPECT_EQ(badId.Source().Clip()->Name(), "base");
    EXPECT_FALSE(badId.Source().IsPlaying());

    try {
        // The last argument says whether the object has a button; without one the constructor
        // throws, naming the object.
        ButtonAudioComponent button(Context("Plain"), {{"click"}}, false);
        FAIL() << "a button sound needs a button";
    } catch (const MissingAudioError& e) {
        EXPECT_STREQ(e.what(), "[Plain] don't have Button component. Check it.");
    }
    log.Clear();
    // A volume change after the failed construction must pass without a log line.
    service.SetSoundVolume(0.5f);
    EXPECT_TRUE(log.Lines().empty());
}

// Reads the sound files from the build's resources directory, so it depends on them having been
// built. The list must keep "click" first, at 0.06 s give or take a millisecond, and no clip may
// be empty.
TEST_F(AudioComponentsTest, TheBuiltSoundsLoadFromTheirList) {
    const AudioClips clips = LoadAudioClips(backend, precinct::testing::BinaryDir() / "resources" / "Sounds");
    ASSERT_FALSE(clips.Sounds.empty());
    ASSERT_FALSE(clips.Music.empty());
    EXPECT_EQ(clips.Sounds[0].Id, "click");
    EXPECT_NEAR(clips.Sounds[0].Clip->LengthSeconds(), 0.06, 1e-3);
    for (const auto& list : {clips.Sounds, clips.Music})
        for (const auto& model : list) EXPECT_GT(model.Clip->LengthSeconds(), 0) << model.Id;
}

}  // namespace
}  // namespace precinct::framework
