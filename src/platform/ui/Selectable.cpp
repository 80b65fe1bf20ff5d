/*
 * Turns pointer events into a pressed state, clicks and toggle flips. IsInteractable is evaluated
 * afresh at each press, click and tint query, so a canvas group can block a widget whose own flag
 * is still true.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/JsonCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace precinct::platform {

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && GroupStateOf(GetNode()).Interactable;
}

Color Selectable::StateTint() const {
    if (!IsInteractable()) return _disabled;
    return _pressed ? _pressedColor : _normal;
}

const Graphic* Selectable::TargetGraphic() const { return GetNode().GetComponent<Graphic>(); }

void Selectable::Awake() { EnsureRectTransform(GetNode()); }

void Selectable::OnPointerDown(PointerEventData&) { _pressed = IsInteractable(); }

void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) OnClick.Invoke();
}

void Toggle::Awake() {
    Selectable::Awake();
    Refresh();
}

// The value and the graphic are updated before the event is raised, so a listener that reads IsOn
// sees the new state. Setting the current value again returns early and raises nothing.
void Toggle::SetIsOn(bool on) {
    if (_isOn == on) return;
    _isOn = on;
    Refresh();
    OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    Refresh();
}

void Toggle::SetGraphic(Node* node) {
    _graphic = node;
    Refresh();
}

void Toggle::Refresh() {
    if (Node* g = _graphic.Get()) g->SetActive(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace precinct::platform
