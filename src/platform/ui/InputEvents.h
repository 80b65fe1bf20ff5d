// Pointer and cancel events as template events, for view models that need more than a click: a press
// and its release (buttons that repeat while held), and backing out of a popup.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneEvent.h"
#include "platform/ui/EventHandlers.h"

namespace precinct::platform {

// Raises OnDown when a pointer presses its node and OnUp when that press ends: released anywhere,
// taken over by a drag, or cut short because the node went inactive, so a listener that starts
// something on the press always hears its end. A Selectable on the node that is not interactable
// makes the press go unheard.
class PressEvents final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    SceneEvent<> OnDown{*this};
    SceneEvent<> OnUp{*this};

    bool IsHeld() const { return _held; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    void Release();
    bool _held = false;
};

// Raises OnCancel when the player backs out while its node is the top-most one that listens for it.
// A node with no listener on it still takes the cancel, so that a popup that needs an answer keeps
// the cancel from reaching what lies under it.
class CancelEvents final : public Component, public ICancelHandler {
public:
    SceneEvent<> Cancelled{*this};
    void OnCancel(EventSystem& events) override;
};

}  // namespace precinct::platform
