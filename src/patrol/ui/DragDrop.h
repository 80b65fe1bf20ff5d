// The drag-and-drop kit of the patrol screen: components that make a UI element draggable, move it and
// bring it back, and deliver a drop to the target under the pointer.
//
// A token: DragListener (the pointer's begin-drag, drag and end-drag; its template events call the
// view model), DraggableElement (lets rays through while dragged, so the target under the pointer
// takes the drop, and moves the element through a DefaultDragMover), DroppedListener (the dragged
// side of a drop). A target: DropListener (the engine's drop) and DropDockElement (accepts an object
// that carries a DroppedListener, raises its own Dropped, then the listener's).
#pragma once

#include <functional>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/Signal.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"

namespace precinct::platform {
class RectTransform;
}

namespace precinct::patrol {

// A drag that begins while two or more pointers are down is cancelled: no drag steps, no end.
class DragListener final : public platform::Component,
                           public platform::IInitializePotentialDragHandler,
                           public platform::IBeginDragHandler,
                           public platform::IDragHandler,
                           public platform::IEndDragHandler {
public:
    platform::SceneEvent<> DragStarted{*this}, Dragged{*this}, DragFinished{*this};
    // The same moments for code, with the pointer's movement.
    platform::Signal<platform::Vec2> Started, Moved, Finished;

    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(platform::PointerEventData& data) override;
    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;

private:
    bool _dragging = false;
};

// Moves its node's rectangle by the pointer's movement and flies it back to where the drag began over
// resetDuration seconds of frame time (ease-out). Moves are ignored during the fly-back; disabled in
// mid-flight, the element snaps to its start.
class DefaultDragMover final : public platform::Component {
public:
    float resetDuration = 0.2f;

    bool IsMoving() const { return _moving; }
    bool IsResetting() const { return _resetting; }
    void Move(platform::Vec2 delta);
    void StopMoving() { _moving = false; }
    void ResetMovePosition();

    void Update(float delta) override;

protected:
    void OnDisable() override;

private:
    platform::RectTransform& Root() const;

    platform::Vec2 _start, _from;
    float _t = 0;
    bool _moving = false, _resetting = false;
};

// Lets rays through its node (its CanvasGroup) while dragged and moves it through the mover on the
// same node, by the pointer's movement over the canvas scale; at the end the element flies back.
class DraggableElement final : public platform::Component {
public:
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Step(platform::Vec2 delta);
    std::vector<platform::Subscription> _subscriptions;
};

// The dragged object's side of a drop.
class DroppedListener final : public platform::Component {
public:
    platform::SceneEvent<> Dropped{*this};
    void OnDropped() { Dropped.Invoke(); }
};

// A drop target: the engine's drop on its node.
class DropListener final : public platform::Component, public platform::IDropHandler {
public:
    platform::SceneEvent<> Dropped{*this};
    platform::Signal<platform::PointerEventData&> OnDropped;
    void OnDrop(platform::PointerEventData& data) override;
};

// On a drop target next to a DropListener: an object dropped that carries a DroppedListener raises
// this Dropped (template and code listeners), then the object's; anything else is ignored.
class DropDockElement final : public platform::Component {
public:
    platform::SceneEvent<> Dropped{*this};
    platform::Signal<> DroppedByCode;

protected:
    void OnEnable() override;
    void OnDisable() override { _watch = {}; }

private:
    platform::Subscription _watch;
};

void RegisterDragDropTypes(platform::ComponentRegistry& registry);

}  // namespace precinct::patrol
