// Wiring the binding layer into the scene layer: the invoker of template event listeners, the
// registration of the binding components, and of view-model types for templates.
#pragma once

#include <string>
#include <utility>

#include "platform/binding/BindingType.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneEvent.h"

namespace precinct::platform {

struct BindingContext;
class IAssetsFactory;

// Calls a template listener's method on the nearest view model above the event's node that has it:
// with the listener's fixed arguments, else with the event's own (none when the method takes none).
// Pass it to the SceneWorld.
class ViewModelMethodInvoker final : public IPersistentCallInvoker {
public:
    explicit ViewModelMethodInvoker(const BindingTypes& types) : _types(types) {}
    void Invoke(Node& owner, const PersistentCall& call, const std::vector<Json>& eventArgs) override;

private:
    const BindingTypes& _types;
};

// DataContext ("viewModelType", "source"), PropertyBinding ("source", "target", "adapter",
// "adapterOptions", "mode", "targetEvent") and CollectionBinding ("source", "itemTemplate", "container").
void RegisterBindingComponents(ComponentRegistry& registry, const BindingContext& context, IAssetsFactory& assets);

// A plain view model (set by code through a DataContext): its binding table, and its names for
// checking templates that declare it.
template <class T>
const BindingType& RegisterViewModel(BindingTypes& types, ComponentRegistry& registry, std::string name) {
    const BindingType& type = types.Register<T>(std::move(name));
    registry.RegisterDataContextType(type.Describe());
    return type;
}

// A view model that is a component of template objects: also a component type of the same name, which
// is the data context of its node. The returned builder adds the properties templates set on it (a
// caller includes platform/scene/ComponentTypeBuilder.h).
template <class T, class Factory>
ComponentTypeBuilder<T> RegisterViewModelComponent(BindingTypes& types, ComponentRegistry& registry, std::string name,
                                                   Factory factory) {
    RegisterViewModel<T>(types, registry, name);
    auto builder = registry.Register<T>(std::move(name), std::move(factory));
    builder.AsDataContext();
    return builder;
}

template <class T>
ComponentTypeBuilder<T> RegisterViewModelComponent(BindingTypes& types, ComponentRegistry& registry, std::string name) {
    return RegisterViewModelComponent<T>(types, registry, std::move(name), [] { return std::make_unique<T>(); });
}

}  // namespace precinct::platform
