// Component types by name, with the table of properties that templates (and bindings, by name) can set.
//
//   registry.Register<Text>("Text")
//       .Property("text", &Text::SetText, &Text::GetText)
//       .Enum("alignment", &Text::SetAlignment, &Text::Alignment, {{"UpperLeft", TextAlignment::UpperLeft}, ...})
//       .Reference("graphic", &Toggle::SetGraphic)     // a node path inside the template
//       .Event("onClick", &Button::OnClick);           // listeners by method name
//
// Types that view models are (or that declare which view model a subtree expects) are described as
// data-context types, so that templates can be checked for method and property names at load.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneEvent.h"

namespace precinct::platform {

// What a property setter may need while a template is being instantiated.
class PropertyContext {
public:
    PropertyContext(Node& self, Node& templateRoot) : _self(self), _root(templateRoot) {}
    Node& Self() const { return _self; }
    Node& TemplateRoot() const { return _root; }
    // A reference path: relative to Self, ".." steps up, a leading "/" starts at the template root.
    Node* Resolve(std::string_view path) const;

private:
    Node& _self;
    Node& _root;
};

enum class PropertyKind {
    Value,                  // a plain value (number, text, colour, ...)
    NodeReference,          // a node path inside the template
    Event,                  // template listeners of a scene event
    ViewModelProperty,      // the name of a property of the nearest data context
    ViewModelPropertyList,  // a list of such names
};

struct PropertyInfo {
    std::string Name;
    PropertyKind Kind = PropertyKind::Value;
    // For view-model names: look them up from the parent node (the property binds this node's own context).
    bool SearchFromParent = false;
    // Throws std::invalid_argument when the JSON does not have the property's form.
    std::function<void(const Json&)> Check;
    std::function<void(Component&, const Json&, const PropertyContext&)> Set;
    // Reads the value back as JSON; empty for write-only properties.
    std::function<Json(const Component&)> Get;
    // For events: the event of a component, and how many arguments it passes.
    std::function<SceneEventBase&(Component&)> EventOf;
    std::size_t EventArity = 0;
};

struct MethodSignature {
    std::string Name;
    std::size_t Arity = 0;
};

// The names a view-model type offers to templates.
struct DataContextType {
    std::string Name;
    std::vector<std::string> Properties;
    std::vector<MethodSignature> Methods;

    bool HasProperty(std::string_view name) const;
    const MethodSignature* FindMethod(std::string_view name) const;
};

struct ComponentType {
    std::string Name;
    std::type_index Type = typeid(void);
    std::function<std::unique_ptr<Component>()> Create;
    std::vector<PropertyInfo> Properties;
    // A view-model component: it is a data context of the type registered under its own name.
    bool IsDataContext = false;
    // Otherwise, the property (if any) whose text names the data-context type this node expects.
    std::string DataContextTypeProperty;

    const PropertyInfo* FindProperty(std::string_view name) const;
};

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

class ComponentRegistry {
public:
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_default_constructible_v<T>, "give a factory for components that need arguments");
        return Register<T>(std::move(name), [] { return std::make_unique<T>(); });
    }

    template <class T, class Factory>
    ComponentTypeBuilder<T> Register(std::string name, Factory factory) {
        static_assert(std::is_base_of_v<Component, T>);
        auto type = std::make_unique<ComponentType>();
        type->Name = name;
        type->Type = typeid(T);
        type->Create = [factory]() -> std::unique_ptr<Component> { return factory(); };
        return ComponentTypeBuilder<T>(Add(std::move(type)));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType& Require(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;

    void RegisterDataContextType(DataContextType type);
    const DataContextType* FindDataContextType(std::string_view name) const;

private:
    ComponentType& Add(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _types;
    std::map<std::string, DataContextType, std::less<>> _dataContexts;
};

}  // namespace precinct::platform
