// The scene side of a call mark: the placement that keeps the mark's object where its view model says
// (pushed back inside the screen's safe area where it would stick out), and the relay of the mark's countdown
// animation, which raises one PowerTick a step while the mark's power counts down.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "patrol/ui/GameplayCallMarkViewModel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace precinct::patrol {

// The mark of this object's data context, or none.
GameplayCallMarkViewModel* FindMark(const platform::Component& component);

// Sets its object's anchored position to the mark's AnchoredPosition every frame, moved just enough
// that the mark and everything drawn under it (its power badge) stay inside its parent's rectangle and
// the screen's safe area.
class CallMarkPlacement final : public platform::Component {
public:
    // The safe area in screen pixels; none: the parent's rectangle alone bounds the mark.
    using SafeAreaSource = std::function<std::optional<platform::Rect>()>;

    CallMarkPlacement() = default;
    explicit CallMarkPlacement(SafeAreaSource safeArea) : _safeArea(std::move(safeArea)) {}

protected:
    void LateUpdate(float) override;

private:
    SafeAreaSource _safeArea;
};

// The anchored position nearest to wanted at which the rectangles of the node and of every node under
// it, laid out in parentArea, lie inside bound (all in canvas units); one wider or taller than bound
// keeps its left or bottom edge on it.
platform::Vec2 KeepInside(const platform::Node& node, platform::Vec2 wanted, const platform::Rect& parentArea,
                          const platform::Rect& bound);

class CallMarkAnimatorEventsListener final : public platform::Component {
public:
    enum class Event : std::int32_t { None = 0, PowerTick = 1 };
    static constexpr float StepSeconds = 0.12f;  // the animation's step while the power counts down

    // None: nothing; PowerTick: raises PowerTicked; anything else is an argument-out-of-range error
    // naming "eventType".
    void OnEvent(Event eventType);
    platform::Signal<>& PowerTicked() { return _powerTicked; }

protected:
    void Awake() override;
    void Update(float delta) override;

private:
    platform::Signal<> _powerTicked;
    platform::Subscription _relay;
    float _elapsed = 0;
};

}  // namespace precinct::patrol
