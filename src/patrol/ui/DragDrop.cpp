#include "patrol/ui/DragDrop.h"

#include <algorithm>

#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneErrors.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace precinct::patrol {

using platform::PointerEventData;
using platform::Vec2;

void DragListener::OnInitializePotentialDrag(PointerEventData&) {}

void DragListener::OnBeginDrag(PointerEventData& data) {
    if (data.System && data.System->PressedPointers().size() >= 2) {
        data.PointerDrag = nullptr;
        data.Dragging = false;
        return;
    }
    _dragging = true;
    DragStarted.Invoke();
    Started.Raise(data.Delta);
}

void DragListener::OnDrag(PointerEventData& data) {
    if (!_dragging) return;
    Dragged.Invoke();
    Moved.Raise(data.Delta);
}

void DragListener::OnEndDrag(PointerEventData& data) {
    if (!_dragging) return;
    _dragging = false;
    DragFinished.Invoke();
    Finished.Raise(data.Delta);
}

platform::RectTransform& DefaultDragMover::Root() const {
    return GetNode().RequireComponent<platform::RectTransform>();
}

void DefaultDragMover::Move(Vec2 delta) {
    if (_resetting) return;
    auto& root = Root();
    if (!_moving) {
        _moving = true;
        _start = root.AnchoredPosition();
    }
    root.SetAnchoredPosition(root.AnchoredPosition() + delta);
}

void DefaultDragMover::ResetMovePosition() {
    _from = Root().AnchoredPosition();
    _t = 0;
    _resetting = true;
    _moving = false;
}

void DefaultDragMover::Update(float delta) {
    if (!_resetting) return;
    _t += delta;
    auto& root = Root();
    if (resetDuration <= 0 || _t >= resetDuration) {
        root.SetAnchoredPosition(_start);
        _resetting = false;
        return;
    }
    const float x = std::clamp(_t / resetDuration, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - x) * (1.0f - x);
    root.SetAnchoredPosition(_from + (_start - _from) * eased);
}

void DefaultDragMover::OnDisable() {
    if (!_resetting) return;
    Root().SetAnchoredPosition(_start);
    _resetting = false;
}

void DraggableElement::OnEnable() {
    auto* listener = GetNode().GetComponent<DragListener>();
    if (!listener) throw platform::NotFoundError("'" + GetNode().Path() + "' has no DragListener to follow");
    _subscriptions.push_back(listener->Started.Subscribe([this](Vec2 delta) {
        if (auto* group = GetNode().GetComponent<platform::CanvasGroup>()) group->SetBlocksRaycasts(false);
        Step(delta);
    }));
    _subscriptions.push_back(listener->Moved.Subscribe([this](Vec2 delta) { Step(delta); }));
    _subscriptions.push_back(listener->Finished.Subscribe([this](Vec2 delta) {
        if (auto* group = GetNode().GetComponent<platform::CanvasGroup>()) group->SetBlocksRaycasts(true);
        Step(delta);
        if (auto* mover = GetNode().GetComponent<DefaultDragMover>()) {
            mover->StopMoving();
            mover->ResetMovePosition();
        }
    }));
}

void DraggableElement::OnDisable() { _subscriptions.clear(); }

void DraggableElement::Step(Vec2 delta) {
    auto* mover = GetNode().GetComponent<DefaultDragMover>();
    if (!mover) return;
    const auto* canvas = GetNode().GetComponentInParent<platform::Canvas>();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    mover->Move(delta * (1.0f / scale));
}

void DropListener::OnDrop(PointerEventData& data) {
    Dropped.Invoke();
    OnDropped.Raise(data);
}

void DropDockElement::OnEnable() {
    auto* listener = GetNode().GetComponent<DropListener>();
    if (!listener) throw platform::NotFoundError("'" + GetNode().Path() + "' has no DropListener to follow");
    _watch = listener->OnDropped.Subscribe([this](PointerEventData& data) {
        DroppedListener* dropped = nullptr;
        for (platform::Node* n = data.PointerDrag; n && !dropped; n = n->Parent())
            dropped = n->GetComponent<DroppedListener>();
        if (!dropped) return;
        Dropped.Invoke();
        DroppedByCode.Raise();
        dropped->OnDropped();
    });
}

void RegisterDragDropTypes(platform::ComponentRegistry& registry) {
    registry.Register<DragListener>("DragListener")
        .Event("dragStarted", &DragListener::DragStarted)
        .Event("dragged", &DragListener::Dragged)
        .Event("dragFinished", &DragListener::DragFinished);
    registry.Register<DefaultDragMover>("DefaultDragMover")
        .Property(
            "resetDuration", [](DefaultDragMover& m, float v) { m.resetDuration = v; },
            [](const DefaultDragMover& m) { return m.resetDuration; });
    registry.Register<DraggableElement>("DraggableElement");
    registry.Register<DroppedListener>("DroppedListener").Event("dropped", &DroppedListener::Dropped);
    registry.Register<DropListener>("DropListener").Event("dropped", &DropListener::Dropped);
    registry.Register<DropDockElement>("DropDockElement").Event("dropped", &DropDockElement::Dropped);
}

}  // namespace precinct::patrol
