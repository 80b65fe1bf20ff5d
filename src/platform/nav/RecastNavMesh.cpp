/*
 * Turns walkable triangles into one Detour mesh and answers nearest-point and path queries on it.
 * Build checks the input, runs Recast's steps in a fixed order (voxels, filtered spans, eroded
 * area, regions, contours, polygons), packs the result for Detour and prepares the query object.
 * Each step reads what the step before it left, so the order cannot change. NearestPoint and
 * FindPath both snap their input through Detour::Nearest, and FindPath then works in buffers that
 * Build sized to the mesh.
 */
#include "platform/nav/RecastNavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace precinct::platform::nav {
namespace {

// Detour's node pool addresses nodes with 16 bits and its vertex indices are 16 bits.
constexpr int MaxPolygons = 0xfffe;
constexpr int MaxVertices = 0xfffe;
constexpr unsigned short WalkableFlag = 1;

// Recast and Detour objects must go back through their own free functions, not delete. With the
// function as a template argument the deleter has no state to carry.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

[[noreturn]] void Fail(const std::string& why) { throw NavBuildError("navigation mesh: " + why); }

// Callers put the allocation test and the library call in one condition, so a null object stops
// there and is reported as the same failed step.
void Require(bool ok, const char* step) {
    if (!ok) Fail(std::string(step) + " failed");
}

bool Finite(Vec3 p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

float DistanceSquared(const float* a, const float* b) { return dtVdistSqr(a, b); }

}  // namespace

// The mesh, the query object and the scratch buffers that FindPath overwrites on each call.
struct RecastNavMesh::Detour {
    std::unique_ptr<dtNavMesh, Deleter<dtNavMesh, dtFreeNavMesh>> Mesh;
    // Holds a plain pointer to Mesh. Members are destroyed in reverse order, so it must stay
    // declared after Mesh to go first.
    std::unique_ptr<dtNavMeshQuery, Deleter<dtNavMeshQuery, dtFreeNavMeshQuery>> Query;
    dtQueryFilter Filter;  // every area and flag
    int PolygonCount = 0;
    // Sized to the mesh once: a path visits each polygon at most once, and its straight path has at most one
    // corner per polygon edge it crosses, plus its two ends. Reused by every query.
    mutable std::vector<dtPolyRef> Polygons;
    mutable std::vector<float> Corners;

