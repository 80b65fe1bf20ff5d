// The one way to game audio: clip lists, pooled sources, the saved volumes, cross-fades of the
// music and ambience channels and per-source volume fades. Ticked in queue 0 of an update
// service, which advances every fade.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/DataSaver.h"
#include "framework/services/sound/SoundOptions.h"
#include "framework/update/Updatable.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"

namespace precinct::framework {

class AudioComponent;

struct AudioClipModel {
    std::string Id;
    platform::AudioClipPtr Clip;
};

struct AudioClips {
    std::vector<AudioClipModel> Sounds;
    std::vector<AudioClipModel> Music;
};

// A clip id that no list has, or a component with nothing to play.
class MissingAudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ISoundService {
public:
    using HandlerId = std::uint64_t;

    virtual ~ISoundService() = default;

    // The volume-changed event.
    virtual HandlerId AddVolumeChangedHandler(std::function<void()> handler) = 0;
    virtual void RemoveVolumeChangedHandler(HandlerId id) = 0;

    // The saved volumes: each set clamps to 0..1, raises the event and saves, on every call.
    virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // The master factor: raises the event, not saved.
    virtual float AllAudioVolume() const = 0;
    virtual void SetAllAudioVolume(float volume) = 0;

    // The first clip whose id matches ignoring letter case; throws MissingAudioError.
    virtual platform::AudioClipPtr GetSoundClipById(std::string_view id) const = 0;
    virtual platform::AudioClipPtr GetMusicClipById(std::string_view id) const = 0;

    // A source of the pool that is not playing and not reserved (one-shot users may share one);
    // a new source when there is none.
    virtual platform::IAudioSource& GetSoundSource() = 0;
    virtual platform::IAudioSource& GetMusicSource() = 0;
    // A source that nobody else holds, kept for the caller alone until it is released.
    virtual platform::IAudioSource& ReserveSoundSource() = 0;
    virtual platform::IAudioSource& ReserveMusicSource() = 0;
    // Gives back a source that Get*Source or Reserve*Source handed out.
    virtual void ReleaseSource(platform::IAudioSource& source) = 0;

    // With a component: registers it as the channel's base when there is none, otherwise clears
    // the registration and forgets the channel's current source. With null: the base plays again.
    virtual void SetBaseMusic(AudioComponent* music) = 0;
    virtual void SetBaseAmbience(AudioComponent* ambience) = 0;
    // A component going away stops being a base.
    virtual void ForgetComponent(const AudioComponent& component) = 0;

    // Cross-fades the channel to the source (played from its clip's start) at the volume,
    // in steps of 0.1 every 0.1 seconds.
    virtual void SmoothlySetMusic(platform::IAudioSource& newMusic, float volume) = 0;
    virtual void SmoothlySetAmbience(platform::IAudioSource& newMusic, float volume) = 0;
    // Moves the source's volume to volume over decreaseTime seconds; at 0 the source stops.
    virtual void SmoothlyPlaySound(platform::IAudioSource& source, float volume, float decreaseTime) = 0;
};

class SoundService final : public ISoundService, public IUpdatable {
public:
    static constexpr float CrossFadeStep = 0.1f;

    SoundService(platform::IAudioBackend& backend, AudioClips clips, SoundOptionsProvider& options,
                 IDataSaver& dataSaver, IUpdateService& updates, platform::ILog& log);
    ~SoundService() override;
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    HandlerId AddVolumeChangedHandler(std::function<void()> handler) override;
    void RemoveVolumeChangedHandler(HandlerId id) override;
    float SoundVolume() const override { return _options.Options().sound; }
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override { return _options.Options().music; }
    void SetMusicVolume(float volume) override;
    float AllAudioVolume() const override { return _allAudioVolume; }
    void SetAllAudioVolume(float volume) override;

    platform::AudioClipPtr GetSoundClipById(std::string_view id) const override;
    platform::AudioClipPtr GetMusicClipById(std::string_view id) const override;
    platform::IAudioSource& GetSoundSource() override { return Take(_soundPool); }
    platform::IAudioSource& GetMusicSource() override { return Take(_musicPool); }
    platform::IAudioSource& ReserveSoundSource() override { return Reserve(_soundPool); }
    platform::IAudioSource& ReserveMusicSource() override { return Reserve(_musicPool); }
    void ReleaseSource(platform::IAudioSource& source) override;

    void SetBaseMusic(AudioComponent* music) override { SetBase(_music, music); }
    void SetBaseAmbience(AudioComponent* ambience) override { SetBase(_ambience, ambience); }
    void ForgetComponent(const AudioComponent& component) override;

    void SmoothlySetMusic(platform::IAudioSource& newMusic, float volume) override {
        CrossFade(_music, newMusic, volume);
    }
    void SmoothlySetAmbience(platform::IAudioSource& newMusic, float volume) override {
        CrossFade(_ambience, newMusic, volume);
    }
    void SmoothlyPlaySound(platform::IAudioSource& source, float volume, float decreaseTime) override;

    void DoUpdate(float delta) override;
    int UpdateQueue() const override { return 0; }
    UpdateQueueEntry* UpdateQueueNode() const override { return _node; }
    void SetUpdateQueueNode(UpdateQueueEntry* node) override { _node = node; }

    // For inspection: the channels' current sources (null when none), pool sizes, running fades.
    platform::IAudioSource* CurrentMusicSource() const { return _music.Current; }
    platform::IAudioSource* CurrentAmbienceSource() const { return _ambience.Current; }
    bool IsMusicFading() const { return _music.Fade.has_value(); }
    bool IsAmbienceFading() const { return _ambience.Fade.has_value(); }
    std::size_t SoundPoolSize() const { return _soundPool.size(); }
    std::size_t MusicPoolSize() const { return _musicPool.size(); }
    bool IsSourceFading(const platform::IAudioSource& source) const { return _soundSmooth.contains(&source); }

private:
    struct PooledSource {
        std::unique_ptr<platform::IAudioSource> Source;
        int Holders = 0;
        bool Reserved = false;
    };
    struct ChannelFade {
        platform::IAudioSource* Previous = nullptr;
        platform::IAudioSource* Next = nullptr;
        float Target = 0;
        float Waited = 0;
    };
    struct Channel {
        platform::IAudioSource* Current = nullptr;
        std::optional<ChannelFade> Fade;
        AudioComponent* Base = nullptr;
    };
    struct VolumeChange {
        float Target = 0;
        float Speed = 0;
    };

    platform::IAudioSource& Take(std::vector<PooledSource>& pool);
    platform::IAudioSource& Reserve(std::vector<PooledSource>& pool);
    PooledSource& Add(std::vector<PooledSource>& pool);
    void SetBase(Channel& channel, AudioComponent* component);
    void CrossFade(Channel& channel, platform::IAudioSource& newSource, float volume);
    static void StepCrossFade(Channel& channel);
    void RaiseVolumeChanged();
    void SaveOptions();

    platform::IAudioBackend& _backend;
    AudioClips _clips;
    SoundOptionsProvider& _options;
    IDataSaver& _dataSaver;
    IUpdateService& _updates;
    platform::ILog& _log;
    UpdateQueueEntry* _node = nullptr;

    std::map<HandlerId, std::function<void()>> _volumeChanged;
    HandlerId _nextHandler = 1;
    float _allAudioVolume = 1.0f;
    std::vector<PooledSource> _soundPool;
    std::vector<PooledSource> _musicPool;
    Channel _music;
    Channel _ambience;
    std::map<platform::IAudioSource*, VolumeChange, std::less<>> _soundSmooth;
};

}  // namespace precinct::framework
