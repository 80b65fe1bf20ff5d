// Widgets that take input: the Selectable base (interactable flag, state tint), buttons and toggles.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneEvent.h"
#include "platform/ui/EventHandlers.h"

namespace precinct::platform {

class Graphic;

// Interactable when its own flag is set, it is active and enabled, and no canvas group above says
// otherwise. The first graphic on its node is tinted by its state.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    Color NormalColor() const { return _normal; }
    Color PressedColor() const { return _pressedColor; }
    Color DisabledColor() const { return _disabled; }
    void SetNormalColor(Color c) { _normal = c; }
    void SetPressedColor(Color c) { _pressedColor = c; }
    void SetDisabledColor(Color c) { _disabled = c; }
    // The tint for its current state.
    Color StateTint() const;
    // The graphic tinted by state: the first graphic on its node.
    const Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override { _pressed = false; }

private:
    bool _interactable = true;
    bool _pressed = false;
    Color _normal = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> OnClick{*this};
    void OnPointerClick(PointerEventData& data) override;
    // A press from code (the same checks as the pointer's).
    void Press();
};

// A switch: a click flips it; its graphic (a child such as a check mark) is shown while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<bool> OnValueChanged{*this};

    bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Node* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Node* node);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void Refresh();
    bool _isOn = false;
    NodeRef _graphic;
};

}  // namespace precinct::platform
