/*
 * Builds a look rotation by making three perpendicular unit axes from the forward and up
 * directions and turning the matrix they form into a quaternion. Directions too short or too
 * nearly parallel to give such axes yield the identity.
 */
#include "patrol/movement/ComponentsConvert.h"

namespace precinct::patrol {

namespace {

platform::Vec3 Cross(platform::Vec3 a, platform::Vec3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

}  // namespace

Quaternion LookRotation(platform::Vec3 forward, platform::Vec3 up) {
    const float length = Length(forward);
    if (length < 1e-6f) return {};
    const platform::Vec3 f = forward * (1.0f / length);
    // The order of the operands matters: up +y and forward +z must give right +x.
    platform::Vec3 r = Cross(up, f);
    const float rightLength = Length(r);
    if (rightLength < 1e-6f) return {};
    r = r * (1.0f / rightLength);
    const platform::Vec3 u = Cross(f, r);
    // The rotation matrix has the columns r, u, f.
    const float m00 = r.X, m01 = u.X, m02 = f.X;
    const float m10 = r.Y, m11 = u.Y, m12 = f.Y;
    const float m20 = r.Z, m21 = u.Z, m22 = f.Z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a component that is large enough, keeping s away from zero. For
    // forward (0, 0, -1) the trace is -1 and m11 is largest, so s is 4 and the result is (0, 1, 0,
    // 0), a half turn about y.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

}  // namespace precinct::patrol
