/*
 * Hands out pooled audio sources and drives volume changes over time, one update tick at a time.
 * CrossFade and SmoothlyPlaySound only set up a fade; DoUpdate then moves it forward and drops it
 * once the target is reached. Music and ambience are separate channels that share the same fade
 * code, while single-source fades live in a map keyed by source. Volume setters store the value
 * first, then notify the handlers, and the two saved volumes are written out last. The service
 * keeps references to its collaborators, so they must outlive it.
 */
#include "framework/services/sound/SoundService.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/services/sound/AudioComponents.h"

namespace precinct::framework {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const AudioClipModel* FindClip(const std::vector<AudioClipModel>& list, std::string_view id) {
    for (const auto& model : list)
        if (EqualsIgnoreCase(model.Id, id)) return &model;
    return nullptr;
}

void Silence(platform::IAudioSource& source) {
    source.SetVolume(0);
    source.Stop();
}

}  // namespace

SoundService::SoundService(platform::IAudioBackend& backend, AudioClips clips, SoundOptionsProvider& options,
                           IDataSaver& dataSaver, IUpdateService& updates, platform::ILog& log)
    : _backend(backend),
      _clips(std::move(clips)),
      _options(options),
      _dataSaver(dataSaver),
      _updates(updates),
      _log(log) {
    // Registration comes last, when the members that DoUpdate uses are already initialised.
    _updates.AddToUpdateQueue(*this);
}

SoundService::~SoundService() {
    try {
        _updates.RemoveFromUpdateQueue(*this);
    } catch (...) {
        // Leaving a queue cannot fail in a way that matters once this object is gone.
    }
}

ISoundService::HandlerId SoundService::AddVolumeChangedHandler(std::function<void()> handler) {
    // Ids count up and are not reused, so removing with an old id cannot hit a newer handler.
    const HandlerId id = _nextHandler++;
    _volumeChanged.emplace(id, std::move(handler));
    return id;
}

void SoundService::RemoveVolumeChangedHandler(HandlerId id) { _volumeChanged.erase(id); }

void SoundService::RaiseVolumeChanged() {
    // A snapshot of the ids: a handler may remove others, which then are not called.
    std::vector<HandlerId> ids;
    ids.reserve(_volumeChanged.size());
    for (const auto& entry : _volumeChanged) ids.push_back(entry.first);
    // Handlers added during the event are not in the snapshot and first hear the next one. Each id
    // is looked up again because an earlier handler may have erased it. A std::exception from one
    // handler is logged and the rest still run.
    for (const HandlerId id : ids) {
        const auto it = _volumeChanged.find(id);
        if (it == _volumeChanged.end()) continue;
        try {
            it->second();
        } catch (const std::exception& e) {
            _log.Exception(e);
        }
    }
}

// A failed save is logged and not passed on, so the new volume stays in effect for the caller.
void SoundService::SaveOptions() {
    try {
        _dataSaver.Save();
    } catch (const std::exception& e) {
        _log.Exception(e);
    }
}

void SoundService::SetSoundVolume(float volume) {
    _options.SetSound(volume);
    RaiseVolumeChanged();
    SaveOptions();
}

void SoundService::SetMusicVolume(float volume) {
    _options.SetMusic(volume);
    RaiseVolumeChanged();
    SaveOptions();
}

void SoundService::SetAllAudioVolume(float volume) {
    _allAudioVolume = ClampVolume(volume);
    RaiseVolumeChanged();
}

platform::AudioClipPtr SoundService::GetSoundClipById(std::string_view id) const {
    if (const auto* model = FindClip(_clips.Sounds, id)) return model->Clip;
    throw MissingAudioError("Clip with id [" + std::string(id) + "] not found in sounds list.");
}

platform::AudioClipPtr SoundService::GetMusicClipById(std::string_view id) const {
    if (const auto* model = FindClip(_clips.Music, id)) return model->Clip;
    throw MissingAudioError("Music with id [" + std::string(id) + "] not found in music list.");
}

SoundService::PooledSource& SoundService::Add(std::vector<PooledSource>& pool) {
    pool.push_back({_backend.CreateSource()});
    // This reference lasts only until the pool grows again. Callers pass on the source itself,
    // which sits behind a unique_ptr and does not move when the vector reallocates.
    return pool.back();
}

platform::IAudioSource& SoundService::Take(std::vector<PooledSource>& pool) {
    auto it = std::find_if(pool.begin(), pool.end(),
                           [](const PooledSource& p) { return !p.Reserved && !p.Source->IsPlaying(); });
    PooledSource& entry = it != pool.end() ? *it : Add(pool);
    // An idle source may be taken again before its first user releases it, so Holders can exceed
    // 1. Reserve skips such a source until the count is back to 0.
    ++entry.Holders;
    return *entry.Source;
}

platform::IAudioSource& SoundService::Reserve(std::vector<PooledSource>& pool) {
    auto it = std::find_if(pool.begin(), pool.end(), [](const PooledSource& p) {
        return !p.Reserved && p.Holders == 0 && !p.Source->IsPlaying();
    });
    PooledSource& entry = it != pool.end() ? *it : Add(pool);
    entry.Reserved = true;
    return *entry.Source;
}

