/*
 * Handles dragging UI elements, dropping them on docks and highlighting what lies under the
 * pointer. DragListener turns pointer callbacks into Started, Moved and Finished signals, and the
 * draggable, binding and hovering components on the same node subscribe to them when enabled.
 * DropDockElement does the same with the DropListener on the receiving side. Hovering goes through
 * a DragHoveringService, which holds one current dragger and the attached hoverable elements and
 * compares these with the nodes under the pointer at each move.
 */
#include "patrol/ui/DragDrop.h"

#include <algorithm>

#include "ecs/EcsErrors.h"
#include "framework/save/Errors.h"
#include "platform/log/Errors.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace precinct::patrol {

using platform::PointerEventData;
using platform::Vec2;

// ---- drag ----

bool IsMultiTouch(const PointerEventData& data) { return data.System && data.System->PressedPointers().size() > 1; }

// Multi-touch dragging is refused twice: here as a setting, and in OnBeginDrag per gesture when
// more than one pointer is pressed.
void DragListener::Awake() {
    if (isMultiTouch) throw ecs::NotSupportedError("Multi Touch Not Supported");
}

void DragListener::OnBeginDrag(PointerEventData& data) {
    if (IsMultiTouch(data)) {
        // Clearing the event's drag target calls the gesture off. Returning before _dragging is
        // set means that a refused gesture on an idle listener raises no Moved or Finished.
        data.PointerDrag = nullptr;
        data.Dragging = false;
        return;
    }
    _dragging = true;
    DragStarted.Invoke();
    Started.Raise(data);
}

void DragListener::OnDrag(PointerEventData& data) {
    if (!_dragging) return;
    Dragged.Invoke();
    Moved.Raise(data);
}

void DragListener::OnEndDrag(PointerEventData& data) {
    if (!_dragging) return;
    _dragging = false;
    DragFinished.Invoke();
    Finished.Raise(data);
}

void DragBindingHelper::OnEnable() {
    auto* listener = GetNode().GetComponent<DragListener>();
    if (!listener) throw framework::ArgumentNullError("_dragListener");
    _watch.clear();
    _watch.push_back(listener->Started.Subscribe([this](PointerEventData&) { OnDragStarted(); }));
    _watch.push_back(listener->Moved.Subscribe([this](PointerEventData&) { OnDrag(); }));
    _watch.push_back(listener->Finished.Subscribe([this](PointerEventData&) { OnDragFinished(); }));
}

// Mover, listener and canvas group are required; the parent canvas is optional and Move copes
// without it. A throw leaves the remaining pointers unset, which OnEnable checks for.
void DraggableElement::Awake() {
    _mover = GetNode().GetComponent<BaseDragMover>();
    if (!_mover) throw framework::ArgumentNullError("_dragMover");
    _listener = GetNode().GetComponent<DragListener>();
    if (!_listener) throw framework::ArgumentNullError("_dragListener");
    _group = GetNode().GetComponent<platform::CanvasGroup>();
    if (!_group) throw framework::ArgumentNullError("_canvasGroup");
    _group->SetBlocksRaycasts(true);
    _canvas = GetNode().GetComponentInParent<platform::Canvas>();
}

void DraggableElement::OnEnable() {
    _watch.clear();
    if (!_mover || !_listener || !_group) return;  // its waking failed and was reported
    _watch.push_back(_listener->Started.Subscribe([this](PointerEventData& data) {
        // The target under the pointer must receive the drop, not the element itself.
        _group->SetBlocksRaycasts(false);
        Move(data.Delta);
    }));
    _watch.push_back(_listener->Moved.Subscribe([this](PointerEventData& data) { Move(data.Delta); }));
    _watch.push_back(_listener->Finished.Subscribe([this](PointerEventData& data) {
        // Undoes the switch made at the start, so the element can be hit by the pointer again. The
        // last delta is applied before the mover is stopped and then asked to reset.
        _group->SetBlocksRaycasts(true);
        Move(data.Delta);
        StopDrag();
        ResetPosition();
    }));
}

