/*
 * Maps two signal names to one switch over a list of nodes. Awake applies the starting state and
 * subscribes; after that OnSignal drives SwitchAll until OnDisable drops the subscription.
 */
#include "tutorial/views/ObjectDisabler.h"

#include "model/signals/GenericSignal.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::tutorial {

void ObjectDisabler::SetControlledObjects(std::vector<platform::Node*> nodes) {
    _objects.clear();
    for (platform::Node* node : nodes) _objects.emplace_back(node);
}

void ObjectDisabler::Awake() {
    SwitchAll(_enableOnCreate);
    Listen();
}

void ObjectDisabler::OnEnable() { Listen(); }

void ObjectDisabler::OnDisable() { _listening.Unsubscribe(); }

void ObjectDisabler::Listen() {
    // Awake and OnEnable both come here, so a subscription that is already active is kept and a
    // signal is not handled twice. With both names empty there is nothing to listen for.
    if ((_enableSignal.empty() && _disableSignal.empty()) || _listening.IsActive()) return;
    _listening = _signals.Subscribe<model::GenericSignal>(
        [this](const model::GenericSignal& signal) { OnSignal(signal.Name()); });
}

void ObjectDisabler::OnSignal(const std::string& name) {
    if (name.empty()) return;
    platform::ILog& log = GetNode().World().Log();
    // Both checks run: a name that both enables and disables ends with the objects off.
    if (!_enableSignal.empty() && name == _enableSignal) {
        log.Info("[Tutor] Enabling objects by signal " + name);
        SwitchAll(true);
    }
    if (!_disableSignal.empty() && name == _disableSignal) {
        log.Info("[Tutor] Disabling objects by signal " + name);
        SwitchAll(false);
    }
}

void ObjectDisabler::SwitchAll(bool active) {
    // References are resolved at each switch, and one that yields no node is skipped.
    for (const auto& object : _objects)
        if (platform::Node* node = object.Get()) node->SetActive(active);
}

}  // namespace precinct::tutorial
