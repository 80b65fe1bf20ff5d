// The station's camera rig: the player pans it by dragging one finger, zooms it by pinching or with the
// wheel, and it glides by itself to a room when the room window opens, until the focus is cleared.
//
// The station is a cross-section seen from the front: the camera looks along +Z at the plane z = 0,
// so the pan area bounds the rig's world x and y, and a drag moves the rig so that the point of that
// plane under the finger stays under the finger. While a glide runs, taps do not reach the rooms (the
// scene's touch handlers cast against no layer).
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "framework/canvas/Camera.h"
#include "framework/input/TouchHandlers.h"
#include "framework/input/ZoomHandlers.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace precinct::station {

// The tuning values, on the main camera's object.
class CameraSettings final : public platform::Component {
public:
    float FollowDeltaPercentPerFrame = 0.5f;  // share of the remaining offset covered in one glide frame
    float FollowMaxSpeed = 5;                 // longest glide step in one frame, world units
    float FocusTriggerDeltaThreshold = 0.1f;  // a glide stops moving this close to its point
    float FocusZoomSpeed = 1;                 // largest change of the zoom value in one zoom step
    float MinZoom = 6;
    float MaxZoom = 20;
    float DefaultZoom = 15;
    float ZoomSpeed = 5;          // zoom-value change per unit of zoom delta
    float DragThresholdSqr = 50;  // squared screen pixels a finger travels before a drag pans
};

// Markers: each one's position widens the pan area; a focus point is also a glide target, named by its
// object's name (a room's id).
class CameraBorder final : public platform::Component {};
class CameraFocusPoint final : public platform::Component {};

class CameraController final : public platform::Component {
public:
    // The world x and y the rig may take. Empty until widened: Left and Bottom the largest float.
    struct CameraMovingArea {
        float Left = std::numeric_limits<float>::max();
        float Bottom = std::numeric_limits<float>::max();
        float Right = -std::numeric_limits<float>::max();
        float Top = -std::numeric_limits<float>::max();
        bool Empty() const { return Left > Right || Bottom > Top; }
    };
    // The current pointer position in screen pixels (y up); none while no pointer is down.
    using PointerSource = std::function<std::optional<platform::Vec2>()>;

    // The camera root is the object moved; the main camera hangs below it.
    CameraController(platform::Node& cameraRoot, PointerSource pointer, platform::ILog& log)
        : _cameraRoot(cameraRoot), _pointer(std::move(pointer)), _log(log) {}

    void FocusOn(const std::string& targetName, float targetZoom);
    void ClearCameraFocus();

    void BeginDragHandler();
    void DragHandler();
    void ZoomHandler(float delta);

    bool IsFocusing() const { return _isFocusing; }
    float TargetZoom() const { return _targetZoom; }
    const CameraMovingArea& Area() const { return _area; }
    platform::Node& CameraRoot() const;

protected:
    void Awake() override;
    void Start() override;
    void Update(float delta) override;
    void OnDestroy() override;

private:
    void Prepare();
    void UpdateBorder();
    void UpdateFocusPoints();
    void ExpandCameraBorder(platform::Vec3 position);
    void ProcessZoom(float target);
    void Drag(platform::Vec2 delta);
    platform::Vec2 GetPlaneDelta(platform::Vec2 screen, platform::Vec2 oldScreen) const;
    void SetTapsEnabled(bool enabled);

    platform::NodeRef _cameraRoot;
    PointerSource _pointer;
    platform::ILog& _log;
    std::map<std::string, platform::NodeRef> _focusPoints;
    CameraMovingArea _area;
    bool _prepared = false;
    bool _isFocusing = false;
    bool _isInteractable = false;
    bool _isAbleToZoom = false;
    bool _isDragThresholdDone = false;
    platform::Vec2 _oldPosition;
    float _targetZoom = 15;
    platform::NodeRef _target;
    platform::ComponentRef<framework::Camera> _camera;
    platform::ComponentRef<CameraSettings> _settings;
    platform::ComponentRef<framework::TouchHandlers> _touch;
    platform::ComponentRef<framework::ZoomHandlers> _zoom;
    platform::Subscription _beginDrag, _drag, _zoomEvent;
};

}  // namespace precinct::station
