// Scene input: taps on scene objects and one-finger drags, received as pointer events by a UI node
// that covers the scene (a full-screen NullGraphics at the bottom of the scene's lowest canvas, so
// that every window above it takes its own pointer first).
#pragma once

#include <array>
#include <cstdint>

#include "framework/canvas/AnimationCurve.h"
#include "framework/canvas/Camera.h"
#include "framework/input/Physics.h"
#include "framework/input/ZoomHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneEvent.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Screen.h"

namespace precinct::framework {

// A tappable scene object.
class ISceneTouchHandler {
public:
    virtual ~ISceneTouchHandler() = default;
    virtual void OnClick() = 0;
};

// The ready-made tappable object: relays the tap to OnClickListener.
class OnClickTrigger final : public platform::Component, public ISceneTouchHandler {
public:
    platform::SceneEvent<> OnClickListener{*this};
    void OnClick() override { OnClickListener.Invoke(); }
};

// The nearest active, enabled ISceneTouchHandler on the node or its ancestors; null when none.
ISceneTouchHandler* FindSceneTouchHandler(platform::Node& node);

// Turns the pointer events of the scene into drag events with two smoothed axes, and clicks into a tap
// on the nearest tappable object under the pointer. While the zoom handler sees a pinch, drags and
// clicks are dropped; a click that ends a drag is dropped too.
//
// Drag axes: the pointer's movement in pixels times the sensitivity curve at its speed (inches per
// second) times the per-axis gain, averaged over the last two movements.
class TouchHandlers final : public platform::Component,
                            public platform::IBeginDragHandler,
                            public platform::IDragHandler,
                            public platform::IEndDragHandler,
                            public platform::IPointerDownHandler,
                            public platform::IPointerUpHandler,
                            public platform::IPointerClickHandler {
public:
    static constexpr std::size_t MaxHits = 30;

    TouchHandlers(IZoomHandler& zoomHandler, const platform::IScreen& screen)
        : _zoomHandler(zoomHandler), _screen(screen) {}

    platform::SceneEvent<> OnClickEvent{*this};
    platform::SceneEvent<> OnBeginDragEvent{*this};
    platform::SceneEvent<> OnEndDragEvent{*this};
    platform::SceneEvent<> OnDragEvent{*this};

    float XAxis() const { return _xAxis; }
    void SetXAxis(float v) { _xAxis = v; }
    float YAxis() const { return _yAxis; }
    void SetYAxis(float v) { _yAxis = v; }
    bool Dragged() const { return _dragged; }

    // Maps the pointer's speed in inches per second to a gain; a constant 1 until set.
    const AnimationCurve& SensitivityCurve() const { return _sensitivityCurve; }
    void SetSensitivityCurve(AnimationCurve curve) { _sensitivityCurve = std::move(curve); }
    platform::Vec2 Sensitivity() const { return _sensitivity; }
    void SetSensitivity(platform::Vec2 gain) { _sensitivity = gain; }
    // The camera taps are cast through; the scene's main camera when none is set at start.
    Camera* GameCamera() const { return _gameCamera.Get(); }
    void SetGameCamera(Camera* camera) { _gameCamera = camera; }
    std::uint32_t TouchMask() const { return _touchMask; }
    void SetTouchMask(std::uint32_t mask) { _touchMask = mask; }

    // Casts a ray through the screen point and calls OnClick on the tappable object of the nearest hit
    // that has one (on the object hit or its nearest ancestor).
    void SceneTap(platform::Vec2 screenPoint);

    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    void OnPointerDown(platform::PointerEventData&) override {}
    void OnPointerUp(platform::PointerEventData&) override {}
    void OnPointerClick(platform::PointerEventData& data) override;

protected:
    void Start() override;
    void Update(float) override;
    void OnDisable() override { _xAxis = _yAxis = 0; }

private:
    void ProcessDragDelta(const platform::PointerEventData& data);

    IZoomHandler& _zoomHandler;
    const platform::IScreen& _screen;
    AnimationCurve _sensitivityCurve = AnimationCurve::Constant(1);
    platform::Vec2 _sensitivity{400, 100};
    platform::ComponentRef<Camera> _gameCamera;
    std::uint32_t _touchMask = AllLayers;
    std::array<RaycastHit, MaxHits> _sceneRaycastsResult{};
    bool _dragged = false;
    float _xPrev = 0;
    float _yPrev = 0;
    float _xAxis = 0;
    float _yAxis = 0;
};

}  // namespace precinct::framework
