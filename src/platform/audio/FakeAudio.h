// An audio backend that makes no sound: sources keep their state and play for as long as their
// clips last on an injected steady clock. Tests advance the clock; headless runs pass the system one.
// The backend must outlive the sources it made.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/time/Clock.h"

namespace precinct::platform {

class FakeAudioBackend;

class FakeAudioClip final : public IAudioClip {
public:
    FakeAudioClip(std::string name, double lengthSeconds) : _name(std::move(name)), _length(lengthSeconds) {}
    const std::string& Name() const override { return _name; }
    double LengthSeconds() const override { return _length; }

private:
    std::string _name;
    double _length;
};

class FakeAudioSource final : public IAudioSource {
public:
    FakeAudioSource(FakeAudioBackend& backend, int index);
    ~FakeAudioSource() override;
    FakeAudioSource(const FakeAudioSource&) = delete;
    FakeAudioSource& operator=(const FakeAudioSource&) = delete;

    void SetClip(AudioClipPtr clip) override { _clip = std::move(clip); }
    const AudioClipPtr& Clip() const override { return _clip; }
    void SetLoop(bool loop) override { _loop = loop; }
    bool Loop() const override { return _loop; }
    void SetVolume(float volume) override { _volume = ClampSourceVolume(volume); }
    float Volume() const override { return _volume; }
    void Play() override;
    void PlayOneShot(AudioClipPtr clip) override;
    void Stop() override;
    bool IsPlaying() const override;

    // The order in which the backend made this source, from 0.
    int Index() const { return _index; }
    // How often the main clip was started.
    int PlayCount() const { return _playCount; }
    // Names of every one-shot clip played, in order.
    const std::vector<std::string>& OneShots() const { return _oneShots; }
    // Names of every main clip started, in order.
    const std::vector<std::string>& Tracks() const { return _tracks; }

private:
    struct Voice {
        AudioClipPtr Clip;
        SteadyTime Start;
    };
    bool Audible(const Voice& voice, bool loop) const;

    FakeAudioBackend& _backend;
    int _index;
    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mainOn = false;
    bool _mainLoops = false;
    Voice _main;
    std::vector<Voice> _shots;
    int _playCount = 0;
    std::vector<std::string> _oneShots;
    std::vector<std::string> _tracks;
};

class FakeAudioBackend final : public IAudioBackend {
public:
    explicit FakeAudioBackend(const ISteadyClock& clock) : _clock(clock) {}
    ~FakeAudioBackend() override;
    FakeAudioBackend(const FakeAudioBackend&) = delete;
    FakeAudioBackend& operator=(const FakeAudioBackend&) = delete;

    // Reads the file's length from its WAV header.
    AudioClipPtr LoadClip(const std::filesystem::path& file) override;
    std::unique_ptr<IAudioSource> CreateSource() override;

    // A clip that exists only in memory.
    static AudioClipPtr MakeClip(std::string name, double lengthSeconds);
    // The sources alive now, in creation order.
    const std::vector<FakeAudioSource*>& Sources() const { return _sources; }
    SteadyTime Now() const { return _clock.Now(); }

private:
    friend class FakeAudioSource;
    const ISteadyClock& _clock;
    std::vector<FakeAudioSource*> _sources;
    int _created = 0;
};

}  // namespace precinct::platform
