// Reads the game's clip lists from the resources: <dir>/sounds.json names the sound and music
// clips ({"sounds":[{"Id":..,"File":..}],"music":[...]}) whose files lie beside it.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "framework/services/sound/SoundService.h"
#include "platform/audio/Audio.h"

namespace precinct::framework {

class AudioClipListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads every listed clip through the backend; throws AudioClipListError naming the list file and
// the entry, or the backend's AudioError naming a clip file that cannot be read.
AudioClips LoadAudioClips(platform::IAudioBackend& backend, const std::filesystem::path& directory);

}  // namespace precinct::framework