void SoundService::ReleaseSource(platform::IAudioSource& source) {
    for (auto* pool : {&_soundPool, &_musicPool}) {
        for (auto& entry : *pool) {
            if (entry.Source.get() != &source) continue;
            // Reserved and Holders exclude each other: Reserve requires zero holders and Take
            // skips reserved entries. Releasing therefore undoes just one of them. It does not
            // stop the source, and a source from neither pool is ignored.
            if (entry.Reserved)
                entry.Reserved = false;
            else if (entry.Holders > 0)
                --entry.Holders;
            return;
        }
    }
}

void SoundService::SetBase(Channel& channel, AudioComponent* component) {
    if (component) {
        if (!channel.Base) {
            channel.Base = component;
        } else {
            channel.Base = nullptr;
            channel.Current = nullptr;
        }
    } else if (channel.Base) {
        channel.Base->OnPlayHandler();
    }
}

void SoundService::ForgetComponent(const AudioComponent& component) {
    // Base is a raw pointer that SetBase calls through later, so it has to be cleared before the
    // component is destroyed.
    for (Channel* channel : {&_music, &_ambience})
        if (channel->Base == &component) channel->Base = nullptr;
}

void SoundService::CrossFade(Channel& channel, platform::IAudioSource& newSource, float volume) {
    platform::IAudioSource* previous = channel.Current;
    if (channel.Fade) {
        // The interrupted fade's outgoing track is tracked by nothing after this: stop it rather
        // than leave it playing at whatever volume it had come down to.
        platform::IAudioSource* outgoing = channel.Fade->Previous;
        // If A is fading into B and C is requested, A is silenced here and B becomes the outgoing
        // track. If A itself is requested again, it is left alone here and restarted below.
        if (outgoing && outgoing != previous && outgoing != &newSource) Silence(*outgoing);
        channel.Fade.reset();
    }
    // Fading a source into itself would lower and raise it at once: restart it and fade it in.
    if (previous == &newSource) previous = nullptr;
    channel.Current = &newSource;
    // The volume drops to 0 before Play so that the new track is not heard at its old level.
    newSource.SetVolume(0);
    newSource.Play();
    channel.Fade = ChannelFade{previous, &newSource, platform::ClampSourceVolume(volume), 0};
}

void SoundService::StepCrossFade(Channel& channel) {
    ChannelFade& fade = *channel.Fade;
    if (fade.Previous) fade.Previous->SetVolume(fade.Previous->Volume() - CrossFadeStep);
    fade.Next->SetVolume(fade.Next->Volume() + CrossFadeStep);
    // The incoming track alone decides when the fade ends; whatever volume the outgoing one still
    // has is cut off. Setting the target exactly removes the overshoot: for 0.25 the steps give
    // 0.1, 0.2, 0.3 and then 0.25. The reset comes last because it ends the life of the object
    // that fade refers to.
    if (fade.Next->Volume() >= fade.Target) {
        if (fade.Previous) Silence(*fade.Previous);
        fade.Next->SetVolume(fade.Target);
        channel.Fade.reset();
    }
}

void SoundService::SmoothlyPlaySound(platform::IAudioSource& source, float volume, float decreaseTime) {
    // Any earlier fade of this source is dropped first, or DoUpdate would keep pulling the volume
    // towards the old target.
    _soundSmooth.erase(&source);
    const float target = platform::ClampSourceVolume(volume);
    // Written as a negation so that a NaN time also takes the immediate path, along with zero and
    // negative times.
    if (!(decreaseTime > 0)) {
        source.SetVolume(target);
        if (target <= 0)
            source.Stop();
        else if (!source.IsPlaying())
            source.Play();
        return;
    }
    if (target <= 0 && !source.IsPlaying()) {
        // Nothing to fade out: starting the source here would make it briefly audible.
        source.SetVolume(0);
        return;
    }
    // Volume units per second: from 1.0 to 0.2 over 2 seconds gives 0.4.
    const float speed = std::abs(target - source.Volume()) / decreaseTime;
    if (!source.IsPlaying()) source.Play();
    _soundSmooth[&source] = {target, speed};
}

void SoundService::DoUpdate(float delta) {
    for (Channel* channel : {&_music, &_ambience}) {
        if (!channel->Fade) continue;
        channel->Fade->Waited += delta;
        if (channel->Fade->Waited < CrossFadeStep) continue;
        // The wait restarts from zero, so a long tick of 0.25 seconds still makes a single step
        // and the remainder is dropped.
        channel->Fade->Waited = 0;
        StepCrossFade(*channel);
    }
    for (auto it = _soundSmooth.begin(); it != _soundSmooth.end();) {
        platform::IAudioSource& source = *it->first;
        const VolumeChange& change = it->second;
        const float step = std::abs(delta * change.Speed);
        const float current = source.Volume();
        const float next =
            current < change.Target ? std::min(current + step, change.Target) : std::max(current - step, change.Target);
        source.SetVolume(next);
        // An exact comparison works here because min and max return the target itself once a step
        // would reach or pass it.
        if (next != change.Target) {
            ++it;
            continue;
        }
        if (change.Target <= 0) source.Stop();
        it = _soundSmooth.erase(it);
    }
}

}  // namespace precinct::framework
