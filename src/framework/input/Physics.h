// What a tap ray can hit: box colliders on scene objects, each on one of 32 collision layers, and the
// ray cast over the loaded scenes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "framework/canvas/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Transform.h"

namespace precinct::framework {

// A box in its node's local space (Center and Size), turned, scaled and moved with the node.
class BoxCollider final : public platform::Component {
public:
    static constexpr int LayerCount = 32;

    platform::Vec3 Center() const { return _center; }
    void SetCenter(platform::Vec3 c) { _center = c; }
    platform::Vec3 Size() const { return _size; }
    void SetSize(platform::Vec3 s) { _size = s; }
    int Layer() const { return _layer; }
    // Throws std::invalid_argument outside 0..31.
    void SetLayer(int layer);

    // The distance along the ray to the box's near face, when the ray crosses the box within maxDistance.
    std::optional<float> Intersect(const Ray& ray, float maxDistance) const;

private:
    platform::Vec3 _center;
    platform::Vec3 _size{1, 1, 1};
    int _layer = 0;
};

struct RaycastHit {
    BoxCollider* Collider = nullptr;  // valid during the frame of the cast
    float Distance = 0;
    platform::Vec3 Point;
};

inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

// Casts the ray (along +Z, as the cameras give it) against the active, enabled colliders of the loaded
// scenes on the layers of layerMask, and fills hits with the nearest ones, nearest first (equal
// distances in scene order: the persistent scene, then the loaded ones; parents before children).
// Returns how many it wrote.
std::size_t Raycast(const platform::SceneWorld& world, const Ray& ray, std::span<RaycastHit> hits,
                    std::uint32_t layerMask = AllLayers, float maxDistance = std::numeric_limits<float>::max());

}  // namespace precinct::framework
