// The movers of a dragged element: they move its rectangle by the pointer's movement and put it back
// where the drag began. DefaultDragMover follows the pointer exactly and flies back along its reset
// curve; SmoothDragMover lets the element chase the pointer through a ForceTweener and jumps back.
#pragma once

#include <optional>

#include "framework/canvas/AnimationCurve.h"
#include "patrol/ui/ForceTweener.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace precinct::platform {
class RectTransform;
}

namespace precinct::patrol {

class IDragMover {
public:
    virtual ~IDragMover() = default;
    virtual bool IsMoving() const = 0;
    virtual void Move(platform::Vec2 delta) = 0;
    virtual void StopMoving() = 0;
    virtual void ResetMovePosition() = 0;
};

class BaseDragMover : public platform::Component, public IDragMover {
public:
    // The rectangle moved: the one set in the template, else the mover's own.
    platform::RectTransform& Root() const;
    void SetRoot(platform::Node* root) { _root = root; }

private:
    platform::NodeRef _root;
};

// Moves the root by every delta; ResetMovePosition flies it back to where the drag began over
// resetDuration seconds, along resetCurve (normalised time to the share of the way done, clamped to
// 0..1). Moves are ignored during the fly-back; disabled in mid-flight, the element snaps to its start.
class DefaultDragMover final : public BaseDragMover {
public:
    float resetDuration = 0.25f;
    framework::AnimationCurve resetCurve = framework::AnimationCurve::EaseInOut();

    bool IsMoving() const override { return _moving; }
    bool IsResetting() const { return _resetting; }
    void Move(platform::Vec2 delta) override;
    void StopMoving() override { _moving = false; }
    void ResetMovePosition() override;

protected:
    void Update(float delta) override;
    void OnDisable() override;

private:
    platform::Vec2 _start, _from;
    float _t = 0;
    bool _moving = false, _resetting = false;
};

// The root chases a target that the deltas move: a ForceTweener over the root's anchored position runs
// from the first move of a drag until StopMoving. ResetMovePosition puts the root back at the start at
// once. The debug marker, when set, is placed at the target.
class SmoothDragMover final : public BaseDragMover {
public:
    ForceTweenerSettings settings;

    void SetDebugMarker(platform::Node* marker) { _marker = marker; }
    bool IsMoving() const override { return _moving; }
    bool IsTweenRunning() const { return _routine; }
    const ForceTweener* Tweener() const { return _tweener ? &*_tweener : nullptr; }
    platform::Vec2 Target() const { return _target; }

    void Move(platform::Vec2 delta) override;
    void StopMoving() override;
    void ResetMovePosition() override;

protected:
    void Awake() override;
    void Update(float delta) override;

private:
    void Note(const char* line) const;
    // Made when the mover wakes, and again when the settings were changed since.
    void EnsureTweener();

    std::optional<ForceTweener> _tweener;
    platform::NodeRef _marker;
    platform::Vec2 _target, _start;
    bool _moving = false, _routine = false;
};

}  // namespace precinct::patrol
