// Switches scene objects on and off on named signals: a tutorial hides a button until a step sends
// the signal that shows it.
//
// Template settings: "controlledObjects" (node paths in the same template), "signalToEnable",
// "signalToDisable" (signal names; empty: none), "isEnableOnCreate" (the objects' state when the
// component is made; default true). It listens from its creation until it is disabled, and again once
// it is enabled again.
#pragma once

#include <string>
#include <vector>

#include "platform/di/SignalBus.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace precinct::tutorial {

class ObjectDisabler final : public platform::Component {
public:
    explicit ObjectDisabler(platform::SignalBus& signals) : _signals(signals) {}

    void SetControlledObjects(std::vector<platform::Node*> nodes);
    const std::string& SignalToEnable() const { return _enableSignal; }
    void SetSignalToEnable(std::string name) { _enableSignal = std::move(name); }
    const std::string& SignalToDisable() const { return _disableSignal; }
    void SetSignalToDisable(std::string name) { _disableSignal = std::move(name); }
    bool IsEnableOnCreate() const { return _enableOnCreate; }
    void SetIsEnableOnCreate(bool value) { _enableOnCreate = value; }

    bool IsListening() const { return _listening.IsActive(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    void OnSignal(const std::string& name);
    void SwitchAll(bool active);

    platform::SignalBus& _signals;
    std::vector<platform::NodeRef> _objects;
    std::string _enableSignal;
    std::string _disableSignal;
    bool _enableOnCreate = true;
    platform::SignalSubscription _listening;
};

}  // namespace precinct::tutorial