    // Detour searches a box, whose corners lie farther away than `distance`, so the true distance
    // is tested afterwards. With distance 1, a hit offset by (0.8, 0.8, 0.8) is inside the box,
    // but its squared distance 1.92 is over 1 and it is refused. Finding nothing is a success with
    // ref 0 for Detour, hence the separate test. Use `ref` and `nearest` only when this returns
    // true.
    bool Nearest(const float* point, float distance, dtPolyRef& ref, float* nearest) const {
        const float extents[3] = {distance, distance, distance};
        ref = 0;
        if (dtStatusFailed(Query->findNearestPoly(point, extents, &Filter, &ref, nearest)) || ref == 0) return false;
        return DistanceSquared(point, nearest) <= distance * distance;
    }
};

RecastNavMesh::RecastNavMesh(std::unique_ptr<Detour> detour) : _detour(std::move(detour)) {}
// Defined here because the header only declares Detour, and unique_ptr needs the complete type to
// delete it.
RecastNavMesh::~RecastNavMesh() = default;

int RecastNavMesh::PolygonCount() const { return _detour->PolygonCount; }

std::unique_ptr<RecastNavMesh> RecastNavMesh::Build(const WalkableGeometry& geometry,
                                                    const NavBuildSettings& settings) {
    if (geometry.Triangles.empty()) Fail("there are no walkable triangles");
    // The negated comparisons also refuse NaN, which would pass a plain `CellSize <= 0` test.
    if (!(settings.CellSize > 0) || !(settings.CellHeight > 0) || !(settings.AgentRadius >= 0) ||
        !(settings.AgentHeight > 0) || !(settings.MaxClimb >= 0))
        Fail("the build settings are out of range");
    const int vertexCount = static_cast<int>(geometry.Vertices.size());
    std::vector<float> vertices;
    vertices.reserve(geometry.Vertices.size() * 3);
    for (const Vec3& v : geometry.Vertices) {
        // The bounds below are taken over all vertices, even those no triangle uses, so one bad
        // coordinate would spoil the whole grid.
        if (!Finite(v)) Fail("a vertex is not a finite point");
        vertices.insert(vertices.end(), {v.X, v.Y, v.Z});
    }
    std::vector<int> triangles;
    triangles.reserve(geometry.Triangles.size() * 3);
    for (auto [a, b, c] : geometry.Triangles) {
        // Checked before the indices are used just below and handed to Recast as raw array
        // offsets.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
            Fail("a triangle names a vertex that does not exist");
        // Recast walks on triangles whose normal points up; the caller's winding is free.
        const Vec3 e0 = geometry.Vertices[static_cast<std::size_t>(b)] - geometry.Vertices[static_cast<std::size_t>(a)];
        const Vec3 e1 = geometry.Vertices[static_cast<std::size_t>(c)] - geometry.Vertices[static_cast<std::size_t>(a)];
        // The y part of e0 x e1. For a (0,0,0), b (1,0,0), c (0,0,1) it is 0*0 - 1*1 = -1, so the
        // triangle faces down and b and c are swapped.
        const float normalY = e0.Z * e1.X - e0.X * e1.Z;
        if (normalY < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    const int triangleCount = static_cast<int>(geometry.Triangles.size());

    rcConfig config{};
    config.cs = settings.CellSize;
    config.ch = settings.CellHeight;
    config.walkableSlopeAngle = settings.MaxSlopeDegrees;
    // Recast counts in whole cells. Height and radius round up and climb rounds down, so rounding
    // never lets an agent through where it does not fit. The default settings give 20 cells of
    // height, 5 of climb and 2 of radius.
    config.walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.MaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / config.cs));
    // 12 world units in cells: 60 at the default cell size.
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas are in cells, so they shrink with the cell size: at 0.2, 8 cells are 0.32
    // square units and 400 cells are 16.
    config.minRegionArea = 8;
    config.mergeRegionArea = 400;
    // Detour's own limit per polygon; packing the mesh fails with a larger value.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(vertices.data(), vertexCount, config.bmin, config.bmax);
    // Room above the ground for the agent, and a border cell around it so erosion sees the outer edges.
    config.bmax[1] += settings.AgentHeight;
    for (int axis : {0, 2}) {
        config.bmin[axis] -= config.cs;
        config.bmax[axis] += config.cs;
    }
    // Measured in double before rcCalcGridSize turns it into int, so a huge span is refused rather
    // than overflowing. Ground 100 units wide at cell size 0.2 grows to 100.4 with its border,
    // about 502 cells.
    const double across = (static_cast<double>(config.bmax[0]) - config.bmin[0]) / config.cs;
    const double down = (static_cast<double>(config.bmax[2]) - config.bmin[2]) / config.cs;
    if (!(across <= settings.MaxCellsAcross) || !(down <= settings.MaxCellsAcross))
        Fail("the walkable ground spans " + std::to_string(static_cast<long long>(std::max(across, down))) +
             " cells, more than " + std::to_string(settings.MaxCellsAcross));
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    Heightfield solid(rcAllocHeightfield());
    Require(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                         config.cs, config.ch),
            "creating the heightfield");
    // Zero means unwalkable. Marking only sets the triangles within the slope limit, so steeper
    // ones keep this zero.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    Require(rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                                 *solid, config.walkableClimb),
            "rasterizing the triangles");
    // The filters work on the spans in place. The first lets agents step over low obstacles, the
    // next takes out spans beside a drop deeper than the climb, and the last those without
    // headroom.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    Require(
        compact && rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact),
        "compacting the heightfield");
    // No later step reads the solid heightfield, so its memory is released before the next ones
    // allocate.
    solid.reset();
    if (config.walkableRadius > 0)
        Require(rcErodeWalkableArea(&context, config.walkableRadius, *compact), "keeping clear of the edges");
    // Must follow the erosion: regions grow from these distances, which have to describe the
    // ground already narrowed by the agent's radius.
    Require(rcBuildDistanceField(&context, *compact), "building the distance field");
    Require(rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea), "building regions");
    ContourSet contours(rcAllocContourSet());
    Require(
        contours && rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours),
        "tracing contours");
    PolyMesh polygons(rcAllocPolyMesh());
    Require(polygons && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons), "building polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    Require(detail && rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                            config.detailSampleMaxError, *detail),
            "building the detail mesh");
    // An empty polygon mesh is no failure for Recast, so it is caught here, before packing.
    if (polygons->npolys == 0) Fail("no walkable ground is left once paths keep clear of the edges");
    if (polygons->npolys > MaxPolygons || polygons->nverts > MaxVertices)
        Fail("the ground needs " + std::to_string(polygons->npolys) + " polygons, more than one mesh holds");
    // Detour's default filter passes only polygons with at least one flag set, so without this
    // every query would find nothing.
    for (int i = 0; i < polygons->npolys; ++i) polygons->flags[i] = WalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units again here, unlike the cell counts in `config`.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.MaxClimb;
    // Spans end at the top of their cell, a cell above the ground they stand for: lower the mesh by that cell,
    // so flat ground comes out at its own height.
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.bmin[1] -= config.ch;
    params.bmax[1] -= config.ch;
    // Polygon vertices are stored as cell offsets from bmin and move with it, but detail vertices
    // hold world heights and are lowered one by one.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= config.ch;
    params.cs = config.cs;
    params.ch = config.ch;
    // Lets nearest-polygon searches look through a tree of boxes instead of testing every polygon.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    Require(dtCreateNavMeshData(&params, &data, &dataSize), "packing the mesh");

    auto detour = std::make_unique<Detour>();
    detour->Mesh.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds. Until then it is still ours,
    // so the failure branch frees it.
    if (!detour->Mesh || dtStatusFailed(detour->Mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Fail("loading the mesh failed");
    }
    detour->PolygonCount = polygons->npolys;
    detour->Query.reset(dtAllocNavMeshQuery());
    // Enough search nodes for every polygon, so no search stops short of the whole mesh.
    Require(detour->Query && dtStatusSucceed(detour->Query->init(detour->Mesh.get(), detour->PolygonCount + 1)),
            "preparing queries");
    detour->Polygons.resize(static_cast<std::size_t>(detour->PolygonCount));
    // Three floats per corner: a mesh of 10 polygons gets room for 12 corners, 36 floats.
    detour->Corners.resize(static_cast<std::size_t>(detour->PolygonCount + 2) * 3);
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<RecastNavMesh>(new RecastNavMesh(std::move(detour)));
}

