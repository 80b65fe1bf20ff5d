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
#include "platform/scene/JsonFwd.h"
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

template <class T>
class ComponentTypeBuilder;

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

// Register<T> hands out a ComponentTypeBuilder: a caller includes platform/scene/ComponentTypeBuilder.h.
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
