// Light checks of the SDL2_mixer backend under SDL_AUDIODRIVER=dummy; only in desktop builds.
#ifdef PRECINCT_HAVE_SDL_AUDIO

#include <gtest/gtest.h>

#include "fixtures/TestEnvironment.h"
#include "platform/audio_sdl/SdlAudio.h"

namespace precinct::platform {
namespace {

// A clip takes its name from the file, without the extension.
TEST(SdlAudioTest, PlaysAndStopsABuiltClipOnItsOwnChannel) {
    auto backend = CreateSdlAudioBackend();
    const auto sounds = precinct::testing::BinaryDir() / "resources" / "Sounds";
    auto music = backend->LoadClip(sounds / "music_station.wav");
    EXPECT_EQ(music->Name(), "music_station");
    EXPECT_NEAR(music->LengthSeconds(), 8.0, 0.01);

    auto a = backend->CreateSource();
    auto b = backend->CreateSource();
    a->SetClip(music);
    // Looping keeps this source from running out by itself, so only Stop can end it.
    a->SetLoop(true);
    a->Play();
    // A second source plays over the first; if they shared a channel, the click would cut the
    // music off.
    b->PlayOneShot(backend->LoadClip(sounds / "click.wav"));
    EXPECT_TRUE(a->IsPlaying());
    a->SetVolume(0.5f);
    EXPECT_EQ(a->Volume(), 0.5f);
    a->Stop();
    EXPECT_FALSE(a->IsPlaying());

    // A missing file is an exception, not a null clip.
    EXPECT_THROW(backend->LoadClip(sounds / "absent.wav"), AudioError);
}

}  // namespace
}  // namespace precinct::platform

#endif
