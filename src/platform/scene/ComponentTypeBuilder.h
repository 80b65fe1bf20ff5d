// The builder of a component type's property table (see ComponentRegistry.h): how each property is
// read from a template's JSON, written back and checked. Included by the code that registers types.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/SceneEvent.h"

namespace precinct::platform {

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : _type(type) {}

    // A value property; the setter takes what the getter returns (any JsonCodec type).
    template <class Setter, class Getter>
    ComponentTypeBuilder& Property(std::string name, Setter set, Getter get) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        PropertyInfo info = ValueProperty<V>(std::move(name), set);
        info.Get = [get](const Component& c) { return JsonCodec<V>::Write(std::invoke(get, Self(c))); };
        return Add(std::move(info));
    }

    template <class V, class Setter>
    ComponentTypeBuilder& WriteOnly(std::string name, Setter set) {
        return Add(ValueProperty<V>(std::move(name), set));
    }

    // An enumeration written as one of the given names.
    template <class Setter, class Getter, class E = std::decay_t<std::invoke_result_t<Getter, const T&>>>
    ComponentTypeBuilder& Enum(std::string name, Setter set, Getter get,
                               std::vector<std::pair<std::string, std::type_identity_t<E>>> names) {
        auto table = std::make_shared<const std::vector<std::pair<std::string, E>>>(std::move(names));
        auto read = [table](const Json& j) {
            if (j.is_string())
                for (const auto& [text, value] : *table)
                    if (text == j.get<std::string>()) return value;
            std::string expected = "expected one of";
            for (const auto& entry : *table) expected += " \"" + entry.first + "\"";
            throw std::invalid_argument(expected);
        };
        PropertyInfo info;
        info.Name = std::move(name);
        info.Check = [read](const Json& j) { (void)read(j); };
        info.Set = [read, set](Component& c, const Json& j, const PropertyContext&) {
            std::invoke(set, Self(c), read(j));
        };
        info.Get = [table, get](const Component& c) -> Json {
            E value = std::invoke(get, Self(c));
            for (const auto& [text, v] : *table)
                if (v == value) return text;
            return nullptr;
        };
        return Add(std::move(info));
    }

    // A node of the same template by path; the setter receives the node.
    template <class Setter>
    ComponentTypeBuilder& Reference(std::string name, Setter set) {
        PropertyInfo info;
        info.Name = std::move(name);
        info.Kind = PropertyKind::NodeReference;
        info.Check = [](const Json& j) { (void)JsonCodec<std::string>::Read(j); };
        info.Set = [set](Component& c, const Json& j, const PropertyContext& context) {
            auto path = j.get<std::string>();
            Node* node = context.Resolve(path);
            if (!node) throw std::invalid_argument("no node '" + path + "'");
            std::invoke(set, Self(c), node);
        };
        return Add(std::move(info));
    }

    // A list of nodes of the same template by path; the setter receives them in the listed order.
    template <class Setter>
    ComponentTypeBuilder& References(std::string name, Setter set) {
        PropertyInfo info;
        info.Name = std::move(name);
        info.Kind = PropertyKind::NodeReference;
        info.Check = [](const Json& j) { (void)JsonCodec<std::vector<std::string>>::Read(j); };
        info.Set = [set](Component& c, const Json& j, const PropertyContext& context) {
            std::vector<Node*> nodes;
            for (const auto& path : j.get<std::vector<std::string>>()) {
                Node* node = context.Resolve(path);
                if (!node) throw std::invalid_argument("no node '" + path + "'");
                nodes.push_back(node);
            }
            std::invoke(set, Self(c), std::move(nodes));
        };
        return Add(std::move(info));
    }

    template <class... A>
    ComponentTypeBuilder& Event(std::string name, SceneEvent<A...> T::*member) {
        PropertyInfo info;
        info.Name = std::move(name);
        info.Kind = PropertyKind::Event;
        info.EventArity = sizeof...(A);
        info.Check = [](const Json& j) { (void)ParsePersistentCalls(j); };
        info.Set = [member](Component& c, const Json& j, const PropertyContext&) {
            (Self(c).*member).SetPersistentCalls(ParsePersistentCalls(j));
        };
        info.EventOf = [member](Component& c) -> SceneEventBase& { return Self(c).*member; };
        return Add(std::move(info));
    }

    // The name of a property of the nearest view model (checked against the template's data contexts).
    template <class Setter, class Getter>
    ComponentTypeBuilder& ViewModelProperty(std::string name, Setter set, Getter get, bool searchFromParent = false) {
        Property(std::move(name), set, get);
        _type.Properties.back().Kind = PropertyKind::ViewModelProperty;
        _type.Properties.back().SearchFromParent = searchFromParent;
        return *this;
    }

    template <class Setter, class Getter>
    ComponentTypeBuilder& ViewModelProperties(std::string name, Setter set, Getter get) {
        Property(std::move(name), set, get);
        _type.Properties.back().Kind = PropertyKind::ViewModelPropertyList;
        return *this;
    }

    // This component is a view model: the data context of its node, of the type of its own name.
    ComponentTypeBuilder& AsDataContext() {
        _type.IsDataContext = true;
        return *this;
    }

    // The named text property declares which data-context type the node's subtree expects.
    ComponentTypeBuilder& DeclaresDataContextType(std::string property) {
        _type.DataContextTypeProperty = std::move(property);
        return *this;
    }

    // Copies the properties of a registered base type (T must derive from it).
    ComponentTypeBuilder& Inherit(const ComponentType& base) {
        for (const auto& p : base.Properties) Add(p);
        return *this;
    }

private:
    static T& Self(Component& c) { return dynamic_cast<T&>(c); }
    static const T& Self(const Component& c) { return dynamic_cast<const T&>(c); }

    template <class V, class Setter>
    static PropertyInfo ValueProperty(std::string name, Setter set) {
        PropertyInfo info;
        info.Name = std::move(name);
        info.Check = [](const Json& j) { (void)JsonCodec<V>::Read(j); };
        info.Set = [set](Component& c, const Json& j, const PropertyContext&) {
            std::invoke(set, Self(c), JsonCodec<V>::Read(j));
        };
        return info;
    }

    ComponentTypeBuilder& Add(PropertyInfo info) {
        if (_type.FindProperty(info.Name))
            throw SceneError("the component type " + _type.Name + " already has a property '" + info.Name + "'");
        _type.Properties.push_back(std::move(info));
        return *this;
    }

    ComponentType& _type;
};

}  // namespace precinct::platform
