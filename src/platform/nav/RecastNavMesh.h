// The navigation mesh of walkable ground: Recast builds it from triangles, Detour answers the queries.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/nav/NavMesh.h"

namespace precinct::platform::nav {

// The geometry cannot be made into a mesh (empty, degenerate, too large); the message says why.
class NavBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Triangles of walkable ground in a y-up world. Winding does not matter: every triangle counts from above.
struct WalkableGeometry {
    std::vector<Vec3> Vertices;
    std::vector<std::array<int, 3>> Triangles;  // indices into Vertices
};

struct NavBuildSettings {
    // World units across one cell: a road of width 2 is 10 cells wide, so its shape survives.
    float CellSize = 0.2f;
    float CellHeight = 0.1f;
    // Paths keep this far from the edges of the ground.
    float AgentRadius = 0.4f;
    float AgentHeight = 2.0f;
    float MaxClimb = 0.5f;
    float MaxSlopeDegrees = 45.0f;
    // Cells along either side of the ground's bounds; more is refused (the build's memory grows with the square).
    int MaxCellsAcross = 4096;
};

// Queries share one search buffer each: use a mesh from one thread at a time.
class RecastNavMesh final : public INavMesh {
public:
    // NavBuildError when the geometry gives no walkable polygon or does not fit one mesh.
    static std::unique_ptr<RecastNavMesh> Build(const WalkableGeometry& geometry,
                                                const NavBuildSettings& settings = {});
    ~RecastNavMesh() override;
    RecastNavMesh(const RecastNavMesh&) = delete;
    RecastNavMesh& operator=(const RecastNavMesh&) = delete;

    std::optional<Vec3> NearestPoint(Vec3 position, float maxDistance) const override;
    // A point counts as on the mesh when the mesh is within OnMeshDistance of it; other points give None.
    void FindPath(Vec3 from, Vec3 to, NavPath& path) const override;

    static constexpr float OnMeshDistance = 0.1f;
    int PolygonCount() const;

private:
    struct Detour;
    explicit RecastNavMesh(std::unique_ptr<Detour> detour);
    std::unique_ptr<Detour> _detour;
};

}  // namespace precinct::platform::nav
