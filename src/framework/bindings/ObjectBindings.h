// Bindings that follow one flag of a view model with their own object: switch it on and off
// (EnableObjectBinding, ToggleObjectBinding) or make it visible, pressable and hit by the pointer, or
// none of these, while it stays active (HideObjectBinding, through the CanvasGroup on its node).
//
// Template settings: "viewModelPropertyName", "viewAdapterTypeName", "viewAdapterOptions". The flag is
// read through the adapter, if one is named, and written into the component's "objectActive".
// Switching its own object off does not disconnect a binding: it switches the object on again when
// the flag turns true.
#pragma once

#include <string>

#include "platform/binding/BindingComponents.h"

namespace precinct::framework {

class ObjectFlagBinding : public platform::BindingComponent {
public:
    using platform::BindingComponent::BindingComponent;

    const std::string& ViewModelPropertyName() const { return _propertyName; }
    void SetViewModelPropertyName(std::string name) { _propertyName = std::move(name); }
    const std::string& ViewAdapterTypeName() const { return _adapterName; }
    void SetViewAdapterTypeName(std::string name) { _adapterName = std::move(name); }
    const platform::Json& ViewAdapterOptions() const { return _adapterOptions; }
    void SetViewAdapterOptions(platform::Json options) { _adapterOptions = std::move(options); }

    virtual bool ObjectActive() const = 0;
    virtual void SetObjectActive(bool active) = 0;

protected:
    // Finds the property and the adapter, watches the property and syncs once. Throws on failure.
    void Connect() override;
    void Disconnect() override;

private:
    void Sync();

    std::string _propertyName;
    std::string _adapterName;
    platform::Json _adapterOptions = platform::Json::object();
    platform::ViewModelEndPoint _from;
    const platform::IValueAdapter* _adapter = nullptr;
    platform::Subscription _watch;
};

// Switches its own object. A failure while connecting goes to the binding layer.
class EnableObjectBinding : public ObjectFlagBinding {
public:
    using ObjectFlagBinding::ObjectFlagBinding;
    bool ObjectActive() const override;
    void SetObjectActive(bool active) override;
};

// As EnableObjectBinding, but logs a failure while connecting itself ("Exception in binding <property>
// <object>: <error>") and stays disconnected.
class ToggleObjectBinding final : public EnableObjectBinding {
public:
    using EnableObjectBinding::EnableObjectBinding;

protected:
    void Connect() override;
};

// Opacity 1, pressable and catching pointer rays for true; opacity 0, neither for false. The node must
// carry a CanvasGroup (a write without one fails).
class HideObjectBinding final : public ObjectFlagBinding {
public:
    using ObjectFlagBinding::ObjectFlagBinding;
    bool ObjectActive() const override;
    void SetObjectActive(bool active) override;
};

}  // namespace precinct::framework
