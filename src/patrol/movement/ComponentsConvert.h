// Conversions between scene vectors and quaternions and the position and rotation components, and the
// little vector algebra the movement systems need (lengths, look rotations, quaternion products).
#pragma once

#include <cmath>

#include "ecs/state/Components.h"
#include "platform/scene/Transform.h"

namespace precinct::patrol {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quaternion&) const = default;
};

namespace ComponentsConvertExtensions {

inline ecs::PositionComponent ToPosition(platform::Vec3 v) { return {.x = v.X, .y = v.Y, .z = v.Z}; }
inline ecs::PositionAddComponent ToPositionAdd(platform::Vec3 v) { return {.x = v.X, .y = v.Y, .z = v.Z}; }
inline platform::Vec3 ToVector3(const ecs::PositionComponent& p) { return {p.x, p.y, p.z}; }
inline platform::Vec3 ToVector3(const ecs::PositionAddComponent& p) { return {p.x, p.y, p.z}; }
inline ecs::RotationComponent ToRotation(Quaternion q) { return {.x = q.x, .y = q.y, .z = q.z, .w = q.w}; }
inline ecs::RotationNewComponent ToRotationNew(Quaternion q) { return {.x = q.x, .y = q.y, .z = q.z, .w = q.w}; }
inline ecs::RotationMulComponent ToRotationMul(Quaternion q) { return {.x = q.x, .y = q.y, .z = q.z, .w = q.w}; }
template <class TRotation>
Quaternion ToQuaternion(const TRotation& r) {
    return {r.x, r.y, r.z, r.w};
}

}  // namespace ComponentsConvertExtensions

inline float Length(platform::Vec3 v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }
inline float Distance(platform::Vec3 a, platform::Vec3 b) { return Length(a - b); }

// a x b: a applied after b.
inline Quaternion Multiply(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The rotation whose forward axis (+z) points along `forward` with +y as near `up` as it can be; the
// identity for a zero direction or one parallel to `up`.
Quaternion LookRotation(platform::Vec3 forward, platform::Vec3 up = {0, 1, 0});

}  // namespace precinct::patrol
