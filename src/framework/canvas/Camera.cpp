/*
 * Converts points between screen pixels and world units, and finds the main camera. Both
 * directions share the scale from UnitsPerPixel and pivot on the node's world position at the
 * screen's centre: going to the world scales and then rotates, coming back rotates by the opposite
 * angle and then divides. An unusable screen or size gives an empty scale, which each conversion
 * passes on.
 */
#include "framework/canvas/Camera.h"

#include <cmath>
#include <numbers>

namespace precinct::framework {

using platform::Vec2;
using platform::Vec3;

namespace {

// Counter-clockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

Camera* MainCameraUnder(platform::Node& node) {
    for (auto* camera : node.GetComponentsInChildren<Camera>())
        if (camera->IsMain() && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

}  // namespace

std::optional<float> Camera::UnitsPerPixel(const platform::ScreenInfo& screen) const {
    // The negated comparisons also turn away NaN, which a plain <= 0 test would let through to the
    // division.
    if (!(screen.Width > 0) || !(screen.Height > 0) || !(_orthographicSize > 0)) return std::nullopt;
    // A size of 5 on a screen 1000 pixels high gives 0.01; the width plays no part, so one scale
    // serves both axes.
    return 2 * _orthographicSize / screen.Height;
}

std::optional<Vec3> Camera::ScreenToWorldPoint(Vec2 screenPoint) const {
    auto screen = _screen.Info();
    auto k = UnitsPerPixel(screen);
    if (!k) return std::nullopt;
    Vec2 fromCentre = (screenPoint - Vec2{screen.Width / 2, screen.Height / 2}) * *k;
    Vec2 offset = Rotate(fromCentre, GetNode().WorldRotation());
    Vec3 centre = GetNode().WorldPosition();
    return Vec3{centre.X + offset.X, centre.Y + offset.Y, centre.Z};
}

std::optional<Ray> Camera::ScreenPointToRay(Vec2 screenPoint) const {
    auto origin = ScreenToWorldPoint(screenPoint);
    if (!origin) return std::nullopt;
    return Ray{*origin, {0, 0, 1}};
}

std::optional<Vec2> Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    auto screen = _screen.Info();
    auto k = UnitsPerPixel(screen);
    if (!k) return std::nullopt;
    Vec3 centre = GetNode().WorldPosition();
    Vec2 offset = Rotate({worldPoint.X - centre.X, worldPoint.Y - centre.Y}, -GetNode().WorldRotation());
    return offset / *k + Vec2{screen.Width / 2, screen.Height / 2};
}

Camera* FindMainCamera(const platform::Scene& scene) {
    for (auto* root : scene.Roots())
        if (auto* camera = MainCameraUnder(*root)) return camera;
    return nullptr;
}

Camera* FindMainCamera(const platform::SceneWorld& world) {
    for (auto* scene : world.LoadedScenes())
        if (auto* camera = FindMainCamera(*scene)) return camera;
    // Persistent scenes come second, so a main camera in an ordinary loaded scene wins over
    // theirs.
    for (auto* scene : world.AllScenes())
        if (scene->IsPersistent())
            if (auto* camera = FindMainCamera(*scene)) return camera;
    return nullptr;
}

}  // namespace precinct::framework
