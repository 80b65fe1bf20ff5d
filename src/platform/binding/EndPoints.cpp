/*
 * Implements both ends of a binding and the adapters by name. Each Find resolves names once and
 * stores pointers to the table entries, so later reads and writes skip the search but check that
 * the object still exists. Values cross to a component as JSON, because the component registry's
 * setters and getters work on it, while the view-model side works on Value directly.
 */
#include "platform/binding/EndPoints.h"

#include "platform/scene/JsonCodec.h"
#include "platform/scene/Node.h"

namespace precinct::platform {

ViewModelEndPoint ViewModelEndPoint::Find(const BindingTypes& types, Node& from, std::string_view property) {
    auto found = FindViewModel(types, from, property, MemberKind::Property);
    ViewModelEndPoint end;
    // Pending is no error: the unbound end point lets the caller wait and search again once the
    // data context is set.
    if (found.Result == ViewModelLookup::Status::Pending) return end;
    if (found.Result == ViewModelLookup::Status::Missing)
        throw BindingError("no view model above '" + from.Path() + "' offers the property '" + std::string(property) +
                           "'");
    end._handle = found.Handle;
    end._type = found.Type;
    end._property = found.Type->FindProperty(property);
    return end;
}

IBindable& ViewModelEndPoint::RequireModel() const {
    // This test comes first because the next message takes the name from _property, which is null
    // while unbound.
    if (!_property) throw BindingError("the binding has no view model yet");
    IBindable* model = _handle.Bindable();
    if (!model) throw BindingError("the view model of '" + _property->Name + "' is gone");
    return *model;
}

Value ViewModelEndPoint::Read() const { return _property->Get(RequireModel()); }

void ViewModelEndPoint::Write(const Value& value) const {
    // Must come before the line below, since it throws for an unbound end point and so guards the
    // use of _property.
    IBindable& model = RequireModel();
    if (!_property->Writable()) throw BindingError(_type->Name() + "." + _property->Name + " is read-only");
    _property->Set(model, value);
}

Subscription ViewModelEndPoint::Watch(std::function<void()> onChange) const {
    IBindable& model = RequireModel();
    // The signal fires for any property of the model, so the callback compares names. It owns
    // copies of the name and of onChange, and does not need this end point to stay alive.
    return model.PropertyChanged().Subscribe(
        [name = _property->Name, onChange = std::move(onChange)](IBindable&, const std::string& changed) {
            if (changed == name) onChange();
        });
}

ComponentEndPoint ComponentEndPoint::Find(const ComponentRegistry& registry, Node& node, std::string_view target) {
    // Splits at the first dot: "Text.text" gives the type "Text" and the property "text", while
    // "A.b.c" would give "A" and "b.c".
    auto dot = target.find('.');
    if (dot == std::string_view::npos)
        throw BindingError("a binding target is \"<Component>.<property>\", not '" + std::string(target) + "'");
    auto typeName = target.substr(0, dot);
    auto propertyName = target.substr(dot + 1);
    ComponentEndPoint end;
    end._type = registry.Find(typeName);
    if (!end._type) throw BindingError("unknown component type '" + std::string(typeName) + "'");
    end._property = end._type->FindProperty(propertyName);
    if (!end._property)
        throw BindingError("the component " + end._type->Name + " has no property '" + std::string(propertyName) + "'");
    // The class must match exactly, so a component derived from the named type does not count.
    // With several of the same type on the node, the first live one is taken.
    for (Component* c : node.Components())
        if (!c->Destroyed() && std::type_index(typeid(*c)) == end._type->Type) {
            end._component = c;
            // A weak reference lets the end point notice the component's end without prolonging
            // its life.
            end._life = c->Life();
            break;
        }
    if (!end._component) throw BindingError("'" + node.Path() + "' has no " + end._type->Name);
    return end;
}

Component& ComponentEndPoint::Target() const {
    // The raw pointer may be used only while the life token holds, so the other methods get the
    // component through here.
    if (!_component || _life.expired()) throw BindingError("the bound component is gone");
    return *_component;
}

void ComponentEndPoint::Write(const Value& value) const {
    Component& target = Target();
    Node& node = target.GetNode();
    // An std::invalid_argument from the conversion or the setter is rethrown as a BindingError
    // that adds the property and the offending value; other exceptions pass through unchanged.
    try {
        _property->Set(target, ToJson(value), PropertyContext(node, node));
    } catch (const std::invalid_argument& e) {
        throw BindingError(_type->Name + "." + _property->Name + ": " + e.what() + " (" + value.Describe() + ")");
    }
}

Value ComponentEndPoint::Read() const {
    if (!_property->Get) throw BindingError(_type->Name + "." + _property->Name + " cannot be read");
    return FromJson(_property->Get(Target()));
}

SceneEventBase& ComponentEndPoint::Event(std::string_view eventProperty) const {
    // Events are looked up among the type's properties; an entry without EventOf is an ordinary
    // property and is refused.
    const PropertyInfo* info = _type->FindProperty(eventProperty);
    if (!info || !info->EventOf)
        throw BindingError("the component " + _type->Name + " has no event '" + std::string(eventProperty) + "'");
    return info->EventOf(Target());
}

void AdapterRegistry::Register(std::string name, std::shared_ptr<const IValueAdapter> adapter) {
    if (name.empty() || !adapter) throw BindingError("an adapter needs a name and an implementation");
    // A second registration is refused, not swapped in, so adapter pointers already handed out by
    // Find stay valid.
    if (_adapters.contains(name)) throw BindingError("the adapter '" + name + "' is already registered");
    _adapters.emplace(std::move(name), std::move(adapter));
}

namespace {

// Lets a plain function stand where an IValueAdapter is expected.
class FunctionAdapter final : public IValueAdapter {
public:
    explicit FunctionAdapter(std::function<Value(const Value&, const Json&)> convert) : _convert(std::move(convert)) {}
    Value Convert(const Value& value, const Json& options) const override { return _convert(value, options); }

private:
    std::function<Value(const Value&, const Json&)> _convert;
};

}  // namespace

void AdapterRegistry::Register(std::string name, std::function<Value(const Value&, const Json&)> convert) {
    // Goes through the other overload, so the checks for empty and duplicate names apply here too.
    Register(std::move(name), std::make_shared<const FunctionAdapter>(std::move(convert)));
}

const IValueAdapter* AdapterRegistry::Find(std::string_view name) const {
    // Null means that no adapter was asked for, which callers can tell from a misspelt name
    // because that throws.
    if (name.empty()) return nullptr;
    auto it = _adapters.find(name);
    if (it == _adapters.end()) throw BindingError("unknown adapter '" + std::string(name) + "'");
    // The registry keeps ownership, so the pointer must not outlive it.
    return it->second.get();
}

}  // namespace precinct::platform
