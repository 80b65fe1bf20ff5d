#include "platform/ui/InputEvents.h"

#include "platform/scene/JsonCodec.h"
#include "platform/scene/Node.h"
#include "platform/ui/Selectable.h"

namespace precinct::platform {

void PressEvents::OnPointerDown(PointerEventData&) {
    if (const auto* selectable = GetNode().GetComponent<Selectable>(); selectable && !selectable->IsInteractable())
        return;
    if (_held) return;  // a second pointer on a held node: the first press's end ends it
    _held = true;
    OnDown.Invoke();
}

void PressEvents::OnPointerUp(PointerEventData&) { Release(); }

void PressEvents::OnDisable() { Release(); }

void PressEvents::Release() {
    if (!_held) return;
    _held = false;
    OnUp.Invoke();
}

void CancelEvents::OnCancel(EventSystem&) { Cancelled.Invoke(); }

}  // namespace precinct::platform
