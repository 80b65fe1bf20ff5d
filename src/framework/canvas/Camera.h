// Cameras of the scenes: an orthographic view looking down the map (along +Z), with the conversions
// between screen pixels and world points, and the holder of the camera that renders the UI.
#pragma once

#include <optional>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"

namespace precinct::framework {

struct Ray {
    platform::Vec3 Origin;
    platform::Vec3 Direction;  // unit length
    platform::Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

// The view covers the whole screen: its centre is the node's world position, it turns with the node's
// world rotation, and OrthographicSize is half the height it shows, in world units. Screen points are
// pixels from the bottom-left corner, y up. Every conversion is empty while the screen has no area or
// the size is not positive.
class Camera final : public platform::Component {
public:
    explicit Camera(const platform::IScreen& screen) : _screen(screen) {}

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // The scene's main camera (what scene objects are projected through when nothing else is said).
    bool IsMain() const { return _isMain; }
    void SetMain(bool main) { _isMain = main; }

    // The point on the camera's plane (its own z) under the screen point.
    std::optional<platform::Vec3> ScreenToWorldPoint(platform::Vec2 screenPoint) const;
    // From that point into the scene, along +Z.
    std::optional<Ray> ScreenPointToRay(platform::Vec2 screenPoint) const;
    std::optional<platform::Vec2> WorldToScreenPoint(platform::Vec3 worldPoint) const;

private:
    // World units per screen pixel, when the view is usable.
    std::optional<float> UnitsPerPixel(const platform::ScreenInfo& screen) const;

    const platform::IScreen& _screen;
    float _orthographicSize = 5;
    bool _isMain = false;
};

// The first active, enabled main camera of the scene, or of the loaded scenes (in load order, then the
// persistent scene). Null when there is none.
Camera* FindMainCamera(const platform::Scene& scene);
Camera* FindMainCamera(const platform::SceneWorld& world);

// Sits on the UI manager's object and names the camera that renders the UI. Code that holds one
// treats a missing holder, or a holder without a live camera, as no UI camera.
class UiCamera final : public platform::Component {
public:
    Camera* GetCamera() const { return _camera.Get(); }
    void SetCamera(Camera* camera) { _camera = camera; }

private:
    platform::ComponentRef<Camera> _camera;
};

}  // namespace precinct::framework
