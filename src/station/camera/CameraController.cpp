/*
 * Moves the station's camera rig in answer to drags, zoom events and focus requests. Awake
 * connects the input events, and Prepare gathers the camera, its settings and the markers once,
 * from Start or from the first drag, zoom or focus before it. While _isFocusing is set, drags and
 * zoom events are dropped and Update glides the rig towards its target. Zooming and gliding share
 * _targetZoom, and ProcessZoom brings the camera's size towards it in limited steps.
 */
#include "station/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "framework/input/Physics.h"
#include "platform/log/Errors.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::station {

namespace {

// Takes the first match in root order, or null when the scene has none; Awake logs that case and
// carries on.
template <class T>
T* FindInScene(platform::Scene& scene) {
    for (platform::Node* root : scene.Roots()) {
        auto found = root->GetComponentsInChildren<T>(true);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindAllInScene(platform::Scene& scene) {
    std::vector<T*> found;
    for (platform::Node* root : scene.Roots())
        for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
    return found;
}

// Lands exactly on the target once it is within one step, so it cannot overshoot or swing around
// it: from 15 to 13.5 with a step of 1 it gives 14, then 13.5.
float MoveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

}  // namespace

platform::Node& CameraController::CameraRoot() const {
    platform::Node* root = _cameraRoot.Get();
    if (!root) throw platform::InvalidOperationError("The camera root is gone");
    return *root;
}

void CameraController::Awake() {
    platform::Scene& scene = GetNode().GetScene();
    if (auto* touch = FindInScene<framework::TouchHandlers>(scene)) {
        _touch = touch;
        _beginDrag = touch->OnBeginDragEvent.AddListener([this] { BeginDragHandler(); });
        _drag = touch->OnDragEvent.AddListener([this] { DragHandler(); });
        _isInteractable = true;
    } else {
        _log.Error("There is no TouchHandlers on the scene!");
        // This flag also gates ProcessZoom: without touch handlers the target zoom still changes,
        // but the camera's size does not.
        _isInteractable = false;
    }
    if (auto* zoom = FindInScene<framework::ZoomHandlers>(scene)) {
        _zoom = zoom;
        _zoomEvent = zoom->OnZoomEvent.AddListener([this](float delta) { ZoomHandler(delta); });
        _isAbleToZoom = true;
    } else {
        _log.Error("There is no ZoomHandler on the scene!");
        _isAbleToZoom = false;
    }
    _isFocusing = false;
}

void CameraController::Start() { Prepare(); }

// The main camera, its settings and the markers, gathered once: on the first frame, or earlier when a
// room is opened or the player drags or zooms before the rig has run (the frame its scene appears).
void CameraController::Prepare() {
    if (_prepared) return;
    _prepared = true;
    // Must run before UpdateFocusPoints: it resets the area, which the focus points then widen
    // further.
    UpdateBorder();
    framework::Camera* camera = framework::FindMainCamera(GetNode().GetScene());
    // Without a main camera the settings stay unset, and drags, zooms and glide steps then return
    // without moving anything.
    if (camera) {
        _camera = camera;
        auto* settings = camera->GetNode().GetComponent<CameraSettings>();
        if (!settings) throw platform::InvalidOperationError("Camera has no attached CameraSettings component");
        _settings = settings;
        _targetZoom = settings->DefaultZoom;
    }
    UpdateFocusPoints();
}

void CameraController::UpdateBorder() {
    _area = CameraMovingArea{};
    for (CameraBorder* border : FindAllInScene<CameraBorder>(GetNode().GetScene()))
        ExpandCameraBorder(border->GetNode().WorldPosition());
}

void CameraController::UpdateFocusPoints() {
    _focusPoints.clear();
    for (CameraFocusPoint* point : FindAllInScene<CameraFocusPoint>(GetNode().GetScene())) {
        // A second point of the same name is a mistake of the scene: the first one stays the target.
        if (!_focusPoints.emplace(point->GetNode().Name(), platform::NodeRef(point->GetNode())).second)
            _log.Warning("Focus Point " + point->GetNode().Name() + " is placed twice; the first one is used");
        // A point with a repeated name still widens the area; it is only left out as a glide
        // target.
        ExpandCameraBorder(point->GetNode().WorldPosition());
    }
}

// The area starts with its sides inverted, so the first point sets all four of them. Points at x =
// -4 and x = 9 give Left -4 and Right 9; a single point gives an area of zero size, which does not
// count as empty and pins the rig there.
void CameraController::ExpandCameraBorder(platform::Vec3 p) {
    _area.Left = std::min(_area.Left, p.X);
    _area.Bottom = std::min(_area.Bottom, p.Y);
    _area.Right = std::max(_area.Right, p.X);
    _area.Top = std::max(_area.Top, p.Y);
}

void CameraController::BeginDragHandler() {
    Prepare();
    if (_isFocusing || !_pointer) return;
    auto p = _pointer();
    if (!p) return;
    _oldPosition = *p;
    _isDragThresholdDone = false;
}

void CameraController::DragHandler() {
    Prepare();
    if (_isFocusing || !_pointer || !_settings) return;
    auto current = _pointer();
    if (!current) return;
    const platform::Vec2 p = *current;
    if (!_isDragThresholdDone) {
        const platform::Vec2 d = p - _oldPosition;
        // With the default of 50, a move of 5 by 5 pixels (exactly 50) is not enough, while 6 by 4
        // (52) is. The start then moves to the current point, so the distance spent on the
        // threshold does not make the rig jump.
        if (d.X * d.X + d.Y * d.Y > _settings->DragThresholdSqr) {
            _oldPosition = p;
            _isDragThresholdDone = true;
        }
        return;
    }
    // Both screen points are cast from where the camera is now. A plane point kept from the last
    // call would be out of date, because the rig has moved since.
    const platform::Vec2 delta = GetPlaneDelta(p, _oldPosition);
    _oldPosition = p;
    Drag(delta);
}

platform::Vec2 CameraController::GetPlaneDelta(platform::Vec2 screen, platform::Vec2 oldScreen) const {
    framework::Camera* camera = _camera.Get();
    if (!camera) return {};
    // The camera looks along +Z, so each ray meets the plane z = 0 unless the plane lies behind it.
    auto hit = [camera](platform::Vec2 point) -> std::optional<platform::Vec2> {
        auto ray = camera->ScreenPointToRay(point);
        // A ray almost parallel to the plane is dropped before the division below. Otherwise t is
        // the distance factor at which z reaches 0: from z = -10 with a direction z of 1, t is 10.
        if (!ray || std::fabs(ray->Direction.Z) < 1e-6f) return std::nullopt;
        const float t = -ray->Origin.Z / ray->Direction.Z;
        if (t < 0) return std::nullopt;
        const platform::Vec3 at = ray->GetPoint(t);
        return platform::Vec2{at.X, at.Y};
    };
    auto a = hit(screen);
    auto b = hit(oldScreen);
    // A miss on either point means no movement for this event, not a jump.
    if (!a || !b) return {};
    return *a - *b;
}

// The rig moves against the finger: a plane delta of 2 to the right takes it 2 to the left, until
// the area's edge stops it. Its z is left alone.
void CameraController::Drag(platform::Vec2 delta) {
    platform::Node& root = CameraRoot();
    platform::Vec3 next = root.WorldPosition();
    next.X -= delta.X;
    next.Y -= delta.Y;
    // An empty area (no markers) leaves the rig where it is rather than clamping against nonsense.
    if (!_area.Empty()) {
        next.X = std::clamp(next.X, _area.Left, _area.Right);
        next.Y = std::clamp(next.Y, _area.Bottom, _area.Top);
    } else {
        next = root.WorldPosition();
    }
    root.SetWorldPosition(next);
}

void CameraController::ZoomHandler(float delta) {
    Prepare();
    if (_isFocusing || !_settings) return;
    // The delta is added to the target, not to the current size, so quick events add up: at the
    // default speed of 5, a delta of 0.5 takes a target of 15 to 17.5.
    ProcessZoom(_targetZoom + _settings->ZoomSpeed * delta);
}

void CameraController::ProcessZoom(float target) {
    if (!_settings) return;
    // FocusOn stores its zoom unchecked, so this clamp is also what keeps a glide's zoom within
    // the limits.
    _targetZoom = std::clamp(target, _settings->MinZoom, _settings->MaxZoom);
    if (!_isInteractable) return;
    if (framework::Camera* camera = _camera.Get())
        camera->SetOrthographicSize(MoveTowards(camera->OrthographicSize(), _targetZoom, _settings->FocusZoomSpeed));
}

void CameraController::SetTapsEnabled(bool enabled) {
    // Turning taps back on sets all layers, not whatever mask was there before the glide.
    if (auto* touch = _touch.Get()) touch->SetTouchMask(enabled ? framework::AllLayers : 0u);
}

void CameraController::FocusOn(const std::string& targetName, float targetZoom) {
    Prepare();
    auto it = _focusPoints.find(targetName);
    // An unknown name, or a point whose node is gone, changes nothing: a glide already running
    // keeps its old target.
    if (it == _focusPoints.end() || !it->second) {
        _log.Error("There is no Focus Point with name " + targetName + " at scene!");
        return;
    }
    // A negative zoom asks for the default, so -1 becomes 15 with the default settings.
    if (targetZoom < 0 && _settings) targetZoom = _settings->DefaultZoom;
    _targetZoom = targetZoom;
    _target = it->second;
    SetTapsEnabled(false);
    _isFocusing = true;
}

// The rig stays where the glide left it; only the target zoom goes back to the default.
void CameraController::ClearCameraFocus() {
    _target = {};
    SetTapsEnabled(true);
    _isFocusing = false;
    if (_settings) _targetZoom = _settings->DefaultZoom;
}

// Reaching the point does not end the focus. The flag stays set until ClearCameraFocus, so the rig
// follows a point that moves and drags stay blocked.
void CameraController::Update(float) {
    if (!_isFocusing || !_settings) return;
    if (platform::Node* target = _target.Get()) {
        platform::Node& root = CameraRoot();
        const platform::Vec3 offset = target->WorldPosition() - root.WorldPosition();
        const float lengthSqr = offset.X * offset.X + offset.Y * offset.Y + offset.Z * offset.Z;
        const float threshold = _settings->FocusTriggerDeltaThreshold;
        if (lengthSqr > threshold * threshold) {
            // With the defaults, an offset of 20 gives a step of 10, cut to 5, while an offset of
            // 4 gives steps of 2, then 1, so the glide slows as it arrives. The offset includes z,
            // so the rig also takes on the marker's depth.
            platform::Vec3 step = offset * _settings->FollowDeltaPercentPerFrame;
            const float length = std::sqrt(lengthSqr) * _settings->FollowDeltaPercentPerFrame;
            if (length > _settings->FollowMaxSpeed) step = step * (_settings->FollowMaxSpeed / length);
            // World axes: the rig carries no rotation or scale in the station.
            root.SetWorldPosition(root.WorldPosition() + step);
        }
    }
    // Outside the distance check, so the zoom goes on to its target even when the rig has already
    // arrived.
    ProcessZoom(_targetZoom);
}

// The listeners capture this component, so they are released here; a later touch or zoom event
// must not call into a destroyed object.
void CameraController::OnDestroy() {
    _beginDrag.Release();
    _drag.Release();
    _zoomEvent.Release();
}

}  // namespace precinct::station
