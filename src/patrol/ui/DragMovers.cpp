/*
 * Moves a dragged rectangle by pointer deltas and returns it to where the drag began. Both movers
 * note the start on a drag's first Move and write the anchored position of Root(). The default
 * mover writes it in Move and needs Update only for the fly-back; the smooth one shifts a target
 * in Move, and Update ticks the tweener that writes the root.
 */
#include "patrol/ui/DragMovers.h"

#include <algorithm>
#include <string>

#include "platform/scene/SceneWorld.h"
#include "platform/ui/RectTransform.h"

namespace precinct::patrol {

using platform::Vec2;

platform::RectTransform& BaseDragMover::Root() const {
    platform::Node* root = _root.Get();
    return (root ? *root : GetNode()).RequireComponent<platform::RectTransform>();
}

// ---- DefaultDragMover ----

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
    auto& root = Root();
    // The last step may pass the end: with 0.25 s and frames of 0.1 s, _t becomes 0.1, 0.2 and
    // 0.3, and the fourth call writes the exact start. A resetDuration of 0 skips this branch and
    // its division.
    if (_t < resetDuration) {
        _t += delta;
        const float share = std::clamp(resetCurve.Evaluate(_t / resetDuration), 0.0f, 1.0f);
        root.SetAnchoredPosition(_from + (_start - _from) * share);
        return;
    }
    root.SetAnchoredPosition(_start);
    _resetting = false;
}

void DefaultDragMover::OnDisable() {
    if (!_resetting) return;
    Root().SetAnchoredPosition(_start);
    _resetting = false;
}

// ---- SmoothDragMover ----

void SmoothDragMover::Note(const char* line) const {
    GetNode().World().Log().Debug(std::string("[SmoothDragMover]: ") + line);
}

void SmoothDragMover::Awake() { EnsureTweener(); }

void SmoothDragMover::EnsureTweener() {
    if (_tweener && _tweener->Settings() == settings) return;
    // Replacing the tweener discards its phase, so Move comes here only while no tween runs, and
    // the three callbacks have to be set again.
    _tweener.emplace(settings, &GetNode().World().Log());
    _tweener->SetTargetGetter([this] { return _target; })
        .SetValueGetter([this] { return Root().AnchoredPosition(); })
        .SetValueSetter([this](Vec2 v) { Root().SetAnchoredPosition(v); });
}

void SmoothDragMover::Move(Vec2 delta) {
    if (!_moving) {
        Note("Start");
        if (!_routine) EnsureTweener();
        if (!_routine && _tweener) {
            _tweener->Begin();
            _routine = true;
        }
        _moving = true;
        _start = _target = Root().AnchoredPosition();
    }
    _target = _target + delta;
    if (platform::Node* marker = _marker.Get())
        if (auto* rect = marker->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition(_target);
}

void SmoothDragMover::StopMoving() {
    Note("Stop");
    _moving = false;
    _routine = false;
    // A tween that has already ended is left alone, because StopTweening could still write the
    // target to the root.
    if (_tweener && _tweener->IsTweening()) _tweener->StopTweening(true);
}

void SmoothDragMover::ResetMovePosition() {
    Root().SetAnchoredPosition(_start);
    if (_moving) StopMoving();
}

void SmoothDragMover::Update(float delta) {
    if (_routine && _tweener && !_tweener->Tick(delta)) _routine = false;
}

}  // namespace precinct::patrol
