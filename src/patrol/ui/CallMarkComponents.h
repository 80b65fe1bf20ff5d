// The scene side of a call mark: the placement that keeps the mark's object where its view model says,
// and the relay of the mark's countdown animation, which raises one PowerTick a step while the mark's
// power counts down.
#pragma once

#include <cstdint>

#include "patrol/ui/GameplayCallMarkViewModel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace precinct::patrol {

// The mark of this object's data context, or none.
GameplayCallMarkViewModel* FindMark(const platform::Component& component);

// Sets its object's anchored position to the mark's AnchoredPosition every frame.
class CallMarkPlacement final : public platform::Component {
protected:
    void LateUpdate(float) override;
};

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
