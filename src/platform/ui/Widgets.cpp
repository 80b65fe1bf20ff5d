/*
 * Holds the behaviour of a slider, a dropdown, a text field and a scroll area. In the first three
 * a new value is brought into its allowed range or form, stored and shown, and then the change
 * event is raised if it was asked for and the value differs. The nodes that show a value are
 * optional references, looked up on each use and skipped when null. The slider and the scroll area
 * work from laid-out rectangles, so a layout has to come before pointer input.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/JsonCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace precinct::platform {

// ---- Slider -------------------------------------------------------------------------------------------

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

// The bounds may come in either order, though std::clamp needs the lower one first: min 10 and max
// 0 allow 0 to 10.
float Slider::Clamp(float v) const {
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    return _whole ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    float v = Clamp(value);
    bool changed = v != _value;
    _value = v;
    // Done even when the value is the same, because a new range moves the handle: 5 sits at 0.5 of
    // 0 to 10 but at 0.25 of 0 to 20. It comes before the event, so listeners find the visuals up
    // to date.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Invoke(v);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

// Range changes re-clamp quietly: templates set them while they are being built.
void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, false);
}
void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, false);
}
void Slider::SetWholeNumbers(bool v) {
    _whole = v;
    Set(_value, false);
}

// An empty range gives 0 instead of a division by zero. A reversed range works too: 3 between min
// 10 and max 0 is -7 / -10, or 0.7.
float Slider::NormalizedValue() const { return _max == _min ? 0.0f : (_value - _min) / (_max - _min); }

void Slider::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    bool reverse = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    float t = NormalizedValue();
    auto set = [vertical](Vec2 v, float value) {
        (vertical ? v.Y : v.X) = value;
        return v;
    };
    if (Node* fill = _fill.Get()) {
        auto& rt = EnsureRectTransform(*fill);
        // The fill grows from the starting end. At t 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed; the other axis keeps its anchors.
        rt.SetAnchorMin(set(rt.AnchorMin(), reverse ? 1 - t : 0));
        rt.SetAnchorMax(set(rt.AnchorMax(), reverse ? 1 : t));
    }
    if (Node* handle = _handle.Get()) {
        auto& rt = EnsureRectTransform(*handle);
        float at = reverse ? 1 - t : t;
        rt.SetAnchorMin(set(rt.AnchorMin(), at));
        rt.SetAnchorMax(set(rt.AnchorMax(), at));
    }
}

// Measures along the parent of the handle, else of the fill, else the slider itself. The handle's
// anchors are fractions of its parent, so the handle lands at the pointer. In an area from 100 to
// 300, a pointer at 150 gives 0.25, or 0.75 when reversed.
void Slider::FromPointer(Vec2 position) {
    Node* areaNode = &GetNode();
    if (Node* h = _handle.Get(); h && h->Parent())
        areaNode = h->Parent();
    else if (Node* f = _fill.Get(); f && f->Parent())
        areaNode = f->Parent();
    auto* rt = areaNode->GetComponent<RectTransform>();
    if (!rt) return;
    Rect area = rt->ScreenRect();
    bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    bool reverse = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    float length = vertical ? area.Height : area.Width;
    if (length <= 0) return;
    float t = vertical ? (position.Y - area.Y) / length : (position.X - area.X) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) FromPointer(data.Position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.UseDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) FromPointer(data.Position);
}

// ---- Dropdown -----------------------------------------------------------------------------------------

void Dropdown::Awake() {
    Selectable::Awake();
    RefreshCaption();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker normally sits under the root canvas, outside this node, so it would stay behind
    // when the dropdown is disabled.
    Hide();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // An index past the new end moves to the last option, and an empty list leaves 0. No event is
    // raised.
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshCaption();
}

void Dropdown::SetValue(int value) {
    int v = std::clamp(value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    if (v == _value) return;
    _value = v;
    RefreshCaption();
    OnValueChanged.Invoke(v);
}

void Dropdown::SetValueWithoutNotify(int value) {
    _value = std::clamp(value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshCaption();
}

void Dropdown::SetCaptionText(Node* node) {
    _caption = node;
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    Node* caption = _caption.Get();
    if (!caption) return;
    if (auto* text = caption->GetComponent<Text>())
        text->SetText(_options.empty() ? std::string() : _options[static_cast<std::size_t>(_value)]);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

namespace {

// Keeps climbing after a match, so the outermost canvas wins. Null when there is none, and Show
// then falls back to the dropdown itself.
Node* RootCanvasNode(Node& from) {
    Node* found = nullptr;
    for (Node* n = &from; n; n = n->Parent())
        if (n->GetComponent<Canvas>()) found = n;
    return found;
}

Canvas& AddSortedCanvas(Node& node, int order) {
    auto& canvas = node.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(order);
    return canvas;
}

}  // namespace

// Builds the open list: a blocker over the root canvas that closes it when clicked, and a row for
// each option. Both are new nodes each time, and Hide destroys them.
void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    Node& self = GetNode();
    Node& blockerParent = RootCanvasNode(self) ? *RootCanvasNode(self) : self;

    Node& blocker = blockerParent.CreateChild("Blocker");
    blocker.AddComponent<RectTransform>().Stretch();
    // One below the list's order, so the list stays above the blocker while the blocker covers
    // canvases of lower order.
    AddSortedCanvas(blocker, 29999);
    blocker.AddComponent<Image>().SetColor(Color::TransparentWhite());
    _itemClicks.push_back(blocker.AddComponent<Button>().OnClick.AddListener([this] { Hide(); }));

    Node& list = self.CreateChild("Dropdown List");
    auto& listRect = list.AddComponent<RectTransform>();
    // Anchored to the bottom edge with its pivot at the top, so it hangs below the dropdown at
    // full width. Five rows of height 20 make it 100 high.
    listRect.SetAnchorMin({0, 0});
    listRect.SetAnchorMax({1, 0});
    listRect.SetPivot({0.5f, 1});
    listRect.SetSizeDelta({0, _itemHeight * static_cast<float>(_options.size())});
    listRect.SetAnchoredPosition({0, 0});
    AddSortedCanvas(list, 30000);
    list.AddComponent<Image>();

    for (std::size_t i = 0; i < _options.size(); ++i) {
        Node& item = list.CreateChild("Item " + std::to_string(i));
        auto& rt = item.AddComponent<RectTransform>();
        rt.SetAnchorMin({0, 1});
        rt.SetAnchorMax({1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, _itemHeight});
        // Rows go down from the list's top edge: with height 20, row 2 starts at -40.
        rt.SetAnchoredPosition({0, -_itemHeight * static_cast<float>(i)});
        auto& background = item.AddComponent<Image>();
        if (static_cast<int>(i) == _value) background.SetColor({0.85f, 0.85f, 0.85f, 1});
        int index = static_cast<int>(i);
        _itemClicks.push_back(item.AddComponent<Button>().OnClick.AddListener([this, index] { Select(index); }));
        Node& label = item.CreateChild("Label");
        label.AddComponent<RectTransform>().Stretch();
        auto& text = label.AddComponent<Text>();
        text.SetText(_options[i]);
        text.SetFontSize(_itemHeight * 0.5f);
        text.SetAlignment(TextAlignment::MiddleLeft);
        // Leaves the pointer to the row's Image, which is on the node with the Button.
        text.SetRaycastTarget(false);
    }
    _list = list;
    _blocker = blocker;
}

void Dropdown::Hide() {
    if (Node* list = _list.Get()) list->Destroy();
    if (Node* blocker = _blocker.Get()) blocker->Destroy();
    _list = NodeRef();
    _blocker = NodeRef();
    _itemClicks.clear();
}

void Dropdown::Select(int index) {
    SetValue(index);
    Hide();
}

// ---- InputField ---------------------------------------------------------------------------------------

namespace {

// Splits UTF-8 text into code points (as byte strings); malformed bytes count as one each.
std::vector<std::string_view> CodePoints(std::string_view text) {
    std::vector<std::string_view> points;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone decides the length: 0xC3 >> 5 is 0x6, so two bytes. A sequence cut
        // short at the end is limited to the bytes left.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        length = std::min(length, text.size() - i);
        points.push_back(text.substr(i, length));
        i += length;
    }
    return points;
}

bool IsAsciiDigit(std::string_view p) { return p.size() == 1 && p[0] >= '0' && p[0] <= '9'; }
bool IsAsciiLetter(std::string_view p) {
    return p.size() == 1 && ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z'));
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::SetTextComponent(Node* node) {
    _textComponent = node;
    Refresh();
}

void InputField::SetPlaceholder(Node* node) {
    _placeholder = node;
    Refresh();
}

// Keeps the code points that the content type allows; base is the text that input will follow. In
// number fields a minus is taken just at the very start and a decimal point once, counting what
// base holds: "-3" after "12" gives "3", and "1.2.3" alone gives "1.23".
std::string InputField::Filter(std::string_view input, std::string_view base) const {
    std::string out;
    bool hasPoint = base.find('.') != std::string_view::npos;
    bool empty = base.empty();
    for (auto p : CodePoints(input)) {
        bool keep = false;
        switch (_contentType) {
            case ContentType::Standard:
                keep = !(p.size() == 1 && static_cast<unsigned char>(p[0]) < 0x20);
                break;
            case ContentType::Alphanumeric:
                keep = IsAsciiDigit(p) || IsAsciiLetter(p);
                break;
            case ContentType::IntegerNumber:
                keep = IsAsciiDigit(p) || (p == "-" && empty && out.empty());
                break;
            case ContentType::DecimalNumber:
                keep = IsAsciiDigit(p) || (p == "-" && empty && out.empty()) || (p == "." && !hasPoint);
                if (p == ".") hasPoint = true;
                break;
        }
        if (keep) out += p;
    }
    return out;
}

// Callers filter first, so dropped characters do not use up the limit. It counts code points, not
// bytes, and zero or less means no limit.
void InputField::Apply(std::string text, bool notify) {
    if (_limit > 0) {
        auto points = CodePoints(text);
        if (points.size() > static_cast<std::size_t>(_limit)) {
            // points holds views into text, so the shortened text is built apart and moved in at
            // the end.
            std::string cut;
            for (std::size_t i = 0; i < static_cast<std::size_t>(_limit); ++i) cut += points[i];
            text = std::move(cut);
        }
    }
    // Compared after the cut, so typing into a full field raises no event.
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    if (notify) OnValueChanged.Invoke(_text);
}

void InputField::SetText(std::string text) { Apply(Filter(text, ""), true); }

void InputField::SetTextWithoutNotify(std::string text) { Apply(Filter(text, ""), false); }

void InputField::Refresh() {
    if (Node* node = _textComponent.Get())
        if (auto* text = node->GetComponent<Text>()) text->SetText(_text);
    if (Node* placeholder = _placeholder.Get()) placeholder->SetActive(_text.empty());
}

// A field that is not interactable can be selected but takes no text and sends no OnEndEdit.
void InputField::OnSelect(EventSystem&) { _focused = IsInteractable(); }

void InputField::OnDeselect(EventSystem&) {
    if (!_focused) return;
    // Cleared first, so a listener that causes another deselect does not get a second OnEndEdit.
    _focused = false;
    OnEndEdit.Invoke(_text);
}

void InputField::OnTextInput(std::string_view utf8, EventSystem&) {
    if (!_focused) return;
    Apply(_text + Filter(utf8, _text), true);
}

void InputField::OnKey(Key key, EventSystem& events) {
    if (!_focused) return;
    switch (key) {
        case Key::Backspace: {
            auto points = CodePoints(_text);
            if (points.empty()) return;
            // Removes one code point, not one byte: a two-byte letter at the end goes whole.
            Apply(_text.substr(0, _text.size() - points.back().size()), true);
            return;
        }
        case Key::Enter:
        case Key::Escape:
            // Both keys end editing by dropping the selection, with OnDeselect raising OnEndEdit;
            // the text stays as typed.
            events.SetSelected(nullptr);
            return;
        default:
            return;
    }
}

// ---- ScrollRect ---------------------------------------------------------------------------------------

void ScrollRect::Awake() { EnsureRectTransform(GetNode()); }

Node* ScrollRect::Viewport() const {
    Node* v = _viewport.Get();
    return v ? v : &GetNode();
}

namespace {

struct ScrollRects {
    RectTransform* Content;
    Rect ContentRect;
    Rect ViewRect;
};

std::optional<ScrollRects> RectsOf(Node* content, Node* viewport) {
    if (!content || !viewport) return std::nullopt;
    auto* c = content->GetComponent<RectTransform>();
    auto* v = viewport->GetComponent<RectTransform>();
    if (!c || !v) return std::nullopt;
    return ScrollRects{c, c->CanvasRect(), v->CanvasRect()};
}

// The offset that keeps [start + offset, start + offset + length] covering [viewStart, viewStart + viewLength];
// smaller content stays at alignedStart.
float ClampAxis(float start, float length, float viewStart, float viewLength, float offset, bool alignHigh) {
    if (length <= viewLength) {
        float aligned = alignHigh ? viewStart + viewLength - length : viewStart;
        return aligned - start;
    }
    // The content is longer than the view here, so the lower bound is below the upper one, as
    // std::clamp needs. With a view from 0 to 100, content of length 300 at 0 and offset -250, the
    // range is -200 to 0 and the result -200.
    float target = std::clamp(start + offset, viewStart + viewLength - length, viewStart);
    return target - start;
}

}  // namespace

// Scrolling, dragging and the position setters all move the content through here. offset is
// relative to its present place; each direction that scrolls is clamped and the other stays put.
void ScrollRect::MoveContent(Vec2 offset) {
    auto rects = RectsOf(_content.Get(), Viewport());
    if (!rects) return;
    const Rect& c = rects->ContentRect;
    const Rect& v = rects->ViewRect;
    Vec2 applied;
    applied.X = _horizontal ? ClampAxis(c.X, c.Width, v.X, v.Width, offset.X, false) : 0;
    applied.Y = _vertical ? ClampAxis(c.Y, c.Height, v.Y, v.Height, offset.Y, true) : 0;
    if (applied.X == 0 && applied.Y == 0) return;
    rects->Content->SetAnchoredPosition(rects->Content->AnchoredPosition() + applied);
}

void ScrollRect::LateUpdate(float) {
    // A zero offset still clamps, which pulls the content back into place after it or the view
    // changes size. During a drag OnDrag does the clamping.
    if (!_dragging) MoveContent({0, 0});
}

// 1 is the top and 0 the bottom; content that fits counts as the top. With content 300 high in a
// view of 100, a content top 50 above the view's gives 1 - 50 / 200 = 0.75.
float ScrollRect::VerticalNormalizedPosition() const {
    auto rects = RectsOf(_content.Get(), Viewport());
    if (!rects || rects->ContentRect.Height <= rects->ViewRect.Height) return 1;
    float overflow = rects->ContentRect.Height - rects->ViewRect.Height;
    return 1 - (rects->ContentRect.YMax() - rects->ViewRect.YMax()) / overflow;
}

// The reverse of VerticalNormalizedPosition: 0.75 with 200 of overflow puts the content top 50
// above the view's. MoveContent ignores the vertical offset if that direction does not scroll.
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    auto rects = RectsOf(_content.Get(), Viewport());
    if (!rects) return;
    float overflow = rects->ContentRect.Height - rects->ViewRect.Height;
    float targetTop = rects->ViewRect.YMax() + (1 - std::clamp(value, 0.0f, 1.0f)) * std::max(0.0f, overflow);
    MoveContent({0, targetTop - rects->ContentRect.YMax()});
}

float ScrollRect::HorizontalNormalizedPosition() const {
    auto rects = RectsOf(_content.Get(), Viewport());
    if (!rects || rects->ContentRect.Width <= rects->ViewRect.Width) return 0;
    // Here 0 is the left end: content 300 wide that starts 50 left of a view of 100 gives 50 / 200
    // = 0.25.
    return (rects->ViewRect.X - rects->ContentRect.X) / (rects->ContentRect.Width - rects->ViewRect.Width);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    auto rects = RectsOf(_content.Get(), Viewport());
    if (!rects) return;
    float overflow = std::max(0.0f, rects->ContentRect.Width - rects->ViewRect.Width);
    float targetLeft = rects->ViewRect.X - std::clamp(value, 0.0f, 1.0f) * overflow;
    MoveContent({targetLeft - rects->ContentRect.X, 0});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    auto* view = Viewport()->GetComponent<RectTransform>();
    Node* content = _content.Get();
    if (!view || !content) return;
    _dragging = true;
    // From the press, not from where the threshold was crossed, so the content follows the finger exactly.
    _pointerStart = view->ScreenToLocal(data.PressPosition);
    _contentStart = EnsureRectTransform(*content).AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging) return;
    auto* view = Viewport()->GetComponent<RectTransform>();
    Node* content = _content.Get();
    if (!view || !content) return;
    // Measured from the start of the drag, not from the last event, so clamping at an edge adds no
    // drift and the content meets the pointer again when it comes back.
    Vec2 wanted = _contentStart + (view->ScreenToLocal(data.Position) - _pointerStart);
    MoveContent(wanted - EnsureRectTransform(*content).AnchoredPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    Vec2 delta = data.ScrollDelta;
    // A plain wheel scrolls sideways when only that direction scrolls.
    if (!_vertical && _horizontal && delta.X == 0) delta = {delta.Y, 0};
    // With y up, a positive delta lowers the content and shows what is above: delta 1 and
    // sensitivity 20 give an offset of -20.
    MoveContent({-delta.X * _sensitivity, -delta.Y * _sensitivity});
}

}  // namespace precinct::platform
