// The drag-and-drop kit of the patrol screen: components that make a UI element draggable, move it and
// bring it back, tell the drop targets under a dragged element that it hovers them, and deliver a drop
// to the target under the pointer.
//
// A dragged token: DragListener (the pointer's begin-drag, drag and end-drag), DragBindingHelper (its
// template events call the view model), DraggableElement (lets rays through while dragged, so that the
// target under the pointer takes the drop, and moves the element through the mover on its node),
// DragHoveringElement (reports the drag to the hovering service) and DroppedListener (its side of a
// drop). A target: DropListener (the engine's drop), DropDockElement (accepts an object that carries a
// DroppedListener) and DragHoverableElement (hover enter and exit). One DragHoveringService per day's
// screen (on the patrol screen's root) works out what a drag hovers.
#pragma once

#include <vector>

#include "patrol/ui/DragMovers.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/Signal.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"

namespace precinct::platform {
class Canvas;
class CanvasGroup;
}  // namespace precinct::platform

namespace precinct::patrol {

// A drag that begins while two or more pointers are down is cancelled: no drag steps, no end. Multi-touch
// drags are not supported: a listener that asks for them fails when it wakes ("Multi Touch Not Supported").
class DragListener final : public platform::Component,
                           public platform::IBeginDragHandler,
                           public platform::IDragHandler,
                           public platform::IEndDragHandler {
public:
    platform::SceneEvent<> DragStarted{*this}, Dragged{*this}, DragFinished{*this};
    // The same moments for code, with the pointer's event.
    platform::Signal<platform::PointerEventData&> Started, Moved, Finished;

    bool isMultiTouch = false;
    bool IsDragging() const { return _dragging; }

    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    bool _dragging = false;
};

// More than one pointer is down.
bool IsMultiTouch(const platform::PointerEventData& data);

// Relays the DragListener on its node as argument-less events for the template to bind.
class DragBindingHelper final : public platform::Component {
public:
    platform::SceneEvent<> DragStarted{*this}, Drag{*this}, DragFinished{*this};
    void OnDragStarted() { DragStarted.Invoke(); }
    void OnDrag() { Drag.Invoke(); }
    void OnDragFinished() { DragFinished.Invoke(); }

protected:
    void OnEnable() override;
    void OnDisable() override { _watch.clear(); }

private:
    std::vector<platform::Subscription> _watch;
};

// Moves its element while dragged, through the mover on its node (a DefaultDragMover or a
// SmoothDragMover), by the pointer's movement over the holding canvas's scale; its CanvasGroup lets
// rays through during the drag. At the end the mover stops and puts the element back.
class DraggableElement final : public platform::Component {
public:
    void StopDrag();
    void ResetPosition();
    IDragMover& Mover() const { return *_mover; }

protected:
    // The mover, the drag listener and the canvas group must be on the node (argument-null errors
    // naming "_dragMover", "_dragListener", "_canvasGroup", in that order).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _watch.clear(); }

private:
    void Move(platform::Vec2 delta);

    BaseDragMover* _mover = nullptr;
    DragListener* _listener = nullptr;
    platform::CanvasGroup* _group = nullptr;
    platform::Canvas* _canvas = nullptr;
    std::vector<platform::Subscription> _watch;
};

// The dragged object's side of a drop.
class IDroppedListener {
public:
    virtual ~IDroppedListener() = default;
    virtual void OnDropped() = 0;
};

class DroppedListener final : public platform::Component, public IDroppedListener {
public:
    platform::SceneEvent<> Dropped{*this};
    void OnDropped() override { Dropped.Invoke(); }
};

// A drop target: the engine's drop on its node.
class DropListener final : public platform::Component, public platform::IDropHandler {
public:
    platform::SceneEvent<> Dropped{*this};
    platform::Signal<platform::PointerEventData&> OnDropped;
    void OnDrop(platform::PointerEventData& data) override;
};

// On a drop target next to a DropListener: an object dropped that carries an IDroppedListener (on the
// dragged node or above it) raises this Dropped, then the object's; anything else is ignored.
class DropDockElement final : public platform::Component {
public:
    platform::SceneEvent<> Dropped{*this};

protected:
    void OnEnable() override;
    void OnDisable() override { _watch = {}; }

private:
    platform::Subscription _watch;
};

class DragHoveringService;

// A hover target: Hovered when a dragged element comes over it (it or a node inside it is under the
// pointer), Unhovered when the element leaves or the drag ends. It attaches itself to the hovering
// service when it first runs and whenever it is enabled, and detaches when disabled.
class DragHoverableElement final : public platform::Component {
public:
    platform::SceneEvent<> Hovered{*this}, Unhovered{*this};

    bool IsAttached() const { return _service != nullptr; }
    bool IsHovered() const { return _hovered; }
    void SetHovered(bool hovered);

protected:
    void Start() override { Attach(); }
    void OnEnable() override { Attach(); }
    void OnDisable() override { Detach(); }
    void OnDestroy() override { Detach(); }

private:
    friend class DragHoveringService;
    void Attach();
    void Detach();

    DragHoveringService* _service = nullptr;
    bool _hovered = false;
};

// The dragged side of hovering: at a drag's start it becomes the service's current dragger unless
// another element is; while it is, its drag steps hover and unhover the targets under the pointer, and
// its end leaves the service and unhovers every target.
class DragHoveringElement final : public platform::Component {
public:
    bool IsCurrentDragger() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    DragHoveringService& Service() const;

    platform::ComponentRef<DragHoveringService> _service;  // found when a drag starts
    std::vector<platform::Subscription> _watch;
};

// Works out what a drag hovers: the targets attached to it, at most one current dragger. Targets below
// it attach to it; the dragged elements of any loaded scene find it through Find.
class DragHoveringService final : public platform::Component {
public:
    // The first active service in the loaded scenes (the persistent scene included), or null.
    static DragHoveringService* Find(const platform::SceneWorld& world);

    // A second element while one is set: "Drag Element Already Set".
    void SetCurrentDragger(DragHoveringElement& element);
    // With none set: "Drag Element Already Removed". Unhovers every hovered target.
    void RemoveDragger();
    const DragHoveringElement* CurrentDragger() const { return _dragger.Get(); }

    // One drag step: the targets under the pointer become hovered, the others unhovered.
    void OnDragged(const platform::PointerEventData* data);

    // "Element Already Exist" / "Element Missing"; a null target is an argument-null error naming
    // "element".
    void AttachElement(DragHoverableElement* element);
    void DetachElement(DragHoverableElement* element);
    std::size_t AttachedCount() const { return _attached.size(); }

protected:
    void Awake() override { _step.reserve(8); }
    void OnDestroy() override;

private:
    void HoverElements(const platform::PointerEventData& data);
    void UnhoverElements();

    std::vector<DragHoverableElement*> _attached;
    std::vector<DragHoverableElement*> _step;  // scratch of a drag step
    platform::ComponentRef<DragHoveringElement> _dragger;
};

void RegisterDragDropTypes(platform::ComponentRegistry& registry);

}  // namespace precinct::patrol
