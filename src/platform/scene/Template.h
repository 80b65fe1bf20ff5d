// Templates: a JSON description of a node tree with components and their property values, checked
// against the component registry when it is read, and instantiated any number of times.
//
//   {"name": "Window", "active": true, "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//    "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Image", "color": "#202020"}],
//    "children": [ ...nodes of the same form... ]}
//
// Every error names the template and the node path: an unknown key, component type or property, a value
// of the wrong form, a reference to a node the template does not have, or a method or view-model property
// name that no data context above the node offers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Instantiator.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/Transform.h"

namespace precinct::platform {

struct TemplateProperty {
    const PropertyInfo* Info = nullptr;
    Json Value;
};

struct TemplateComponent {
    const ComponentType* Type = nullptr;
    std::vector<TemplateProperty> Properties;
};

struct TemplateNode {
    std::string Name;
    bool Active = true;
    std::optional<Vec3> Position;
    std::optional<float> Rotation;
    std::optional<Vec3> Scale;
    std::vector<TemplateComponent> Components;
    std::vector<TemplateNode> Children;
};

class Template {
public:
    // Reads and checks a template; name is its resource path, used in every error. Throws TemplateError.
    static Template Parse(std::string name, std::string_view jsonText, const ComponentRegistry& registry);
    static Template FromJson(std::string name, const Json& json, const ComponentRegistry& registry);

    const std::string& Name() const { return _name; }
    const TemplateNode& Root() const { return _root; }

private:
    std::string _name;
    TemplateNode _root;
};

}  // namespace precinct::platform
