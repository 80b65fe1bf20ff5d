// Small animations of UI and scene objects: the parameters an animation reads (Animator), a slide
// between two points, a random integer parameter cycle, and animation triggers fired by UI events.
// All of them tick on their own object's frame hooks, so they run exactly while it is enabled and
// active, and stop with it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/canvas/AnimationCurve.h"
#include "platform/binding/Bindable.h"
#include "platform/binding/BindingType.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/Node.h"

namespace precinct::framework {

// The named integers and triggers that an object's animations read; code and templates set them.
class Animator final : public platform::Component {
public:
    // 0 for a parameter never set.
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { _integers.insert_or_assign(std::string(name), value); }
    void SetTrigger(std::string_view name) { _triggers.insert_or_assign(std::string(name), true); }
    void ResetTrigger(std::string_view name) { _triggers.erase(std::string(name)); }
    bool IsTriggerSet(std::string_view name) const { return _triggers.find(name) != _triggers.end(); }
    // What a transition does when it fires: true once per SetTrigger.
    bool ConsumeTrigger(std::string_view name);

private:
    std::map<std::string, int, std::less<>> _integers;
    std::map<std::string, bool, std::less<>> _triggers;
};

// Slides its own object from From to To along MovementCurve, SpeedMultiplier runs per second; past the
// end it starts again at From. Restarts whenever enabled. A frame without both end points moves nothing.
class TranslateAnimator final : public platform::Component {
public:
    platform::Node* From() const { return _from.Get(); }
    void SetFrom(platform::Node* node) { _from = node; }
    platform::Node* To() const { return _to.Get(); }
    void SetTo(platform::Node* node) { _to = node; }
    // Kept for templates; the slide moves this component's own object.
    platform::Node* MovingObject() const { return _movingObject.Get(); }
    void SetMovingObject(platform::Node* node) { _movingObject = node; }
    float SpeedMultiplier() const { return _speedMultiplier; }
    void SetSpeedMultiplier(float speed) { _speedMultiplier = speed; }
    const AnimationCurve& MovementCurve() const { return _movementCurve; }
    void SetMovementCurve(AnimationCurve curve) { _movementCurve = std::move(curve); }
    // 0..1 along the slide.
    float Interpolator() const { return _interpolator; }

protected:
    void OnEnable() override { _interpolator = 0; }
    void Update(float delta) override;

private:
    platform::NodeRef _from;
    platform::NodeRef _to;
    platform::NodeRef _movingObject;
    float _speedMultiplier = 1;
    AnimationCurve _movementCurve = AnimationCurve::EaseInOut();
    float _interpolator = 0;
};

template <class T>
struct Interval {
    T From{};
    T To{};
    bool operator==(const Interval&) const = default;
};

// Drives an integer parameter of an Animator in cycles: 0, after a random delay a random value from
// PropertyValueInterval (To excluded), after a second random delay 0 again; then a new cycle, unless
// IsAlwaysAnimate is off. The data is checked whenever the object is enabled.
class RandomIntAnimationComponent final : public platform::Component {
public:
    explicit RandomIntAnimationComponent(platform::IRandom& random) : _random(random) {}

    const std::string& PropertyName() const { return _propertyName; }
    void SetPropertyName(std::string name) { _propertyName = std::move(name); }
    Interval<int> PropertyValueInterval() const { return _propertyValueInterval; }
    void SetPropertyValueInterval(Interval<int> v) { _propertyValueInterval = v; }
    Interval<float> SetIntInterval() const { return _setIntInterval; }
    void SetSetIntInterval(Interval<float> v) { _setIntInterval = v; }
    Interval<float> RevertIntInterval() const { return _revertIntInterval; }
    void SetRevertIntInterval(Interval<float> v) { _revertIntInterval = v; }
    Animator* GetAnimator() const { return _animator.Get(); }
    void SetAnimator(Animator* animator) { _animator = animator; }
    bool IsResetOnEnable() const { return _isResetOnEnable; }
    void SetIsResetOnEnable(bool v) { _isResetOnEnable = v; }
    bool IsAlwaysAnimate() const { return _isAlwaysAnimate; }
    void SetIsAlwaysAnimate(bool v) { _isAlwaysAnimate = v; }

    int RandomValue() const { return _randomValue; }

protected:
    void Awake() override { _isDone = _isReverted = false; }
    // Fails with "Invalid editor random int data" for an inverted delay interval and with
    // "Invalid editor random int data. Start value is negative" for a negative one.
    void OnEnable() override;
    void Update(float delta) override;

private:
    void DrawValues();
    void SetParameter(int value);

    platform::IRandom& _random;
    std::string _propertyName = "Random";
    Interval<int> _propertyValueInterval{1, 0};
    Interval<float> _setIntInterval;
    Interval<float> _revertIntInterval;
    platform::ComponentRef<Animator> _animator;
    bool _isResetOnEnable = true;
    bool _isAlwaysAnimate = true;
    int _randomValue = 0;
    float _setTimer = 0;
    float _revertTimer = 0;
    bool _isDone = false;
    bool _isReverted = false;
    float _timer = 0;
};

// Lets template events fire animation triggers: a listener "AnimTrigger" with the trigger's name as
// its argument sets that trigger on the Animator.
class EventTriggerAdapterComponent final : public platform::Component, public platform::Bindable {
public:
    Animator* GetAnimator() const { return _animator.Get(); }
    void SetAnimator(Animator* animator) { _animator = animator; }

    // Does nothing without an animator.
    void AnimTrigger(const std::string& animTriggerName);

    static void DescribeBindings(platform::BindingTypeBuilder<EventTriggerAdapterComponent>& b) {
        b.Method("AnimTrigger", &EventTriggerAdapterComponent::AnimTrigger);
    }

private:
    platform::ComponentRef<Animator> _animator;
};

}  // namespace precinct::framework

namespace precinct::platform {

// An interval is written [from, to].
template <class T>
struct JsonCodec<framework::Interval<T>> {
    static framework::Interval<T> Read(const Json& j) {
        if (!j.is_array() || j.size() != 2) throw std::invalid_argument("expected [from, to]");
        return {JsonCodec<T>::Read(j[0]), JsonCodec<T>::Read(j[1])};
    }
    static Json Write(const framework::Interval<T>& v) {
        return Json::array({JsonCodec<T>::Write(v.From), JsonCodec<T>::Write(v.To)});
    }
};

}  // namespace precinct::platform
