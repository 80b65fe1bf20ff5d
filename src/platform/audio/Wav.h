// The little of the WAV format that the game needs without an audio device: a clip's length.
#pragma once

#include <filesystem>

namespace precinct::platform {

// Seconds of sound in a PCM WAV file; throws AudioError naming the file when it is missing or
// not a WAV file with a "fmt " and a "data" chunk.
double ReadWavLengthSeconds(const std::filesystem::path& file);

}  // namespace precinct::platform
