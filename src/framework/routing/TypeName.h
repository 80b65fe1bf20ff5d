// Simple class names at run time, and the registry name a controller class gets from its name.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace precinct::framework {

// The class's own name without namespaces or template arguments ("StationSceneController").
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

// The class name with every occurrence of "Controller" removed: "StationSceneController" gives
// "StationScene".
std::string ControllerRegistryName(std::string_view className);

}  // namespace precinct::framework
