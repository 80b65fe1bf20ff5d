// A navigation mesh over walkable ground in a y-up world: the point of the mesh nearest to a
// position, and paths between two points of the mesh as straight corners.
#pragma once

#include <optional>
#include <vector>

#include "platform/scene/Transform.h"

namespace precinct::platform::nav {

enum class PathStatus {
    Complete,  // the corners end at the requested end point
    Partial,   // the end cannot be reached; the corners end at the nearest reachable point
    None,      // no path at all (a point off the mesh, or a broken query)
};

struct NavPath {
    PathStatus Status = PathStatus::None;
    // Straight corners from the start point to the end (or the partial end), both included.
    std::vector<Vec3> Corners;
};

class INavMesh {
public:
    virtual ~INavMesh() = default;
    // The point of the mesh nearest to `position` within `maxDistance` (in every direction); none
    // when the mesh has no point that close.
    virtual std::optional<Vec3> NearestPoint(Vec3 position, float maxDistance) const = 0;
    // The path between two points on the mesh, written into `path` (its corner storage is reused,
    // so a caller that keeps one NavPath allocates only when a path is longer than any before).
    virtual void FindPath(Vec3 from, Vec3 to, NavPath& path) const = 0;
};

}  // namespace precinct::platform::nav