void DraggableElement::StopDrag() { _mover->StopMoving(); }
void DraggableElement::ResetPosition() { _mover->ResetMovePosition(); }

// Pointer deltas are divided by the canvas scale: 30 at scale 1.5 moves the element by 20. Without
// a canvas, or with a scale of 0 or less, the divisor is 1, which avoids dividing by zero.
void DraggableElement::Move(Vec2 delta) {
    const float scale = _canvas && _canvas->ScaleFactor() > 0 ? _canvas->ScaleFactor() : 1.0f;
    _mover->Move(delta / scale);
}

// ---- drop ----

void DropListener::OnDrop(PointerEventData& data) {
    Dropped.Invoke();
    OnDropped.Raise(data);
}

void DropDockElement::OnEnable() {
    auto* listener = GetNode().GetComponent<DropListener>();
    if (!listener) throw framework::ArgumentNullError("_dropListener");
    _watch = listener->OnDropped.Subscribe([this](PointerEventData& data) {
        // A drag its listener cancelled (a second finger was down) drops nothing.
        if (const auto* drag = data.PointerDrag ? data.PointerDrag->GetComponent<DragListener>() : nullptr;
            drag && !drag->IsDragging())
            return;
        // The search climbs from the dragged node to the nearest node with an IDroppedListener, so
        // the dragged part may be a child of the one that handles the drop. If none is found, or
        // nothing was dragged, neither the event nor the callback runs.
        IDroppedListener* dropped = nullptr;
        for (platform::Node* n = data.PointerDrag; n && !dropped; n = n->Parent())
            dropped = n->GetComponent<IDroppedListener>();
        if (!dropped) return;
        Dropped.Invoke();
        dropped->OnDropped();
    });
}

// ---- hover ----

void DragHoverableElement::SetHovered(bool hovered) {
    if (_hovered == hovered) return;
    // Stored before the event fires, so a handler that calls SetHovered again with the same value
    // returns at once and does not loop.
    _hovered = hovered;
    if (hovered)
        Hovered.Invoke();
    else
        Unhovered.Invoke();
}

// A service found up the hierarchy wins over one elsewhere in the world. Without either, the
// element stays unattached and a later Attach can try again.
void DragHoverableElement::Attach() {
    if (_service || !IsActiveAndEnabled()) return;
    auto* service = GetNode().GetComponentInParent<DragHoveringService>();
    if (!service) service = DragHoveringService::Find(GetNode().World());
    if (service) service->AttachElement(this);
}

void DragHoverableElement::Detach() {
    if (_service) _service->DetachElement(this);
}

// Unlike Attach, this throws when the world has no active service, so starting a drag on a
// hovering element requires one.
DragHoveringService& DragHoveringElement::Service() const {
    auto* service = DragHoveringService::Find(GetNode().World());
    if (!service) throw platform::InvalidOperationError("Can't Get Hovering Service");
    return *service;
}

// Also false when the stored service handle is empty, so callers can dereference _service after
// this test.
bool DragHoveringElement::IsCurrentDragger() const {
    const DragHoveringService* service = _service.Get();
    return service && service->CurrentDragger() == this;
}

void DragHoveringElement::OnEnable() {
    auto* listener = GetNode().GetComponent<DragListener>();
    if (!listener) throw framework::ArgumentNullError("_dragListener");
    _watch.clear();
    _watch.push_back(listener->Started.Subscribe([this](PointerEventData&) {
        DragHoveringService& service = Service();
        _service = service;
        // A second element dragged at once moves but hovers nothing.
        if (!service.CurrentDragger()) service.SetCurrentDragger(*this);
    }));
    _watch.push_back(listener->Moved.Subscribe([this](PointerEventData& data) {
        if (IsCurrentDragger()) _service->OnDragged(&data);
    }));
    _watch.push_back(listener->Finished.Subscribe([this](PointerEventData&) {
        if (IsCurrentDragger()) _service->RemoveDragger();
    }));
}

