// The walkable ground of a city map: each road a quad of its width, each node a polygon covering the joint
// of its roads, all at y = 0.
#pragma once

#include "patrol/city/CityMap.h"
#include "platform/nav/RecastNavMesh.h"

namespace precinct::patrol {

// Corners of the polygon laid over each node; its inner circle has the radius of half the widest road there.
inline constexpr int JointCorners = 16;

// The map must have been read by ReadCityMap (every edge names two different nodes).
platform::nav::WalkableGeometry RoadGeometry(const CityMap& map);

}  // namespace precinct::patrol
