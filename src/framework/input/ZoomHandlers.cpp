/*
 * Each poll turns the current input into the gesture flag and, when there is a zoom, a raised
 * delta. ZoomHandlers subscribes to the handler's signal and passes the delta on to scene
 * listeners.
 */
#include "framework/input/ZoomHandlers.h"

#include <cmath>
#include <limits>

#include "platform/scene/JsonCodec.h"

namespace precinct::framework {

using platform::Vec2;

namespace {

float Length(Vec2 v) { return std::sqrt(v.SquaredLength()); }

}  // namespace

void MultiTouchZoomHandler::ProcessZoom() {
    auto touches = _input.PressedPointers();
    if (touches.size() != 2) {
        SetZoomProcess(false);
        return;
    }
    float reported = _screen.Info().Dpi;
    float dpi = reported > 0 ? reported : _defaultDpi;
    Vec2 p0 = touches[0].Position, p1 = touches[1].Position;
    Vec2 d0 = touches[0].FrameDelta, d1 = touches[1].FrameDelta;
    // Subtracting the frame deltas gives the previous positions. Fingers 264 pixels apart before
    // and 528 now, at 264 dpi, give (264 - 528) / 264 = -1, a spread of one inch.
    float previous = Length((p0 - d0) - (p1 - d1));
    float current = Length(p0 - p1);
    SetZoomProcess(true);
    Raise((previous - current) / dpi);
}

void DesktopZoomHandler::ProcessZoom() {
    float wheel = _input.WheelThisFrame().Y;
    // Only a wheel that moved counts (anything within a few of the smallest float steps of 0 is still).
    if (std::abs(wheel) <= std::numeric_limits<float>::denorm_min() * 8) {
        SetZoomProcess(false);
        return;
    }
    Raise(wheel);
    SetZoomProcess(true);
}

void ZoomHandlers::Start() {
    // The callback captures this, so the subscription is kept in _relay and released in OnDestroy.
    _relay = _zoomHandler.OnZoomEvent().Subscribe([this](float delta) {
        if (OnZoomEvent.ListenerCount() > 0) OnZoomEvent.Invoke(delta);
    });
}

}  // namespace precinct::framework
