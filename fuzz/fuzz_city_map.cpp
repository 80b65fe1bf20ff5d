// Fuzzes the city map reader, and for small maps it accepted, the road geometry, the navigation mesh built
// from it and the queries the load checks make.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "patrol/city/CityMapReader.h"
#include "patrol/city/RoadGeometry.h"
#include "platform/nav/RecastNavMesh.h"

namespace {

using namespace precinct;

// Larger maps read fine but take too long to build a mesh for on every input.
constexpr float MaxFuzzedExtent = 64;

bool Small(const patrol::CityMap& map) {
    float minX = map.Nodes.front().Position.X, maxX = minX;
    float minZ = map.Nodes.front().Position.Z, maxZ = minZ;
    for (const auto& node : map.Nodes) {
        minX = std::min(minX, node.Position.X);
        maxX = std::max(maxX, node.Position.X);
        minZ = std::min(minZ, node.Position.Z);
        maxZ = std::max(maxZ, node.Position.Z);
    }
    return maxX - minX <= MaxFuzzedExtent && maxZ - minZ <= MaxFuzzedExtent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    patrol::CityMap map;
    try {
        map = patrol::ReadCityMap(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const patrol::CityMapError&) {
        return 0;
    }
    // What the reader accepts, it accepts whole.
    if (map.Nodes.empty() || map.Edges.empty()) __builtin_trap();
    for (const auto& edge : map.Edges)
        if (!map.FindNode(edge.From) || !map.FindNode(edge.To) || !(edge.Width > 0)) __builtin_trap();
    const auto geometry = patrol::RoadGeometry(map);
    for (const auto& vertex : geometry.Vertices)
        if (!std::isfinite(vertex.X) || !std::isfinite(vertex.Z)) __builtin_trap();
    if (!Small(map)) return 0;
    std::unique_ptr<platform::nav::RecastNavMesh> mesh;
    try {
        mesh = platform::nav::RecastNavMesh::Build(geometry);
    } catch (const platform::nav::NavBuildError&) {
        return 0;
    }
    platform::nav::NavPath path;
    const auto spawn = mesh->NearestPoint(map.Station.SpawnPoint, 1.0f);
    for (const auto& point : map.MissionPoints) {
        const auto at = mesh->NearestPoint(point.Position, 1.0f);
        if (!spawn || !at) continue;
        mesh->FindPath(*spawn, *at, path);
        if (path.Status != platform::nav::PathStatus::None && path.Corners.empty()) __builtin_trap();
    }
    return 0;
}
