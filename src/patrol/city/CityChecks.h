// The checks a city map passes before a day is played on it, each problem a line naming its item.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "patrol/city/CityMap.h"
#include "platform/nav/RecastNavMesh.h"

namespace precinct::model {
class CallConfig;
}

namespace precinct::patrol {

// How far from the roads a point may lie: the day snaps points to the mesh within this distance.
inline constexpr float PointSearchDistance = 1.0f;

// The station's spawn point and every mission and traffic point lie within PointSearchDistance of the mesh;
// every mission point is reached from the station (a complete path) and every traffic point from every other.
std::vector<std::string> FindCityProblems(const CityMap& map, const platform::nav::INavMesh& mesh);

// Every call's Point names a mission point of the map; one line per call that does not.
std::vector<std::string> FindMissingCallPoints(const CityMap& map, std::span<const model::CallConfig* const> calls);

// CityMapError listing the problems, one a line; nothing when there are none.
void ThrowIfProblems(const std::vector<std::string>& problems);

// A map with its navigation mesh, read, built and checked.
struct City {
    CityMap Map;
    std::unique_ptr<platform::nav::RecastNavMesh> NavMesh;
};

// CityMapError when the text does not read, the roads give no mesh or a check fails.
City LoadCity(std::string_view text);

}  // namespace precinct::patrol
