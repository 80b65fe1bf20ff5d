/*
 * Builds navigation meshes from small hand-made pieces of ground and checks the answers to
 * nearest-point and path queries, and which geometry the build refuses. The tests gather vertices
 * and triangles in a Ground, turn them into a mesh, then run a table of cases against it with
 * expected points worked out by hand from the rectangles' edges. Expected positions carry
 * tolerances because the mesh edge is rounded to a grid.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/RecastNavMesh.h"

namespace precinct::platform::nav {
namespace {

using ::testing::HasSubstr;

float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
}

// Flat rectangles of ground, each at its own height.
struct Ground {
    // Triangles index into one shared vertex list, so every piece must offset its indices by the
    // vertices already present.
    WalkableGeometry geometry;
    Ground& Rect(float x0, float z0, float x1, float z1, float y = 0) {
        // Taken before the insert, so the four new corners are base to base + 3. A second
        // rectangle starts at 4, and its first triangle is 4, 5, 6.
        const int base = static_cast<int>(geometry.Vertices.size());
        geometry.Vertices.insert(geometry.Vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
        geometry.Triangles.push_back({base, base + 1, base + 2});
        geometry.Triangles.push_back({base, base + 3, base + 2});  // the other winding: both count
        return *this;
    }
    std::unique_ptr<RecastNavMesh> Build() const { return RecastNavMesh::Build(geometry); }
};

// With the default agent radius of 0.4, a rectangle's walkable part is 0.4 inside its edges.
TEST(RecastNavMesh, NearestPointIsTheTrueNearestWithinTheDistanceInEveryDirection) {
    // The walkable part runs over z 0.4 to 3.6 at height 0, or at height 3 for the raised copy,
    // which shows that height is not assumed to be zero.
    const auto low = Ground().Rect(0, 0, 10, 4).Build();
    const auto raised = Ground().Rect(0, 0, 10, 4, 3).Build();
    struct Case {
        const char* what;
        // A reference, so the meshes above must outlive the table.
        const RecastNavMesh& mesh;
        Vec3 point;
        float distance;
        std::optional<Vec3> expected;
    };
    // The diagonal point is 0.8 up and 0.8 beyond the edge at z 3.6. Each offset is under 1, but
    // the distance is about 1.13, so a radius of 1 finds nothing and a radius of 2 finds the edge.
    const Case cases[] = {
        {"on the ground", *low, {5, 0, 2}, 1, Vec3{5, 0, 2}},
        {"above it", *low, {5, 0.6f, 2}, 1, Vec3{5, 0, 2}},
        {"too far above it", *low, {5, 1.2f, 2}, 1, std::nullopt},
        {"beside its edge", *low, {5, 0, 4.2f}, 1, Vec3{5, 0, 3.6f}},
        {"too far beside it", *low, {5, 0, 5}, 1, std::nullopt},
        // Inside the search box on every axis, but farther than the distance.
        {"diagonally off", *low, {5, 0.8f, 4.4f}, 1, std::nullopt},
        {"a wider search", *low, {5, 0.8f, 4.4f}, 2, Vec3{5, 0, 3.6f}},
        {"raised ground", *raised, {5, 3.5f, 2}, 1, Vec3{5, 3, 2}},
        {"under raised ground", *raised, {5, 0, 2}, 1, std::nullopt},
        {"not a point", *low, {std::numeric_limits<float>::quiet_NaN(), 0, 2}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto nearest = c.mesh.NearestPoint(c.point, c.distance);
        // Must stop the test on a mismatch, because the code below dereferences both optionals
        // once nearest is known to hold a value.
        ASSERT_EQ(nearest.has_value(), c.expected.has_value());
        if (!nearest) continue;
        // The edge of the walkable part lies on the cell grid, a cell either way.
        EXPECT_LT(Distance(*nearest, *c.expected), 0.25f);
        // The rounding allowed for above does not loosen the limit: a point outside the asked
        // distance is never a valid answer.
        EXPECT_LE(Distance(*nearest, c.point), c.distance);
    }
}

TEST(RecastNavMesh, PathsAreCompletePartialOrNone) {
    // An L of road, and an island beside it that no road reaches.
    const auto mesh = Ground().Rect(0, 0, 20, 3).Rect(17, 0, 20, 20).Rect(24, 0, 30, 3).Build();
    const auto raised = Ground().Rect(0, 0, 20, 3, 5).Rect(17, 0, 20, 20, 5).Build();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        const RecastNavMesh& mesh;
        Vec3 from, to;
        PathStatus status;
        Vec3 last;  // about the path's last corner
        // Only the island case widens this. With 2.2 around z 2.5 it accepts an end at about z 0.3
        // to 4.7 on the facing edge, but not one near the start or far up the other arm.
        float tolerance = 0.01f;
    };
    // The point at x 22 lies 2.4 from both the road's walkable edge (19.6) and the island's
    // (24.4), and the start at height 2 is 2 above the ground. Neither may be snapped to the mesh.
    const Case cases[] = {
        {"round the corner", *mesh, {1, 0, 1.5f}, {18.5f, 0, 19}, PathStatus::Complete, {18.5f, 0, 19}},
        {"on raised ground", *raised, {1, 5, 1.5f}, {18.5f, 5, 19}, PathStatus::Complete, {18.5f, 5, 19}},
        // Ends on the road's edge facing the island (x 19.6, z 0.4 to 19.6).
        {"to the island", *mesh, {1, 0, 1.5f}, {27, 0, 1.5f}, PathStatus::Partial, {19.6f, 0, 2.5f}, 2.2f},
        {"to a point off the mesh", *mesh, {1, 0, 1.5f}, {22, 0, 1.5f}, PathStatus::None, {}},
        {"from a point off the mesh", *mesh, {1, 2, 1.5f}, {5, 0, 1.5f}, PathStatus::None, {}},
        {"from no point", *mesh, {nan, 0, 1.5f}, {5, 0, 1.5f}, PathStatus::None, {}},
    };
    // One path object serves every case, so a query that finds nothing must also clear the corners
    // left by the query before it.
    NavPath path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.mesh.FindPath(c.from, c.to, path);
        EXPECT_EQ(path.Status, c.status);
        if (c.status == PathStatus::None) {
            EXPECT_TRUE(path.Corners.empty());
            continue;
        }
        // Even a partial path has a start and an end, and front and back are read next.
        ASSERT_GE(path.Corners.size(), 2u);
        EXPECT_LT(Distance(path.Corners.front(), c.from), 0.01f);
        EXPECT_LT(Distance(path.Corners.back(), c.last), c.tolerance);
        // Checks that no corner was placed in the unwalkable margin or off the road.
        for (Vec3 corner : path.Corners) EXPECT_TRUE(c.mesh.NearestPoint(corner, 0.05f)) << corner.X << " " << corner.Z;
    }
    // The L turns: the straight line from start to end leaves the road.
    mesh->FindPath({1, 0, 1.5f}, {18.5f, 0, 19}, path);
    // Start, end and at least one turn near (17.4, 2.6), the inner corner of the L moved in by the
    // agent radius.
    EXPECT_GE(path.Corners.size(), 3u);
}

TEST(RecastNavMesh, ALongZigzagPathIsReturnedWhole) {
    // 100 legs of a road 2 wide, each climbing 6 across while moving 3 along: every turn is a corner.
    Ground ground;
    constexpr int Legs = 100;
    // Even nodes lie at z 0 and odd ones at z 6, three apart in x: (0, 0), (3, 6), (6, 0) and so
    // on.
    auto node = [](int i) { return Vec3{3.0f * static_cast<float>(i), 0, i % 2 == 0 ? 0.0f : 6.0f}; };
    for (int i = 0; i < Legs; ++i) {
        const Vec3 a = node(i), b = node(i + 1);
        const Vec3 along = b - a;
        const float length = std::sqrt(along.X * along.X + along.Z * along.Z);
        // A unit vector at right angles to the leg, so adding and subtracting it gives a strip 2
        // wide. For the first leg, along is (3, 6) and side is about (-0.89, 0.45).
        const Vec3 side{-along.Z / length, 0, along.X / length};
        const int base = static_cast<int>(ground.geometry.Vertices.size());
        ground.geometry.Vertices.insert(ground.geometry.Vertices.end(), {a + side, a - side, b - side, b + side});
        ground.geometry.Triangles.push_back({base, base + 1, base + 2});
        ground.geometry.Triangles.push_back({base, base + 2, base + 3});
        // A square at each node joins the strips where they meet at an angle.
        ground.Rect(a.X - 1, a.Z - 1, a.X + 1, a.Z + 1);
    }
    // The loop only puts squares at the start of each leg, so the last node gets its own.
    ground.Rect(node(Legs).X - 1, node(Legs).Z - 1, node(Legs).X + 1, node(Legs).Z + 1);
    const auto mesh = ground.Build();

    NavPath path;
    mesh->FindPath(node(0), node(Legs), path);
    EXPECT_EQ(path.Status, PathStatus::Complete);
    // 100 legs have 99 turns between them, which with both ends makes about 101 corners. A path
    // cut off at 64 corners fails here.
    EXPECT_GT(path.Corners.size(), 64u + 30u);
    ASSERT_FALSE(path.Corners.empty());
    EXPECT_LT(Distance(path.Corners.back(), node(Legs)), 0.01f);
}

TEST(RecastNavMesh, GeometryThatGivesNoMeshIsRefused) {
    struct Case {
        const char* what;
        WalkableGeometry geometry;
        const char* message;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Each case isolates one cause. The wall stands upright in the x-y plane. The sliver is flat,
    // but its inscribed circle has a radius of about 0.24, less than the agent's 0.4, so nothing
    // remains after shrinking. The last one has little ground but spans 5001 in x.
    const Case cases[] = {
        {"nothing", {}, "no walkable triangles"},
        {"a bad index", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 3}}}, "names a vertex that does not exist"},
        {"an infinite vertex", {{{0, 0, 0}, {inf, 0, 0}, {0, 0, 1}}, {{0, 1, 2}}}, "not a finite point"},
        {"a wall", {{{0, 0, 0}, {5, 0, 0}, {0, 5, 0}}, {{0, 1, 2}}}, "no walkable ground"},
        {"a sliver", {{{0, 0, 0}, {5, 0, 0}, {0, 0, 0.5f}}, {{0, 1, 2}}}, "no walkable ground"},
        {"too wide", Ground().Rect(0, 0, 1, 1).Rect(5000, 0, 5001, 1).geometry, "more than 4096"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT([&] { RecastNavMesh::Build(c.geometry); },
                    ::testing::ThrowsMessage<NavBuildError>(HasSubstr(c.message)));
    }
}

}  // namespace
}  // namespace precinct::platform::nav
