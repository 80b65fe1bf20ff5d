// The audio behaviours as scene components, so that templates can carry them. Each kind is
// registered under its behaviour's class name with the settings
//   "ids"    the clip ids to choose from (array of strings),
//   "volume" the component's own factor (number, clamped to 0..1, default 1),
// and the settings of its kind:
//   OnEnableAudioComponent          "onlyFirstEnable" (bool, default false)
//   ObjectEnablePlayAudioComponent  "increaseTime", "decreaseTime" (seconds, default 0),
//                                   "forceStopOnDestroy" (bool, default true)
//   MusicAudioComponent, AmbienceAudioComponent  "isBase" (bool, default false)
//
// A host builds its behaviour when it wakes, from the settings it has then (the node's path is the
// object name in the behaviour's messages), passes its OnEnable and OnDisable on, and destroys the
// behaviour in OnDestroy, which gives the behaviour's source back to the pool. The sound service
// is looked up at the wake: the registry serves many runs, each with its own service, and the
// service must outlive the run's scene objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/sound/AudioComponents.h"
#include "framework/services/sound/SoundService.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

struct AudioComponentServices {
    // The sound service of the current run; null when there is none.
    std::function<ISoundService*()> FindSound;
    platform::IRandom& Random;
    platform::ILog& Log;
};

// The common part of the five hosts: the settings, the behaviour's life and its trigger.
class AudioComponentHost : public platform::Component {
public:
    explicit AudioComponentHost(AudioComponentServices services) : _services(std::move(services)) {}

    const std::vector<std::string>& Ids() const { return _settings.Ids; }
    void SetIds(std::vector<std::string> ids);
    double Volume() const { return _settings.Volume; }
    void SetVolume(double volume);

    // The behaviour from the wake to OnDestroy; null outside that time, without a sound service, or
    // when the behaviour could not be made.
    AudioComponent* Behaviour() const { return _behaviour.get(); }

protected:
    // Makes the kind's behaviour; may set _trigger to what plays it.
    virtual std::unique_ptr<AudioComponent> Make(const AudioComponentContext& context,
                                                 AudioComponentSettings settings) = 0;
    // Settings are read at the wake: a later change would silently do nothing, so it is refused.
    void RequireAsleep(const char* setting) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    platform::Subscription _trigger;

private:
    AudioComponentServices _services;
    AudioComponentSettings _settings;
    std::unique_ptr<AudioComponent> _behaviour;
};

// Plays on each click of the Button on the same node.
class ButtonAudioHost final : public AudioComponentHost {
public:
    using AudioComponentHost::AudioComponentHost;

protected:
    std::unique_ptr<AudioComponent> Make(const AudioComponentContext& context,
                                         AudioComponentSettings settings) override;
};

class OnEnableAudioHost final : public AudioComponentHost {
public:
    using AudioComponentHost::AudioComponentHost;
    bool OnlyFirstEnable() const { return _onlyFirstEnable; }
    void SetOnlyFirstEnable(bool value);

protected:
    std::unique_ptr<AudioComponent> Make(const AudioComponentContext& context,
                                         AudioComponentSettings settings) override;

private:
    bool _onlyFirstEnable = false;
};

class ObjectEnablePlayAudioHost final : public AudioComponentHost {
public:
    using AudioComponentHost::AudioComponentHost;
    double IncreaseTime() const { return _fades.IncreaseTime; }
    void SetIncreaseTime(double seconds);
    double DecreaseTime() const { return _fades.DecreaseTime; }
    void SetDecreaseTime(double seconds);
    bool ForceStopOnDestroy() const { return _fades.ForceStopOnDestroy; }
    void SetForceStopOnDestroy(bool value);

protected:
    std::unique_ptr<AudioComponent> Make(const AudioComponentContext& context,
                                         AudioComponentSettings settings) override;

private:
    LoopFadeSettings _fades;
};

// Music and ambience differ only in the behaviour they make.
template <class Kind>
class ChannelAudioHost final : public AudioComponentHost {
public:
    using AudioComponentHost::AudioComponentHost;
    bool IsBase() const { return _isBase; }
    void SetIsBase(bool value) {
        RequireAsleep("isBase");
        _isBase = value;
    }

protected:
    std::unique_ptr<AudioComponent> Make(const AudioComponentContext& context,
                                         AudioComponentSettings settings) override {
        return std::make_unique<Kind>(context, std::move(settings), _isBase);
    }

private:
    bool _isBase = false;
};

using MusicAudioHost = ChannelAudioHost<MusicAudioComponent>;
using AmbienceAudioHost = ChannelAudioHost<AmbienceAudioComponent>;

// Registers the five hosts as "ButtonAudioComponent", "OnEnableAudioComponent",
// "ObjectEnablePlayAudioComponent", "MusicAudioComponent" and "AmbienceAudioComponent".
void RegisterAudioComponents(platform::ComponentRegistry& registry, AudioComponentServices services);

}  // namespace precinct::framework