std::optional<Vec3> RecastNavMesh::NearestPoint(Vec3 position, float maxDistance) const {
    if (!Finite(position) || !std::isfinite(maxDistance) || maxDistance < 0) return std::nullopt;
    const float point[3] = {position.X, position.Y, position.Z};
    float nearest[3];
    dtPolyRef ref = 0;
    if (!_detour->Nearest(point, maxDistance, ref, nearest)) return std::nullopt;
    return Vec3{nearest[0], nearest[1], nearest[2]};
}

void RecastNavMesh::FindPath(Vec3 from, Vec3 to, NavPath& path) const {
    // Set before anything can fail, so every early return leaves None and no corners. Clearing
    // keeps the vector's storage for reuse.
    path.Status = PathStatus::None;
    path.Corners.clear();
    if (!Finite(from) || !Finite(to)) return;
    const Detour& d = *_detour;
    const float fromPoint[3] = {from.X, from.Y, from.Z};
    const float toPoint[3] = {to.X, to.Y, to.Z};
    float start[3], end[3];
    dtPolyRef startRef = 0, endRef = 0;
    // Both ends are moved onto the mesh, so the corners start at the snapped point, which may be
    // up to OnMeshDistance from `from`.
    if (!d.Nearest(fromPoint, OnMeshDistance, startRef, start) || !d.Nearest(toPoint, OnMeshDistance, endRef, end))
        return;

    int polygonCount = 0;
    dtStatus status = d.Query->findPath(startRef, endRef, start, end, &d.Filter, d.Polygons.data(), &polygonCount,
                                        static_cast<int>(d.Polygons.size()));
    if (dtStatusFailed(status) || polygonCount == 0) return;
    // When the end is out of reach Detour still succeeds, with a path to the polygon it found
    // closest to the end. The last polygon then differs from endRef.
    const bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || d.Polygons[static_cast<std::size_t>(polygonCount - 1)] != endRef;

    int cornerCount = 0;
    // Detour clamps `end` to the last polygon of the path, so a partial path ends on reachable
    // ground although the requested end is passed in.
    status = d.Query->findStraightPath(start, end, d.Polygons.data(), polygonCount, d.Corners.data(), nullptr, nullptr,
                                       &cornerCount, static_cast<int>(d.Corners.size() / 3));
    // A full buffer would mean a path cut off before its end, so it counts as no path.
    if (dtStatusFailed(status) || cornerCount == 0 || dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return;

    path.Corners.resize(static_cast<std::size_t>(cornerCount));
    for (std::size_t i = 0; i < path.Corners.size(); ++i)
        path.Corners[i] = {d.Corners[i * 3], d.Corners[i * 3 + 1], d.Corners[i * 3 + 2]};
    path.Status = partial ? PathStatus::Partial : PathStatus::Complete;
}

}  // namespace precinct::platform::nav
