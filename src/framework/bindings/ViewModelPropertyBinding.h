// Copies a property of the view model above into a property of the view model on its own node, values
// of every kind included (objects such as a price record, which component properties cannot take):
//
//   {"type": "ViewModelPropertyBinding", "source": "Price", "target": "Cost"}   on a price button's node
//
// "source" is looked up from the parent node, so a view model on the node itself never shadows it;
// "target" names a writable property of a view model on the node; "adapter" and "adapterOptions"
// convert on the way as for PropertyBinding. A value the target refuses is logged and the binding keeps
// following; other failures go to the binding layer.
#pragma once

#include <string>

#include "platform/binding/BindingComponents.h"

namespace precinct::framework {

class ViewModelPropertyBinding final : public platform::BindingComponent {
public:
    using platform::BindingComponent::BindingComponent;

    const std::string& Source() const { return _source; }
    void SetSource(std::string v) { _source = std::move(v); }
    const std::string& Target() const { return _target; }
    void SetTarget(std::string v) { _target = std::move(v); }
    const std::string& Adapter() const { return _adapterName; }
    void SetAdapter(std::string v) { _adapterName = std::move(v); }
    const platform::Json& AdapterOptions() const { return _options; }
    void SetAdapterOptions(platform::Json v) { _options = std::move(v); }

protected:
    void Connect() override;
    void Disconnect() override;

private:
    void Sync();

    std::string _source;
    std::string _target;
    std::string _adapterName;
    platform::Json _options = platform::Json::object();
    platform::ViewModelEndPoint _from;
    const platform::IValueAdapter* _adapter = nullptr;
    platform::IBindable* _targetModel = nullptr;
    std::weak_ptr<const void> _targetLife;
    const platform::BoundProperty* _targetProperty = nullptr;
    platform::Subscription _watch;
};

}  // namespace precinct::framework
