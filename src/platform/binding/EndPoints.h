// The two ends of a binding and the adapters between them.
//
// A view-model end point is a property of the nearest view model above a node that offers it: read it,
// write it, watch it. A component end point is a named property of a component on a node
// ("Text.text"), written and read through the component registry. An adapter converts a value on its
// way, given an options object set beside it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/binding/DataContext.h"
#include "platform/scene/ComponentRegistry.h"

namespace precinct::platform {

class ViewModelEndPoint {
public:
    // Pending (no view model yet: IsBound() is false) when a data context above is not set yet.
    // Throws BindingError naming the node when no view model above offers the property.
    static ViewModelEndPoint Find(const BindingTypes& types, Node& from, std::string_view property);

    bool IsBound() const { return _property != nullptr; }
    // Throws BindingError when unbound or when the view model is gone.
    Value Read() const;
    // Throws BindingError for a read-only property.
    void Write(const Value& value) const;
    // Runs onChange after each notification that names this property, until the subscription ends.
    [[nodiscard]] Subscription Watch(std::function<void()> onChange) const;

    IBindable* Model() const { return _handle.Bindable(); }
    const BoundProperty* Property() const { return _property; }

private:
    IBindable& RequireModel() const;
    ObjectHandle _handle;
    const BindingType* _type = nullptr;
    const BoundProperty* _property = nullptr;
};

class ComponentEndPoint {
public:
    // target is "<ComponentType>.<property>" of a component on node. Throws BindingError when the node has
    // no such component or the type no such property.
    static ComponentEndPoint Find(const ComponentRegistry& registry, Node& node, std::string_view target);

    void Write(const Value& value) const;
    // Throws BindingError for a property that cannot be read.
    Value Read() const;
    // The component's event with this property name, for writing back (BindingError when there is none).
    SceneEventBase& Event(std::string_view eventProperty) const;
    // Throws BindingError when the component is gone.
    Component& Target() const;

private:
    const ComponentType* _type = nullptr;
    const PropertyInfo* _property = nullptr;
    Component* _component = nullptr;
    std::weak_ptr<const void> _life;
};

class IValueAdapter {
public:
    virtual ~IValueAdapter() = default;
    virtual Value Convert(const Value& value, const Json& options) const = 0;
};

// Adapters by the names templates use.
class AdapterRegistry {
public:
    void Register(std::string name, std::shared_ptr<const IValueAdapter> adapter);
    // An adapter from a function (const Value&, const Json& options) -> Value.
    void Register(std::string name, std::function<Value(const Value&, const Json&)> convert);
    // Null for an empty name; BindingError for an unknown one.
    const IValueAdapter* Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const IValueAdapter>, std::less<>> _adapters;
};

}  // namespace precinct::platform
