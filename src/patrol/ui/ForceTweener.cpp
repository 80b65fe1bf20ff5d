/*
 * Steps a 2D value towards a moving target, one Tick per frame, after Begin has started it. Tick
 * adds the frame's time, lets TrySwitchState change the phase, then has Update read both getters
 * and write the value with the force from GetForce. _time counts from the start of the current
 * phase. A tween ends through StopTweening, whose return to None lets Begin run again.
 */
#include "patrol/ui/ForceTweener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ecs/EcsErrors.h"
#include "framework/save/Errors.h"
#include "platform/log/Errors.h"

namespace precinct::patrol {

using platform::Vec2;

namespace {
float Distance(Vec2 a, Vec2 b) { return std::sqrt((a - b).SquaredLength()); }
}  // namespace

ForceTweener& ForceTweener::SetTargetGetter(Getter getter) {
    if (!getter) throw framework::ArgumentNullError("getter");
    _target = std::move(getter);
    return *this;
}

ForceTweener& ForceTweener::SetValueGetter(Getter getter) {
    if (!getter) throw framework::ArgumentNullError("getter");
    _value = std::move(getter);
    return *this;
}

ForceTweener& ForceTweener::SetValueSetter(Setter setter) {
    if (!setter) throw framework::ArgumentNullError("setter");
    _setter = std::move(setter);
    return *this;
}

ForceTweener& ForceTweener::SetOnComplete(std::function<void()> action) {
    if (!action) throw framework::ArgumentNullError("action");
    _onComplete = std::move(action);
    return *this;
}

void ForceTweener::Note(const char* line) const {
    if (_log) _log->Debug(std::string("[ForceTweener]: ") + line);
}

void ForceTweener::Begin() {
    if (IsTweening()) throw platform::InvalidOperationError("Already Tweening");
    _state = State::Progression;
    _time = 0;
}

bool ForceTweener::Tick(float frameTime) {
    if (!IsTweening()) return false;
    _time += frameTime;
    TrySwitchState();
    if (!IsTweening()) return false;
    Update();
    return true;
}

void ForceTweener::TrySwitchState() {
    switch (_state) {
        case State::Progression:
            // A zero duration passes this test on the first Tick, so Stagnation begins before
            // Update asks for a force and the division by ProgressionDuration is not reached.
            if (_time >= _settings.ProgressionDuration) {
                Note("Stagnation");
                _time = 0;
                _state = State::Stagnation;
            }
            return;
        case State::Stagnation:
            // This phase has no time limit: it lasts until the distance is within the offset,
            // whose sign is ignored, so -5 and 5 both end it at a distance of 5.
            if (_value && _target && Distance(_value(), _target()) <= std::abs(_settings.DepressionPhaseOffset)) {
                Note("Depression");
                _time = 0;
                _state = State::Depression;
            }
            return;
        case State::Depression:
            if (_time < _settings.DepressionDuration) return;
            _time = 0;
            _state = State::Finished;
            [[fallthrough]];
        case State::Finished:
            StopTweening(false);
            return;
        case State::None:
            break;
    }
    throw ecs::ArgumentOutOfRangeError("_state", "is " + std::to_string(static_cast<int>(_state)));
}

void ForceTweener::Update() {
    if (!_value || !_target || !_setter) return;
    const Vec2 v = _value();
    const Vec2 g = _target();
    // From (0, 0) to a target at (10, 0), a force of 2 gives the factor 2 / 10 and the new value
    // (2, 0). The lower bound of 1 also avoids dividing by zero on the target.
    const float f = GetForce(_time);
    // f units towards the target when it is farther than 1, the fraction f of the gap when nearer.
    _setter(v + (g - v) * (f / std::max(Distance(v, g), 1.0f)));
}

float ForceTweener::GetForce(float delta) const {
    const float t = _time;
    switch (_state) {
        case State::Progression:
            return _settings.ProgressionCurve.Evaluate(t / _settings.ProgressionDuration) * _settings.Force * delta;
        case State::Stagnation:
            // Delta is ignored here, so the speed is Force per Tick whatever the frame's length.
            // In the timed phases it is a factor: curve value 1, Force 10 and delta 0.5 give 5.
            return _settings.Force;
        case State::Depression:
            return _settings.DepressionCurve.Evaluate(t / _settings.DepressionDuration) * _settings.Force * delta;
        case State::None:
        case State::Finished:
            throw platform::InvalidOperationError("Can't Provide Force For State " +
                                                  std::to_string(static_cast<int>(_state)));
    }
    throw ecs::ArgumentOutOfRangeError("_state", "is " + std::to_string(static_cast<int>(_state)));
}

// Does not test whether a tween runs. The value reaches the target before the completion action is
// called, and the state is cleared last.
void ForceTweener::StopTweening(bool suppressOnComplete) {
    _time = 0;
    if (_settings.IsForceSetPositionOnComplete && _setter && _target) _setter(_target());
    if (!suppressOnComplete && _onComplete) _onComplete();
    _state = State::None;
}

}  // namespace precinct::patrol
