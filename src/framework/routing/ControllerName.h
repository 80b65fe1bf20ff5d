// The registry name a controller class gets from its class name.
#pragma once

#include <string>
#include <string_view>

namespace precinct::framework {

// The class name with every occurrence of "Controller" removed: "StationSceneController" gives
// "StationScene".
std::string ControllerRegistryName(std::string_view className);

}  // namespace precinct::framework
