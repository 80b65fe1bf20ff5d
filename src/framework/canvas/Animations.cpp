/*
 * Advances small animations frame by frame: a slide that sets its node's world position, and a
 * timed cycle that writes a random integer to an Animator and later puts it back to 0. The
 * Animator only stores named integers and triggers for others to read. The random cycle relies on
 * OnEnable to check the intervals and draw the first delays before Update counts against them.
 */
#include "framework/canvas/Animations.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/JsonCodec.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::framework {

int Animator::GetInteger(std::string_view name) const {
    auto it = _integers.find(name);
    return it == _integers.end() ? 0 : it->second;
}

// Reading removes the trigger, so several SetTrigger calls before one read count as one.
bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = _triggers.find(name);
    if (it == _triggers.end()) return false;
    _triggers.erase(it);
    return true;
}

void TranslateAnimator::Update(float delta) {
    _interpolator += delta * _speedMultiplier;
    // The overshoot is dropped: from 0.95 a step of 0.1 leads to 0, not 0.05.
    if (_interpolator > 1) _interpolator = 0;
    _interpolator = std::clamp(_interpolator, 0.0f, 1.0f);
    // The end points are read anew each frame, so a slide follows them when they move; progress
    // runs on even while one is absent.
    platform::Node* from = _from.Get();
    platform::Node* to = _to.Get();
    if (!from || !to) return;
    platform::Vec3 a = from->WorldPosition();
    platform::Vec3 b = to->WorldPosition();
    // A curve that goes beyond 0..1 is held at the end points.
    float k = std::clamp(_movementCurve.Evaluate(_interpolator), 0.0f, 1.0f);
    GetNode().SetWorldPosition(a + (b - a) * k);
}

void RandomIntAnimationComponent::OnEnable() {
    if (_propertyValueInterval.From <= 0)
        GetNode().World().Log().Error("The Random smallest value must be greater than 1");
    if (_setIntInterval.To < _setIntInterval.From || _revertIntInterval.To < _revertIntInterval.From)
        throw std::invalid_argument("Invalid editor random int data");
    if (_setIntInterval.From < 0 || _revertIntInterval.From < 0)
        throw std::invalid_argument("Invalid editor random int data. Start value is negative");
    DrawValues();
    _timer = 0;
    SetParameter(0);
    // With the reset off, the flags survive, so a finished cycle that does not repeat stays
    // finished when enabled again.
    if (_isResetOnEnable) _isDone = _isReverted = false;
}

void RandomIntAnimationComponent::Update(float delta) {
    if (_isDone && _isReverted) {
        if (!_isAlwaysAnimate) return;
        _isDone = _isReverted = false;
        DrawValues();
    }
    _timer += delta;
    if (_timer > _setTimer && !_isDone) {
        SetParameter(_randomValue);
        // The second delay is counted from here. With a revert delay of 0 the test below is still
        // false in this call, so the value lasts until a later Update.
        _timer = 0;
        _isDone = true;
    }
    if (_timer > _revertTimer && _isDone && !_isReverted) {
        SetParameter(0);
        _timer = 0;
        _isReverted = true;
    }
}

void RandomIntAnimationComponent::DrawValues() {
    _randomValue = _random.Range(_propertyValueInterval.From, _propertyValueInterval.To);
    _setTimer = _random.Range(_setIntInterval.From, _setIntInterval.To);
    _revertTimer = _random.Range(_revertIntInterval.From, _revertIntInterval.To);
}

void RandomIntAnimationComponent::SetParameter(int value) {
    if (auto* animator = _animator.Get()) animator->SetInteger(_propertyName, value);
}

void EventTriggerAdapterComponent::AnimTrigger(const std::string& animTriggerName) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(animTriggerName);
}

}  // namespace precinct::framework
