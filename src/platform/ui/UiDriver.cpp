/*
 * Turns node paths into pointer and text input, so a script acts on the UI through the same
 * raycast and events as a player. A path is resolved to a node, the layout is brought up to date,
 * and the centre of the node's rectangle becomes the pointer position. Clicks and presses on a
 * node check that the pointer would land there and throw before sending an event; drags, scrolls
 * and releases skip that check.
 */
#include "platform/ui/UiDriver.h"

#include <charconv>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Widgets.h"

namespace precinct::platform {

namespace {

std::string Coordinate(float v) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 1);
    // to_chars adds no terminator, so the string ends at the pointer it returns. One digit is kept
    // after the point: 12.34 becomes 12.3, whatever the locale.
    return std::string(text, result.ptr);
}

std::string Point(Vec2 p) { return "(" + Coordinate(p.X) + ", " + Coordinate(p.Y) + ")"; }

template <class T>
T& Require(const Node& node, const char* what) {
    if (auto* c = node.GetComponent<T>()) return *c;
    throw UiDriverError("'" + node.Path() + "' has no " + what);
}

}  // namespace

Node& UiDriver::Find(std::string_view path) const {
    if (Node* node = _world.Find(path)) return *node;
    throw UiDriverError("no node '" + std::string(path) + "'");
}

Vec2 UiDriver::CenterOf(std::string_view path) const {
    Node& node = Find(path);
    // Brings the rectangles up to date first, so a change made since the last frame counts. A node
    // with no RectTransform of its own takes the centre of an ancestor's.
    _ui.Layout();
    auto* rt = node.GetComponentInParent<RectTransform>();
    if (!rt) throw UiDriverError("'" + node.Path() + "' is not a UI node");
    return rt->ScreenRect().Center();
}

Node* UiDriver::HitAt(std::string_view path) const { return _ui.Raycast(CenterOf(path)).Target; }

bool UiDriver::IsClickable(std::string_view path) const {
    Node& node = Find(path);
    if (!node.ActiveInHierarchy()) return false;
    Node* hit = HitAt(path);
    // A hit inside the node counts too, such as one on a button's label.
    return hit && (hit == &node || hit->IsDescendantOf(node));
}

Vec2 UiDriver::PressableCenter(std::string_view path, const char* action) const {
    return PressableCenter(Find(path), action);
}

Vec2 UiDriver::PressableCenter(Node& node, const char* action) const {
    const std::string what = std::string("cannot ") + action + " '" + node.Path() + "'";
    if (!node.ActiveInHierarchy()) throw UiDriverError(what + ": it is not active");
    _ui.Layout();
    auto* rt = node.GetComponentInParent<RectTransform>();
    if (!rt) throw UiDriverError("'" + node.Path() + "' is not a UI node");
    Vec2 at = rt->ScreenRect().Center();
    Node* hit = _ui.Raycast(at).Target;
    if (!hit) throw UiDriverError(what + ": the pointer at " + Point(at) + " hits nothing");
    if (hit != &node && !hit->IsDescendantOf(node))
        throw UiDriverError(what + ": the pointer at " + Point(at) + " hits '" + hit->Path() + "'");
    return at;
}

void UiDriver::Click(std::string_view path, int pointerId) { ClickAt(PressableCenter(path, "click"), pointerId); }

void UiDriver::Click(Node& node, int pointerId) { ClickAt(PressableCenter(node, "click"), pointerId); }

void UiDriver::Press(std::string_view path, int pointerId) {
    _events.PointerDown(pointerId, PressableCenter(path, "press"));
}

// Uses the node's present centre with no check, so a press can be ended even if the node has since
// been covered.
void UiDriver::Release(std::string_view path, int pointerId) { _events.PointerUp(pointerId, CenterOf(path)); }

bool UiDriver::Cancel() { return _events.Cancel(); }

void UiDriver::ClickAt(Vec2 position, int pointerId) {
    _events.PointerDown(pointerId, position);
    _events.PointerUp(pointerId, position);
}

void UiDriver::Drag(Vec2 from, Vec2 to, int steps, int pointerId) {
    _events.PointerDown(pointerId, from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // With 5 steps from x 0 to x 100 the moves go to 20, 40, 60, 80 and 100, so the last one
        // reaches the end before the release.
        _events.PointerMove(pointerId, from + (to - from) * t);
    }
    _events.PointerUp(pointerId, to);
}

void UiDriver::DragNode(std::string_view fromPath, std::string_view toPath, int steps, int pointerId) {
    // Both centres are found before the press: a missing node throws with nothing sent, and a
    // target that moves during the drag is not followed.
    Drag(CenterOf(fromPath), CenterOf(toPath), steps, pointerId);
}

void UiDriver::Scroll(std::string_view path, Vec2 delta) { _events.Scroll(CenterOf(path), delta); }

void UiDriver::Type(std::string_view path, std::string_view text) {
    // The click gives the field focus, which InputField needs to accept text; the new text is
    // added to what it holds.
    Click(path);
    _events.TextInput(text);
}

std::string UiDriver::ReadText(std::string_view path) const {
    Node& node = Find(path);
    if (auto* text = node.GetComponent<Text>()) return text->GetText();
    if (auto* input = node.GetComponent<InputField>()) return input->GetText();
    throw UiDriverError("'" + node.Path() + "' has no Text or InputField");
}

bool UiDriver::IsActive(std::string_view path) const { return Find(path).ActiveInHierarchy(); }

bool UiDriver::IsInteractable(std::string_view path) const {
    return Require<Selectable>(Find(path), "Selectable").IsInteractable();
}

bool UiDriver::IsOn(std::string_view path) const { return Require<Toggle>(Find(path), "Toggle").IsOn(); }

float UiDriver::SliderValue(std::string_view path) const { return Require<Slider>(Find(path), "Slider").Value(); }

}  // namespace precinct::platform