// Disabling in mid-drag must free the slot: Finished no longer reaches this element, and a dragger
// left behind would keep later drags from hovering anything.
void DragHoveringElement::OnDisable() {
    _watch.clear();
    if (IsCurrentDragger()) _service->RemoveDragger();
}

// Searches scene by scene and root by root and returns the first enabled service, so with several
// the order of scenes and roots decides.
DragHoveringService* DragHoveringService::Find(const platform::SceneWorld& world) {
    for (platform::Scene* scene : world.AllScenes())
        for (platform::Node* root : scene->Roots())
            for (DragHoveringService* service : root->GetComponentsInChildren<DragHoveringService>())
                if (service->IsActiveAndEnabled()) return service;
    return nullptr;
}

void DragHoveringService::SetCurrentDragger(DragHoveringElement& element) {
    if (_dragger) throw platform::InvalidOperationError("Drag Element Already Set");
    _dragger = element;
}

void DragHoveringService::RemoveDragger() {
    if (!_dragger) throw platform::InvalidOperationError("Drag Element Already Removed");
    // The slot is emptied before the unhover events. The loop runs over a copy of _attached
    // because a handler may attach or detach elements, which would invalidate iterators over the
    // original.
    _dragger = {};
    for (DragHoverableElement* element : std::vector<DragHoverableElement*>(_attached))
        if (element->IsActiveAndEnabled() && element->IsHovered()) element->SetHovered(false);
}

// Suppose a panel holds slots A and B and the pointer goes from A to B: _step becomes B, panel. B
// is hovered, the panel stays hovered without a new event, and A is unhovered last because it is
// missing from _step.
void DragHoveringService::OnDragged(const PointerEventData* data) {
    if (!data) throw framework::ArgumentNullError("data");
    GetNode().World().Log().Debug("[DragHoveringService]: OnDragged");
    // Emptied first, since HoverElements returns early when the pointer hits nothing; the empty
    // list then lets UnhoverElements clear active elements that are still hovered.
    _step.clear();
    HoverElements(*data);
    UnhoverElements();
}

void DragHoveringService::HoverElements(const PointerEventData& data) {
    // Nothing is hovered while the pointer is over no UI object.
    if (!data.CurrentRaycast) return;
    // The objects under the pointer: the node hit and the nodes that hold it.
    for (platform::Node* n = data.CurrentRaycast; n; n = n->Parent()) {
        auto* element = n->GetComponent<DragHoverableElement>();
        // Skips the node without stopping the climb, so an unsuitable node does not hide the
        // hoverable nodes above it.
        if (!element || !element->IsAttached() || !element->IsActiveAndEnabled()) continue;
        _step.push_back(element);
        if (!element->IsHovered()) element->SetHovered(true);
    }
}

void DragHoveringService::UnhoverElements() {
    for (DragHoverableElement* element : std::vector<DragHoverableElement*>(_attached))
        if (element->IsActiveAndEnabled() && element->IsHovered() &&
            std::find(_step.begin(), _step.end(), element) == _step.end())
            element->SetHovered(false);
}

// Sets both sides of the link, the list entry and the element's _service; DetachElement and
// OnDestroy undo both together. A duplicate is refused, as DetachElement erases a single entry.
void DragHoveringService::AttachElement(DragHoverableElement* element) {
    if (!element) throw framework::ArgumentNullError("element");
    if (std::find(_attached.begin(), _attached.end(), element) != _attached.end())
        throw platform::InvalidOperationError("Element Already Exist");
    _attached.push_back(element);
    element->_service = this;
}

void DragHoveringService::DetachElement(DragHoverableElement* element) {
    if (!element) throw framework::ArgumentNullError("element");
    const auto at = std::find(_attached.begin(), _attached.end(), element);
    if (at == _attached.end()) throw platform::InvalidOperationError("Element Missing");
    _attached.erase(at);
    element->_service = nullptr;
}

void DragHoveringService::OnDestroy() {
    // Elements may outlive the service. Clearing their pointers makes a later Detach do nothing
    // and lets Attach look for another service.
    for (DragHoverableElement* element : _attached) element->_service = nullptr;
    _attached.clear();
}

