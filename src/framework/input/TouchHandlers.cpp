/*
 * Pointer events first pass the pinch test, then feed either the drag axes or a scene tap. The
 * flag _dragged links them: a drag movement sets it, Update then leaves the axes alone, and
 * OnEndDrag clears it. A click is therefore recognised as the end of a drag only if it arrives
 * before OnEndDrag.
 */
#include "framework/input/TouchHandlers.h"

#include <cmath>

#include "platform/scene/JsonCodec.h"
#include "platform/scene/Node.h"

namespace precinct::framework {

using platform::PointerEventData;

ISceneTouchHandler* FindSceneTouchHandler(platform::Node& node) {
    // A disabled handler does not stop the search: the walk goes on to the node's other components
    // and then to its parent.
    for (platform::Node* n = &node; n; n = n->Parent())
        for (platform::Component* c : n->Components())
            if (auto* handler = dynamic_cast<ISceneTouchHandler*>(c); handler && c->IsActiveAndEnabled())
                return handler;
    return nullptr;
}

void TouchHandlers::Start() {
    if (_gameCamera.Get()) return;
    _gameCamera = FindMainCamera(GetNode().GetScene());
    _dragged = false;
}

void TouchHandlers::Update(float) {
    // Without a drag the axes fall back to 0 on each update, so a value set from outside lasts
    // only until then.
    if (!_dragged) _xAxis = _yAxis = 0;
}

void TouchHandlers::ProcessDragDelta(const PointerEventData& data) {
    _dragged = true;
    // Without elapsed time there is no speed to read the curve at: this movement leaves the axes alone.
    if (!(data.FrameTime > 0)) return;
    float reported = _screen.Info().Dpi;
    float dpi = reported > 0 ? reported : DefaultScreenDpi;
    float dx = data.Delta.X, dy = data.Delta.Y;
    float inchesX = dx / dpi, inchesY = dy / dpi;
    // At 264 dpi, 26.4 pixels in 0.1 s are 0.1 inch, a speed of 1. With a constant curve of 1 and
    // a gain of 400, x is 10560, and the axis is 5280 after a previous 0.
    float speed = std::sqrt(inchesX * inchesX + inchesY * inchesY) / data.FrameTime;
    float k = _sensitivityCurve.Evaluate(speed);
    float x = dx * k * _sensitivity.X;
    float y = dy * k * _sensitivity.Y;
    _xAxis = (x + _xPrev) / 2;
    _yAxis = (y + _yPrev) / 2;
    _xPrev = x;
    _yPrev = y;
}

void TouchHandlers::OnBeginDrag(PointerEventData& data) {
    if (_zoomHandler.IsZoomProcess()) return;
    ProcessDragDelta(data);
    OnBeginDragEvent.Invoke();
}

void TouchHandlers::OnDrag(PointerEventData& data) {
    if (_zoomHandler.IsZoomProcess()) return;
    ProcessDragDelta(data);
    OnDragEvent.Invoke();
}

void TouchHandlers::OnEndDrag(PointerEventData&) {
    // Cleared before the pinch test; otherwise a drag that ends during a pinch would leave the
    // flag set and block later clicks.
    _dragged = false;
    if (_zoomHandler.IsZoomProcess()) return;
    _xAxis = _yAxis = _xPrev = _yPrev = 0;
    OnEndDragEvent.Invoke();
}

void TouchHandlers::OnPointerClick(PointerEventData& data) {
    if (_dragged || _zoomHandler.IsZoomProcess()) return;
    SceneTap(data.Position);
    OnClickEvent.Invoke();
}

void TouchHandlers::SceneTap(platform::Vec2 screenPoint) {
    Camera* camera = _gameCamera.Get();
    if (!camera) return;
    auto ray = camera->ScreenPointToRay(screenPoint);
    if (!ray) return;
    std::size_t count = Raycast(GetNode().World(), *ray, _sceneRaycastsResult, _touchMask);
    // Hits come nearest first, so an object without a handler lets the tap through to the one
    // behind it.
    for (std::size_t i = 0; i < count; ++i) {
        BoxCollider* collider = _sceneRaycastsResult[i].Collider;
        if (ISceneTouchHandler* handler = FindSceneTouchHandler(collider->GetNode())) {
            handler->OnClick();
            return;
        }
    }
}

}  // namespace precinct::framework
