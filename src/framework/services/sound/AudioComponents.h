// The audio behaviours that scene objects carry: a button click sound, a sound when an object is
// shown, a loop while it is shown, and music and ambience with a "base" track to return to.
// They are plain classes: whoever attaches them to a scene object constructs one when the object
// is created, calls Enable and Disable as the object is shown and hidden, and destroys it with the
// object. Their lifecycle calls log failures instead of throwing, as an engine callback would.
//
// Each component takes one source at creation and plays on it for its whole life. The one-shot
// kinds (button, on-enable) share free sources; the loop, music and ambience kinds reserve a source
// of their own, so no two of them ever play on the same one.
#pragma once

#include <string>
#include <vector>

#include "framework/services/sound/SoundService.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace precinct::framework {

// What every component is given.
struct AudioComponentContext {
    ISoundService& Service;
    platform::IRandom& Random;
    platform::ILog& Log;
    std::string ObjectName;  // the scene object's name, for error messages
};

// Scene data: the clip ids to choose from and the component's own volume factor.
struct AudioComponentSettings {
    std::vector<std::string> Ids;
    float Volume = 1.0f;
};

class AudioComponent {
public:
    virtual ~AudioComponent();
    AudioComponent(const AudioComponent&) = delete;
    AudioComponent& operator=(const AudioComponent&) = delete;

    void Enable();
    void Disable();
    bool IsEnabled() const { return _enabled; }

    // Plays as the component's trigger would; a failure goes to the log.
    void OnPlayHandler();
    // Throws MissingAudioError when the component has no ids; otherwise plays.
    void TryPlay();
    // A uniformly random id of the list; the list must not be empty.
    const std::string& GetRandomId() const;

    platform::IAudioSource& Source() const { return *_source; }
    // The component's volume times the service's sound or music volume and the master factor.
    virtual float EffectiveVolume() const = 0;

protected:
    enum class SourceUse { SharedSound, ReservedSound, ReservedMusic };

    AudioComponent(const AudioComponentContext& context, AudioComponentSettings settings, SourceUse use);

    virtual void Play() = 0;
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    // Runs a step as an engine callback would: its failure is logged, not thrown.
    template <typename Step>
    void Guarded(Step&& step) noexcept {
        try {
            step();
        } catch (const std::exception& e) {
            LogFailure(e);
        }
    }
    void LogFailure(const std::exception& error) noexcept;
    // The destructor of each kind calls this first, while the kind's own part still exists.
    void DisableForDestruction() noexcept;

    float SoundVolume() const { return _settings.Volume * _service.SoundVolume() * _service.AllAudioVolume(); }
    float MusicVolume() const { return _settings.Volume * _service.MusicVolume() * _service.AllAudioVolume(); }

    ISoundService& _service;
    platform::IRandom& _random;
    platform::ILog& _log;
    std::string _objectName;
    AudioComponentSettings _settings;
    platform::IAudioSource* _source;

private:
    void OnVolumeChangedHandler();

    ISoundService::HandlerId _volumeHandler = 0;
    bool _enabled = false;
};

// A one-shot sound on every click of the object's button. The attaching code calls OnClick from
// the button's click event.
class ButtonAudioComponent final : public AudioComponent {
public:
    // Throws MissingAudioError when the object has no button: such a component cannot exist.
    ButtonAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings, bool hasButton);
    ~ButtonAudioComponent() override;
    void OnClick() { OnPlayHandler(); }
    float EffectiveVolume() const override { return SoundVolume(); }

protected:
    void Play() override;
};

// A one-shot sound when the object is shown (with onlyFirstEnable, the first time only).
class OnEnableAudioComponent final : public AudioComponent {
public:
    OnEnableAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings, bool onlyFirstEnable);
    ~OnEnableAudioComponent() override;
    float EffectiveVolume() const override { return SoundVolume(); }

protected:
    void Play() override;
    void OnEnabled() override;

private:
    bool _onlyFirstEnable;
    bool _done = false;
};

struct LoopFadeSettings {
    float IncreaseTime = 0;  // seconds of fade-in when shown
    float DecreaseTime = 0;  // seconds of fade-out when hidden
    bool ForceStopOnDestroy = true;
};

// A loop that fades in while the object is shown and out when it is hidden.
class ObjectEnablePlayAudioComponent final : public AudioComponent {
public:
    ObjectEnablePlayAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings,
                                   LoopFadeSettings fades);
    ~ObjectEnablePlayAudioComponent() override;
    float EffectiveVolume() const override { return SoundVolume(); }

protected:
    void Play() override;
    void OnEnabled() override { OnPlayHandler(); }
    void OnDisabled() override { PlayTime(0, _fades.DecreaseTime); }

private:
    void PlayTime(float volume, float time);

    LoopFadeSettings _fades;
};

// Music or ambience: cross-fades its channel to its track when shown. A base component registers
// itself at creation and is the track the channel returns to when another component is hidden.
class ChannelAudioComponent : public AudioComponent {
public:
    float EffectiveVolume() const override { return MusicVolume(); }
    bool IsBase() const { return _isBase; }

protected:
    enum class Channel { Music, Ambience };
    ChannelAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings, bool isBase,
                          Channel channel);

    void Play() override;
    void OnEnabled() override { OnPlayHandler(); }
    void OnDisabled() override;

private:
    void SetBase(AudioComponent* component);

    bool _isBase;
    Channel _channel;
};

class MusicAudioComponent final : public ChannelAudioComponent {
public:
    MusicAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings, bool isBase)
        : ChannelAudioComponent(context, std::move(settings), isBase, Channel::Music) {}
    ~MusicAudioComponent() override { DisableForDestruction(); }
};

class AmbienceAudioComponent final : public ChannelAudioComponent {
public:
    AmbienceAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings, bool isBase)
        : ChannelAudioComponent(context, std::move(settings), isBase, Channel::Ambience) {}
    ~AmbienceAudioComponent() override;
};

}  // namespace precinct::framework