// ---- registration ----

void RegisterDragDropTypes(platform::ComponentRegistry& registry) {
    registry.Register<DragListener>("DragListener")
        .Property(
            "isMultiTouch", [](DragListener& l, bool v) { l.isMultiTouch = v; },
            [](const DragListener& l) { return l.isMultiTouch; })
        .Event("dragStarted", &DragListener::DragStarted)
        .Event("dragged", &DragListener::Dragged)
        .Event("dragFinished", &DragListener::DragFinished);
    registry.Register<DragBindingHelper>("DragBindingHelper")
        .Event("dragStarted", &DragBindingHelper::DragStarted)
        .Event("drag", &DragBindingHelper::Drag)
        .Event("dragFinished", &DragBindingHelper::DragFinished);
    registry.Register<DefaultDragMover>("DefaultDragMover")
        .Reference("root", [](DefaultDragMover& m, platform::Node* n) { m.SetRoot(n); })
        .Property(
            "resetDuration", [](DefaultDragMover& m, float v) { m.resetDuration = v; },
            [](const DefaultDragMover& m) { return m.resetDuration; })
        .Property(
            "resetCurve", [](DefaultDragMover& m, framework::AnimationCurve v) { m.resetCurve = std::move(v); },
            [](const DefaultDragMover& m) { return m.resetCurve; });
    using S = SmoothDragMover;
    // The curve, force, duration and completion properties write into the mover's nested settings,
    // while root and debugMarker are node references handed to setters and have no getter.
    registry.Register<S>("SmoothDragMover")
        .Reference("root", [](S& m, platform::Node* n) { m.SetRoot(n); })
        .Reference("debugMarker", [](S& m, platform::Node* n) { m.SetDebugMarker(n); })
        .Property(
            "progressionCurve", [](S& m, framework::AnimationCurve v) { m.settings.ProgressionCurve = std::move(v); },
            [](const S& m) { return m.settings.ProgressionCurve; })
        .Property(
            "depressionCurve", [](S& m, framework::AnimationCurve v) { m.settings.DepressionCurve = std::move(v); },
            [](const S& m) { return m.settings.DepressionCurve; })
        .Property(
            "force", [](S& m, float v) { m.settings.Force = v; }, [](const S& m) { return m.settings.Force; })
        .Property(
            "progressionDuration", [](S& m, float v) { m.settings.ProgressionDuration = v; },
            [](const S& m) { return m.settings.ProgressionDuration; })
        .Property(
            "depressionDuration", [](S& m, float v) { m.settings.DepressionDuration = v; },
            [](const S& m) { return m.settings.DepressionDuration; })
        .Property(
            "depressionPhaseOffset", [](S& m, float v) { m.settings.DepressionPhaseOffset = v; },
            [](const S& m) { return m.settings.DepressionPhaseOffset; })
        .Property(
            "isForceSetPositionOnComplete", [](S& m, bool v) { m.settings.IsForceSetPositionOnComplete = v; },
            [](const S& m) { return m.settings.IsForceSetPositionOnComplete; });
    registry.Register<DraggableElement>("DraggableElement");
    registry.Register<DragHoveringElement>("DragHoveringElement");
    registry.Register<DragHoverableElement>("DragHoverableElement")
        .Event("hovered", &DragHoverableElement::Hovered)
        .Event("unhovered", &DragHoverableElement::Unhovered);
    registry.Register<DragHoveringService>("DragHoveringService");
    // Three types register an event called dropped, and they are separate: DropListener's fires
    // for each drop it receives, DropDockElement's only after a listener for the dragged node was
    // found.
    registry.Register<DroppedListener>("DroppedListener").Event("dropped", &DroppedListener::Dropped);
    registry.Register<DropListener>("DropListener").Event("dropped", &DropListener::Dropped);
    registry.Register<DropDockElement>("DropDockElement").Event("dropped", &DropDockElement::Dropped);
}

}  // namespace precinct::patrol
