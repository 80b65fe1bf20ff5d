#include "patrol/ui/CallMarkComponents.h"

#include <string>

#include "ecs/EcsErrors.h"
#include "platform/binding/DataContext.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace precinct::patrol {

GameplayCallMarkViewModel* FindMark(const platform::Component& component) {
    if (!component.Attached()) return nullptr;
    for (platform::Node* node = &component.GetNode(); node; node = node->Parent())
        if (auto* context = node->GetComponent<platform::DataContext>())
            return dynamic_cast<GameplayCallMarkViewModel*>(context->Model());
    return nullptr;
}

void CallMarkPlacement::LateUpdate(float) {
    auto* mark = FindMark(*this);
    auto* rect = GetNode().GetComponent<platform::RectTransform>();
    if (mark && rect && !(rect->AnchoredPosition() == mark->AnchoredPosition()))
        rect->SetAnchoredPosition(mark->AnchoredPosition());
}

void CallMarkAnimatorEventsListener::OnEvent(Event eventType) {
    switch (eventType) {
        case Event::None:
            return;
        case Event::PowerTick:
            _powerTicked.Raise();
            return;
    }
    throw ecs::ArgumentOutOfRangeError("eventType", "is " + std::to_string(static_cast<std::int32_t>(eventType)));
}

void CallMarkAnimatorEventsListener::Awake() {
    // As the mark's template wires it: each tick is one step of the mark's countdown.
    _relay = _powerTicked.Subscribe([this] {
        if (auto* mark = FindMark(*this)) mark->OnPowerTicked();
    });
}

void CallMarkAnimatorEventsListener::Update(float delta) {
    const GameplayCallMarkViewModel* mark = FindMark(*this);
    if (!mark || !mark->IsPowerTicking()) {
        _elapsed = 0;
        return;
    }
    for (_elapsed += delta; _elapsed >= StepSeconds; _elapsed -= StepSeconds) OnEvent(Event::PowerTick);
}

}  // namespace precinct::patrol
