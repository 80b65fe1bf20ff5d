// The audio backend as the game sees it: clips loaded from files and sources that play them.
// Implementations: the SDL2_mixer backend (platform/audio_sdl) and FakeAudioBackend for tests
// and headless runs. Everything here is used from the main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace precinct::platform {

// A clip file cannot be read, or the audio device cannot be opened.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IAudioClip {
public:
    virtual ~IAudioClip() = default;
    // The file name without its extension.
    virtual const std::string& Name() const = 0;
    virtual double LengthSeconds() const = 0;
};

using AudioClipPtr = std::shared_ptr<const IAudioClip>;

// One voice: a main clip (optionally looping) plus one-shot clips played over it.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;

    // The clip and the loop flag take effect at the next Play.
    virtual void SetClip(AudioClipPtr clip) = 0;
    virtual const AudioClipPtr& Clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    // Clamped to 0..1 (NaN counts as 0); applies at once, also to what is playing.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;

    // Starts the main clip from its beginning; nothing happens without a clip.
    virtual void Play() = 0;
    // Plays the clip once at the source's volume without changing the main clip.
    virtual void PlayOneShot(AudioClipPtr clip) = 0;
    // Stops the main clip and every one-shot.
    virtual void Stop() = 0;
    // True while the main clip or a one-shot is audible.
    virtual bool IsPlaying() const = 0;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Throws AudioError naming the file when it cannot be read.
    virtual AudioClipPtr LoadClip(const std::filesystem::path& file) = 0;
    virtual std::unique_ptr<IAudioSource> CreateSource() = 0;
};

// Clamps a volume to 0..1, NaN to 0.
float ClampSourceVolume(float volume);

}  // namespace precinct::platform
