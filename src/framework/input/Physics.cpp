/*
 * Tests a ray against the boxes of the scenes by walking the node trees, without a spatial index.
 * CastUnder filters by activity and layer, Intersect does the geometry, and HitBuffer sorts the
 * nearest hits into the caller's span. Results are not cached, so a cast sees the nodes as they
 * stand at that moment.
 */
#include "framework/input/Physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/scene/Node.h"

namespace precinct::framework {

using platform::Node;
using platform::Vec3;

void BoxCollider::SetLayer(int layer) {
    // CastUnder shifts 1u by the layer, and a shift by a negative count or by 32 and more is
    // undefined, so the range is enforced before the value is stored.
    if (layer < 0 || layer >= LayerCount)
        throw std::invalid_argument("a collision layer is 0..31, not " + std::to_string(layer));
    _layer = layer;
}

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    const Node& node = GetNode();
    Vec3 scale = node.WorldScale();
    // A zero scale would be a divisor below, and the distance formula divides by the Z direction,
    // so both are ruled out first.
    if (scale.X == 0 || scale.Y == 0 || ray.Direction.Z <= 0) return std::nullopt;
    Vec3 position = node.WorldPosition();
    // The ray's trace on the map, in the box's local plane.
    float radians = -node.WorldRotation() * std::numbers::pi_v<float> / 180.0f;
    // Turning by the negative angle brings the offset into the box's axes. For a node turned 90
    // degrees and an offset of (0, 2), c is 0 and s is -1, which gives (2, 0) before scaling.
    float c = std::cos(radians), s = std::sin(radians);
    float dx = ray.Origin.X - position.X, dy = ray.Origin.Y - position.Y;
    float localX = (dx * c - dy * s) / scale.X;
    float localY = (dx * s + dy * c) / scale.Y;
    if (std::abs(localX - _center.X) > std::abs(_size.X) / 2 || std::abs(localY - _center.Y) > std::abs(_size.Y) / 2)
        return std::nullopt;
    float centreZ = position.Z + _center.Z * scale.Z;
    float halfDepth = std::abs(_size.Z * scale.Z) / 2;
    float nearZ = centreZ - halfDepth, farZ = centreZ + halfDepth;
    if (farZ < ray.Origin.Z) return std::nullopt;  // behind the camera
    // An origin inside the box would give a negative distance, so it is clamped to 0.
    float distance = std::max(0.0f, (nearZ - ray.Origin.Z) / ray.Direction.Z);
    if (distance > maxDistance) return std::nullopt;
    return distance;
}

namespace {

struct HitBuffer {
    std::span<RaycastHit> Hits;
    std::size_t Count = 0;

    // Keeps the nearest hits in order; a later hit goes after the equally near ones.
    void Offer(const RaycastHit& hit) {
        if (Hits.empty()) return;
        // A full buffer refuses a hit that is no nearer than its last one, so ties keep the hit
        // found first.
        if (Count == Hits.size() && !(hit.Distance < Hits[Count - 1].Distance)) return;
        // When full, the last slot is overwritten: distances 1 and 3 with a new 2 become 1 and 2.
        std::size_t at = Count < Hits.size() ? Count : Count - 1;
        while (at > 0 && hit.Distance < Hits[at - 1].Distance) {
            Hits[at] = Hits[at - 1];
            --at;
        }
        Hits[at] = hit;
        if (Count < Hits.size()) ++Count;
    }
};

void CastUnder(Node& node, const Ray& ray, std::uint32_t mask, float maxDistance, HitBuffer& out) {
    if (!node.ActiveInHierarchy()) return;
    for (auto* collider : node.GetComponents<BoxCollider>()) {
        if (!collider->IsActiveAndEnabled() || !(mask & (1u << collider->Layer()))) continue;
        if (auto distance = collider->Intersect(ray, maxDistance))
            out.Offer({collider, *distance, ray.GetPoint(*distance)});
    }
    for (Node* child : node.Children()) CastUnder(*child, ray, mask, maxDistance, out);
}

}  // namespace

std::size_t Raycast(const platform::SceneWorld& world, const Ray& ray, std::span<RaycastHit> hits,
                    std::uint32_t layerMask, float maxDistance) {
    HitBuffer buffer{hits};
    for (auto* scene : world.AllScenes())
        for (Node* root : scene->Roots()) CastUnder(*root, ray, layerMask, maxDistance, buffer);
    return buffer.Count;
}

}  // namespace precinct::framework
