/*
 * Builds a triangle soup from the map in two passes. The first lays a quad along each edge and
 * records, for both end nodes, half the width of the widest road met so far; the second uses those
 * radii to lay a fan of triangles over each node. The pieces overlap at joints and share no
 * vertices.
 */
#include "patrol/city/RoadGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace precinct::patrol {

platform::nav::WalkableGeometry RoadGeometry(const CityMap& map) {
    platform::nav::WalkableGeometry ground;
    auto add = [&](platform::Vec3 v) {
        ground.Vertices.push_back(v);
        return static_cast<int>(ground.Vertices.size() - 1);
    };
    std::unordered_map<std::string, float> jointRadius;
    for (const RoadEdge& edge : map.Edges) {
        const RoadNode* from = map.FindNode(edge.From);
        const RoadNode* to = map.FindNode(edge.To);
        if (!from || !to) continue;
        const float dx = to->Position.X - from->Position.X;
        const float dz = to->Position.Z - from->Position.Z;
        const float length = std::hypot(dx, dz);
        if (!(length > 0)) continue;  // two nodes at one place: their joint covers it
        const float half = edge.Width / 2;
        // This is the road's direction turned a quarter turn and scaled to half the width. A road
        // from (0, 0) to (3, 4) with width 10 has length 5 and half 5, giving the side (-4, 0, 3).
        const platform::Vec3 side{-dz / length * half, 0, dx / length * half};
        const platform::Vec3 a{from->Position.X, 0, from->Position.Z};
        const platform::Vec3 b{to->Position.X, 0, to->Position.Z};
        const int base = add(a + side);
        add(a - side);
        add(b - side);
        add(b + side);
        ground.Triangles.push_back({base, base + 1, base + 2});
        ground.Triangles.push_back({base, base + 2, base + 3});
        for (const std::string* id : {&edge.From, &edge.To}) jointRadius[*id] = std::max(jointRadius[*id], half);
    }
    for (const RoadNode& node : map.Nodes) {
        auto it = jointRadius.find(node.Id);
        if (it == jointRadius.end()) continue;  // a node without roads is no ground
        const double step = 2 * std::numbers::pi / JointCorners;
        // The corners are pushed out so that the flat sides, not the corners, touch the circle.
        // With 16 corners and radius 5 they lie about 5.1 from the centre.
        const double outer = it->second / std::cos(step / 2);
        const int centre = add({node.Position.X, 0, node.Position.Z});
        for (int i = 0; i < JointCorners; ++i)
            add({node.Position.X + static_cast<float>(outer * std::cos(step * i)), 0,
                 node.Position.Z + static_cast<float>(outer * std::sin(step * i))});
        // The remainder closes the fan: at i = 15 the last corner, centre + 16, is joined to the
        // first, centre + 1.
        for (int i = 0; i < JointCorners; ++i)
            ground.Triangles.push_back({centre, centre + 1 + i, centre + 1 + (i + 1) % JointCorners});
    }
    return ground;
}

}  // namespace precinct::patrol
