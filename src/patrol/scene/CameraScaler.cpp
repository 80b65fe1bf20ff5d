/*
 * Finds how far an orthographic camera must see to show a set of points without moving. TopDown
 * passes the downward rotation and the screen's aspect to FitOrthographicSize, which projects the
 * points onto the camera's plane, turns them into its frame and measures their extent. When that
 * gives no size, TopDown keeps the one from the city camera.
 */
#include "patrol/scene/CameraScaler.h"

#include <algorithm>
#include <cmath>

namespace precinct::patrol {
namespace {

float Dot(platform::Vec3 a, platform::Vec3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
platform::Vec3 Cross(platform::Vec3 a, platform::Vec3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

}  // namespace

CameraRotation CameraRotation::TopDown() {
    // A quarter turn about +x: forward (0, 0, 1) becomes down (0, -1, 0) and up (0, 1, 0) becomes +z.
    const float half = std::sqrt(0.5f);
    return {half, 0, 0, half};
}

platform::Vec3 CameraRotation::Rotate(platform::Vec3 v) const {
    // Dividing by the length lets a quaternion that has drifted from unit length still rotate
    // without scaling.
    const float length = std::sqrt(X * X + Y * Y + Z * Z + W * W);
    const platform::Vec3 axis{X / length, Y / length, Z / length};
    const float w = W / length;
    // v + 2w (u x v) + 2 u x (u x v), u the vector part of the unit quaternion.
    const platform::Vec3 t = Cross(axis, v) * 2.0f;
    return v + t * w + Cross(axis, t);
}

// The conjugate undoes the rotation; it is the exact inverse only at unit length, but Rotate
// normalises it anyway.
CameraRotation CameraRotation::Inverse() const { return {-X, -Y, -Z, W}; }

std::optional<float> CameraScaler::FitOrthographicSize(std::span<const platform::Vec3> includePoints,
                                                       platform::Vec3 cameraPosition, CameraRotation rotation,
                                                       float aspect) {
    // Written as a negation so that a NaN aspect is refused too.
    if (includePoints.empty() || !(aspect > 0)) return std::nullopt;
    const platform::Vec3 forward = rotation.Rotate({0, 0, 1});
    const CameraRotation inverse = rotation.Inverse();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (platform::Vec3 point : includePoints) {
        // Onto the camera's plane, then into the camera's frame.
        const platform::Vec3 onPlane = point - forward * Dot(point - cameraPosition, forward);
        const platform::Vec3 local = inverse.Rotate(onPlane - cameraPosition);
        minX = first ? local.X : std::min(minX, local.X);
        maxX = first ? local.X : std::max(maxX, local.X);
        minY = first ? local.Y : std::min(minY, local.Y);
        maxY = first ? local.Y : std::max(maxY, local.Y);
        first = false;
    }
    // The camera stays centred, so the farther side counts, not the span. With x from -30 to 10, y
    // from -5 to 12 and aspect 2, the result is max(12, 30 / 2) = 15.
    return std::max(std::max(std::fabs(minY), std::fabs(maxY)), std::max(std::fabs(minX), std::fabs(maxX)) / aspect);
}

platform::OrthographicCamera CameraScaler::TopDown(const CityCamera& camera, int width, int height) {
    platform::OrthographicCamera view{{camera.Position.X, camera.Position.Z}, camera.OrthographicSize};
    if (width <= 0 || height <= 0) return view;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (auto size = FitOrthographicSize(camera.IncludePoints, camera.Position, CameraRotation::TopDown(), aspect))
        view.OrthographicSize = *size;
    return view;
}

}  // namespace precinct::patrol
