/*
 * Carries an audio component from creation to destruction: the base constructor takes a source
 * from the service and subscribes to volume changes, Enable and Disable drive the kind's hooks,
 * and the base destructor undoes the subscription and gives the source back. Playing goes from
 * OnPlayHandler through TryPlay, which checks the ids, to the kind's Play, which picks a random
 * clip. One-shot kinds play directly, while the loop and channel kinds hand their source to the
 * service for fading. Each concrete destructor must call DisableForDestruction itself, because
 * OnDisabled no longer reaches the derived part once the base destructor runs.
 */
#include "framework/services/sound/AudioComponents.h"

namespace precinct::framework {

namespace {

// Music is tested first, so reserved only decides between the two kinds of sound source.
platform::IAudioSource& TakeSource(ISoundService& service, bool reserved, bool music) {
    if (music) return service.ReserveMusicSource();
    return reserved ? service.ReserveSoundSource() : service.GetSoundSource();
}

// One clip once on the component's source at its effective volume (button and on-enable sounds).
void PlayOnce(const AudioComponent& component, ISoundService& service) {
    auto clip = service.GetSoundClipById(component.GetRandomId());
    component.Source().SetVolume(component.EffectiveVolume());
    component.Source().PlayOneShot(std::move(clip));
}

}  // namespace

AudioComponent::AudioComponent(const AudioComponentContext& context, AudioComponentSettings settings, SourceUse use)
    : _service(context.Service),
      _random(context.Random),
      _log(context.Log),
      _objectName(context.ObjectName),
      _settings(std::move(settings)),
      _source(&TakeSource(_service, use != SourceUse::SharedSound, use == SourceUse::ReservedMusic)) {
    // The handler captures this, so the destructor has to remove it before the component is gone.
    _volumeHandler = _service.AddVolumeChangedHandler([this] { OnVolumeChangedHandler(); });
}

AudioComponent::~AudioComponent() {
    _service.RemoveVolumeChangedHandler(_volumeHandler);
    _service.ForgetComponent(*this);
    _service.ReleaseSource(*_source);
}

void AudioComponent::Enable() {
    if (_enabled) return;
    // The flag changes before the hook runs, and a failing hook does not restore it: a component
    // whose sound failed still counts as enabled, and Enable does nothing more until Disable is
    // called.
    _enabled = true;
    Guarded([this] { OnEnabled(); });
}

void AudioComponent::Disable() {
    if (!_enabled) return;
    _enabled = false;
    Guarded([this] { OnDisabled(); });
}

void AudioComponent::DisableForDestruction() noexcept { Disable(); }

void AudioComponent::OnPlayHandler() {
    Guarded([this] { TryPlay(); });
}

void AudioComponent::TryPlay() {
    if (_settings.Ids.empty()) throw MissingAudioError("Object [" + _objectName + "] audio key is null. Check it.");
    Play();
}

const std::string& AudioComponent::GetRandomId() const {
    // Range has to leave out its upper bound: with three ids the usable results are 0, 1 and 2,
    // and a 3 would make at() throw.
    const int index = _random.Range(0, static_cast<int>(_settings.Ids.size()));
    return _settings.Ids.at(static_cast<std::size_t>(index));
}

void AudioComponent::LogFailure(const std::exception& error) noexcept {
    try {
        _log.Exception(error);
    } catch (...) {
        // The log itself failed: there is nowhere left to report to.
    }
}

void AudioComponent::OnVolumeChangedHandler() { _source->SetVolume(EffectiveVolume()); }

ButtonAudioComponent::ButtonAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings,
                                           bool hasButton)
    : AudioComponent(context, std::move(settings), SourceUse::SharedSound) {
    // The base part is complete by now, so this throw still runs the base destructor, which
    // removes the handler and returns the source.
    if (!hasButton) throw MissingAudioError("[" + _objectName + "] don't have Button component. Check it.");
}

ButtonAudioComponent::~ButtonAudioComponent() { DisableForDestruction(); }

void ButtonAudioComponent::Play() { PlayOnce(*this, _service); }

OnEnableAudioComponent::OnEnableAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings,
                                               bool onlyFirstEnable)
    : AudioComponent(context, std::move(settings), SourceUse::SharedSound), _onlyFirstEnable(onlyFirstEnable) {}

OnEnableAudioComponent::~OnEnableAudioComponent() { DisableForDestruction(); }

void OnEnableAudioComponent::Play() { PlayOnce(*this, _service); }

void OnEnableAudioComponent::OnEnabled() {
    if (_onlyFirstEnable && _done) return;
    // Set before playing, so with onlyFirstEnable a first attempt that fails also uses up the one
    // permitted sound.
    _done = true;
    OnPlayHandler();
}

ObjectEnablePlayAudioComponent::ObjectEnablePlayAudioComponent(const AudioComponentContext& context,
                                                               AudioComponentSettings settings, LoopFadeSettings fades)
    : AudioComponent(context, std::move(settings), SourceUse::ReservedSound), _fades(fades) {}

ObjectEnablePlayAudioComponent::~ObjectEnablePlayAudioComponent() {
    DisableForDestruction();
    // If the component was enabled, the line above has already asked for a fade over DecreaseTime;
    // this asks again, with a time of 0 when ForceStopOnDestroy is set.
    Guarded([this] { PlayTime(0, _fades.ForceStopOnDestroy ? 0 : _fades.DecreaseTime); });
}

void ObjectEnablePlayAudioComponent::Play() {
    auto clip = _service.GetSoundClipById(GetRandomId());
    // A fading-out loop of the same clip fades back in from where it is; another clip starts over.
    if (_source->IsPlaying() && _source->Clip() != clip) _source->Stop();
    _source->SetClip(std::move(clip));
    _source->SetLoop(true);
    PlayTime(EffectiveVolume(), _fades.IncreaseTime);
}

void ObjectEnablePlayAudioComponent::PlayTime(float volume, float time) {
    // A negative time counts as 0: -1 becomes 0, while 0.5 passes unchanged.
    _service.SmoothlyPlaySound(*_source, volume, time < 0 ? 0 : time);
}

ChannelAudioComponent::ChannelAudioComponent(const AudioComponentContext& context, AudioComponentSettings settings,
                                             bool isBase, Channel channel)
    : AudioComponent(context, std::move(settings), SourceUse::ReservedMusic), _isBase(isBase), _channel(channel) {
    if (_isBase) SetBase(this);
}

void ChannelAudioComponent::SetBase(AudioComponent* component) {
    if (_channel == Channel::Music)
        _service.SetBaseMusic(component);
    else
        _service.SetBaseAmbience(component);
}

void ChannelAudioComponent::Play() {
    auto clip = _service.GetMusicClipById(GetRandomId());
    _source->SetClip(std::move(clip));
    _source->SetLoop(true);
    if (_channel == Channel::Music)
        _service.SmoothlySetMusic(*_source, EffectiveVolume());
    else
        _service.SmoothlySetAmbience(*_source, EffectiveVolume());
}

// A hidden base stops its own source at once and registers itself as base again; any other
// component calls the same setter with null.
void ChannelAudioComponent::OnDisabled() {
    if (_isBase) {
        _source->Stop();
        SetBase(this);
    } else {
        SetBase(nullptr);
    }
}

AmbienceAudioComponent::~AmbienceAudioComponent() {
    DisableForDestruction();
    // Disabling stops the source only for a base that was still enabled; this covers the other
    // cases before the base destructor hands the source back.
    _source->Stop();
}

}  // namespace precinct::framework
