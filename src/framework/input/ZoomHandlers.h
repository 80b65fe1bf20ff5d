// Zoom input: the source of zoom deltas polled once per frame (a two-finger pinch, or the mouse wheel)
// and the scene component that polls it and passes its deltas on to scene code.
//
// Delta convention: positive when the fingers move together (or the wheel value is positive), negative
// when they spread apart; inches for the pinch, raw wheel units for the wheel. A camera that adds the
// delta to its size widens its view on a positive delta.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/Signal.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace precinct::framework {

// The density assumed for a screen that reports none.
inline constexpr float DefaultScreenDpi = 264;

class IZoomHandler {
public:
    virtual ~IZoomHandler() = default;
    // Raised by ProcessZoom with each delta.
    virtual platform::Signal<float>& OnZoomEvent() = 0;
    // A zoom gesture was seen by the last poll.
    virtual bool IsZoomProcess() const = 0;
    // Polls the input once.
    virtual void ProcessZoom() = 0;
};

class ZoomHandlerBase : public IZoomHandler {
public:
    platform::Signal<float>& OnZoomEvent() override { return _onZoomEvent; }
    bool IsZoomProcess() const override { return _isZoomProcess; }

protected:
    void SetZoomProcess(bool value) { _isZoomProcess = value; }
    void Raise(float delta) {
        if (!_onZoomEvent.Empty()) _onZoomEvent.Raise(delta);
    }

private:
    platform::Signal<float> _onZoomEvent;
    bool _isZoomProcess = false;
};

// Exactly two pointers held down make a pinch: every frame it raises the change of their distance since
// the previous frame, in inches (0 when they hold still); one or three pointers are no zoom.
class MultiTouchZoomHandler final : public ZoomHandlerBase {
public:
    MultiTouchZoomHandler(const platform::EventSystem& input, const platform::IScreen& screen)
        : _input(input), _screen(screen) {}
    void ProcessZoom() override;

private:
    const platform::EventSystem& _input;
    const platform::IScreen& _screen;
    float _defaultDpi = DefaultScreenDpi;
};

// The wheel of this frame: a value other than 0 is raised as it is.
class DesktopZoomHandler final : public ZoomHandlerBase {
public:
    explicit DesktopZoomHandler(const platform::EventSystem& input) : _input(input) {}
    void ProcessZoom() override;

private:
    const platform::EventSystem& _input;
};

// Polls the application's zoom handler every frame and re-raises its deltas as OnZoomEvent, from its
// start until it is destroyed.
class ZoomHandlers final : public platform::Component {
public:
    explicit ZoomHandlers(IZoomHandler& zoomHandler) : _zoomHandler(zoomHandler) {}

    platform::SceneEvent<float> OnZoomEvent{*this};

protected:
    void Start() override;
    void Update(float) override { _zoomHandler.ProcessZoom(); }
    void OnDestroy() override { _relay.Release(); }

private:
    IZoomHandler& _zoomHandler;
    platform::Subscription _relay;
};

}  // namespace precinct::framework
