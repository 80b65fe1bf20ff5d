/*
 * Lets scene nodes carry the audio behaviours: each host is a scene component that collects
 * settings while asleep and builds its behaviour in Awake. RegisterAudioComponents gives the
 * registry a factory and named properties for each kind. On waking, a host looks up the sound
 * service, calls the kind's Make with a copy of the settings, and from then on forwards enable and
 * disable calls to the result. A host left without a behaviour, for lack of a service or after a
 * failed Make, ignores those calls, so its object carries on silently.
 */
#include "framework/services/sound/AudioSceneComponents.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "framework/services/sound/SoundOptions.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/ui/Selectable.h"

namespace precinct::framework {

namespace {

// A fade time as the behaviours take it: negative is none; clamped before it is narrowed.
float Seconds(double seconds) {
    // The negated test also catches NaN, for which the comparison is false, so NaN and negatives
    // both become 0. At the other end 1e300 is cut to the largest float, since converting a double
    // outside float's range is undefined.
    if (!(seconds > 0)) return 0;
    return static_cast<float>(std::min(seconds, static_cast<double>(std::numeric_limits<float>::max())));
}

template <class Host>
platform::ComponentTypeBuilder<Host> RegisterHost(platform::ComponentRegistry& registry, std::string name,
                                                  const AudioComponentServices& services) {
    // The factory lambda keeps its own copy of services because it can run after this function
    // returns. The copy still refers to the caller's Random and Log, which must outlive every use
    // of the factory.
    auto builder = registry.Register<Host>(std::move(name), [services] { return std::make_unique<Host>(services); });
    builder.Property("ids", &Host::SetIds, &Host::Ids).Property("volume", &Host::SetVolume, &Host::Volume);
    return builder;
}

}  // namespace

// Each setter calls this before it writes, so a refused change leaves the old setting in place.
void AudioComponentHost::RequireAsleep(const char* setting) const {
    if (IsAwake())
        throw std::logic_error(std::string("the audio setting '") + setting + "' is read when the component wakes");
}

void AudioComponentHost::SetIds(std::vector<std::string> ids) {
    RequireAsleep("ids");
    _settings.Ids = std::move(ids);
}

void AudioComponentHost::SetVolume(double volume) {
    RequireAsleep("volume");
    _settings.Volume = ClampVolumeNumber(volume);
}

void AudioComponentHost::Awake() {
    const std::string path = GetNode().Path();
    try {
        // Calling an empty std::function would throw, so an unset FindSound is treated like one
        // that returns null.
        ISoundService* sound = _services.FindSound ? _services.FindSound() : nullptr;
        if (!sound) {
            _services.Log.Warning("[Sound] no sound service: " + TypeName() + " on '" + path + "' stays silent");
            return;
        }
        _behaviour = Make({*sound, _services.Random, _services.Log, path}, _settings);
    } catch (const std::exception& error) {
        // The object carries on without its sound, as with any other audio failure.
        _trigger.Release();
        _services.Log.Exception(error);
    }
}

void AudioComponentHost::OnEnable() {
    if (_behaviour) _behaviour->Enable();
}

void AudioComponentHost::OnDisable() {
    if (_behaviour) _behaviour->Disable();
}

void AudioComponentHost::OnDestroy() {
    // The trigger is let go before the behaviour it plays. Resetting the behaviour then runs its
    // destructor, which disables it first if it was still enabled.
    _trigger.Release();
    _behaviour.reset();
}

std::unique_ptr<AudioComponent> ButtonAudioHost::Make(const AudioComponentContext& context,
                                                      AudioComponentSettings settings) {
    auto* button = GetNode().GetComponent<platform::Button>();
    // Throws the behaviour's own error when the node has no button.
    auto behaviour = std::make_unique<ButtonAudioComponent>(context, std::move(settings), button != nullptr);
    // The constructor above throws on a missing button, so the pointer is valid here. The listener
    // asks Behaviour() on each click because the host stores the new object only after Make
    // returns and drops it in OnDestroy.
    _trigger = button->OnClick.AddListener([this] {
        if (auto* playing = Behaviour()) playing->OnPlayHandler();
    });
    return behaviour;
}

void OnEnableAudioHost::SetOnlyFirstEnable(bool value) {
    RequireAsleep("onlyFirstEnable");
    _onlyFirstEnable = value;
}

std::unique_ptr<AudioComponent> OnEnableAudioHost::Make(const AudioComponentContext& context,
                                                        AudioComponentSettings settings) {
    return std::make_unique<OnEnableAudioComponent>(context, std::move(settings), _onlyFirstEnable);
}

void ObjectEnablePlayAudioHost::SetIncreaseTime(double seconds) {
    RequireAsleep("increaseTime");
    _fades.IncreaseTime = Seconds(seconds);
}

void ObjectEnablePlayAudioHost::SetDecreaseTime(double seconds) {
    RequireAsleep("decreaseTime");
    _fades.DecreaseTime = Seconds(seconds);
}

void ObjectEnablePlayAudioHost::SetForceStopOnDestroy(bool value) {
    RequireAsleep("forceStopOnDestroy");
    _fades.ForceStopOnDestroy = value;
}

std::unique_ptr<AudioComponent> ObjectEnablePlayAudioHost::Make(const AudioComponentContext& context,
                                                                AudioComponentSettings settings) {
    return std::make_unique<ObjectEnablePlayAudioComponent>(context, std::move(settings), _fades);
}

// Templates refer to these type and property names, so renaming one breaks the templates that use
// it although the code still compiles. "ids" and "volume" come from RegisterHost; only the
// settings of a single kind are added here.
void RegisterAudioComponents(platform::ComponentRegistry& registry, AudioComponentServices services) {
    RegisterHost<ButtonAudioHost>(registry, "ButtonAudioComponent", services);
    RegisterHost<OnEnableAudioHost>(registry, "OnEnableAudioComponent", services)
        .Property("onlyFirstEnable", &OnEnableAudioHost::SetOnlyFirstEnable, &OnEnableAudioHost::OnlyFirstEnable);
    RegisterHost<ObjectEnablePlayAudioHost>(registry, "ObjectEnablePlayAudioComponent", services)
        .Property("increaseTime", &ObjectEnablePlayAudioHost::SetIncreaseTime, &ObjectEnablePlayAudioHost::IncreaseTime)
        .Property("decreaseTime", &ObjectEnablePlayAudioHost::SetDecreaseTime, &ObjectEnablePlayAudioHost::DecreaseTime)
        .Property("forceStopOnDestroy", &ObjectEnablePlayAudioHost::SetForceStopOnDestroy,
                  &ObjectEnablePlayAudioHost::ForceStopOnDestroy);
    RegisterHost<MusicAudioHost>(registry, "MusicAudioComponent", services)
        .Property("isBase", &MusicAudioHost::SetIsBase, &MusicAudioHost::IsBase);
    RegisterHost<AmbienceAudioHost>(registry, "AmbienceAudioComponent", services)
        .Property("isBase", &AmbienceAudioHost::SetIsBase, &AmbienceAudioHost::IsBase);
}

}  // namespace precinct::framework
