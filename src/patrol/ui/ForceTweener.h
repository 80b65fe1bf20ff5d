// A 2D value that chases a moving target in phases: it speeds up along a progression curve, then moves
// by a constant force per frame until it is near the target, then slows down along a depression curve
// and stops. The smooth drag mover moves a dragged element with it.
#pragma once

#include <functional>

#include "framework/canvas/AnimationCurve.h"
#include "platform/log/Log.h"
#include "platform/render/Geometry.h"

namespace precinct::patrol {

struct ForceTweenerSettings {
    framework::AnimationCurve ProgressionCurve = framework::AnimationCurve::Constant(1);
    framework::AnimationCurve DepressionCurve = framework::AnimationCurve::Constant(1);
    float Force = 1;
    float DepressionDuration = 0;   // seconds
    float ProgressionDuration = 0;  // seconds
    float DepressionPhaseOffset = 0;
    bool IsForceSetPositionOnComplete = false;
    bool operator==(const ForceTweenerSettings&) const = default;
};

class ForceTweener {
public:
    enum class State { None = 0, Progression = 1, Stagnation = 2, Depression = 3, Finished = 4 };
    using Getter = std::function<platform::Vec2()>;
    using Setter = std::function<void(platform::Vec2)>;

    // The log hears the phase changes (debug lines); it may be null.
    explicit ForceTweener(ForceTweenerSettings settings, platform::ILog* log = nullptr)
        : _settings(std::move(settings)), _log(log) {}

    // Each stores its argument and returns the tweener; an empty one is an argument-null error naming
    // "getter", "getter", "setter" and "action".
    ForceTweener& SetTargetGetter(Getter getter);
    ForceTweener& SetValueGetter(Getter getter);
    ForceTweener& SetValueSetter(Setter setter);
    ForceTweener& SetOnComplete(std::function<void()> action);

    State GetState() const { return _state; }
    bool IsTweening() const {
        return _state == State::Progression || _state == State::Stagnation || _state == State::Depression;
    }
    float AccumulatedTime() const { return _time; }
    const ForceTweenerSettings& Settings() const { return _settings; }

    // The tween's start: an invalid-operation error "Already Tweening" while it tweens.
    void Begin();
    // One frame of the tween: false once it has ended (and on a tweener that is not tweening).
    bool Tick(float frameTime);
    // Ends the tween: on the target when the settings say so; the completion action runs unless
    // suppressed.
    void StopTweening(bool suppressOnComplete);
    // The force of the current phase for that time: an invalid-operation error in None and Finished.
    float GetForce(float delta) const;

private:
    void TrySwitchState();
    void Update();
    void Note(const char* line) const;

    ForceTweenerSettings _settings;
    platform::ILog* _log;
    Getter _target, _value;
    Setter _setter;
    std::function<void()> _onComplete;
    float _time = 0;
    State _state = State::None;
};

}  // namespace precinct::patrol
