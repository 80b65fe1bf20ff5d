// The desktop audio backend on SDL2_mixer: every pooled source owns one mixer channel, every clip
// is a decoded chunk, so any number of tracks can play and cross-fade at once.
#pragma once

#include <memory>

#include "platform/audio/Audio.h"

namespace precinct::platform {

struct SdlAudioSettings {
    int Frequency = 44100;
    int Channels = 2;
    int ChunkSize = 1024;
};

// Opens the audio device (SDL_AUDIODRIVER=dummy works without one); throws AudioError when it
// cannot. The device closes when the backend and every clip and source it made are gone.
std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(const SdlAudioSettings& settings = {});

}  // namespace precinct::platform
