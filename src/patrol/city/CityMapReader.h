// Reads a city map from its JSON text, refusing anything malformed with a CityMapError that names the item:
// a missing or unknown member, a value of the wrong kind, a number that is not finite or outside the map, a
// width that is not above 0, a duplicate node id or point name, an edge naming an unknown node.
#pragma once

#include <string_view>

#include "patrol/city/CityMap.h"

namespace precinct::patrol {

// Coordinates lie within this many world units of the origin.
inline constexpr float MapCoordinateLimit = 400;
inline constexpr float MaxRoadWidth = 50;

CityMap ReadCityMap(std::string_view text);

}  // namespace precinct::patrol
