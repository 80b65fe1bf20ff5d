// The larger widgets: slider, dropdown, input field and scroll view.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/scene/SceneEvent.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"

namespace precinct::platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, set by pressing or dragging along it. The fill node's upper
// anchor and the handle's anchors follow the value.
class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    SceneEvent<float> OnValueChanged{*this};

    float Value() const { return _value; }
    // Clamped (and rounded for whole numbers); raises OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool v);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection d) { _direction = d; }
    // 0..1 along the slider.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    void SetFillRect(Node* node) { _fill = node; }
    void SetHandleRect(Node* node) { _handle = node; }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    float Clamp(float v) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FromPointer(Vec2 position);

    float _value = 0;
    float _min = 0;
    float _max = 1;
    bool _whole = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    NodeRef _fill;
    NodeRef _handle;
};

// A choice among text options. A click opens a list of the options below it (a child "Dropdown List"
// with one "Item <i>" button each, on its own canvas above everything, plus a "Blocker" under the root
// canvas that closes the list when the pointer presses elsewhere).
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<int> OnValueChanged{*this};

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    // Clamped to the options; raises OnValueChanged when the value changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void SetCaptionText(Node* node);
    float ItemHeight() const { return _itemHeight; }
    void SetItemHeight(float h) { _itemHeight = h; }

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void RefreshCaption();
    void Select(int index);

    std::vector<std::string> _options;
    int _value = 0;
    float _itemHeight = 40;
    NodeRef _caption;
    NodeRef _list;
    NodeRef _blocker;
    std::vector<Subscription> _itemClicks;
};

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

// Editable text: a click gives it the keyboard focus; typed text and Backspace edit it; Enter or a
// press elsewhere ends the edit. The text node shows the text, the placeholder shows while it is empty.
class InputField final : public Selectable,
                         public ISelectHandler,
                         public IDeselectHandler,
                         public ITextInputHandler,
                         public IKeyHandler {
public:
    SceneEvent<std::string> OnValueChanged{*this};
    SceneEvent<std::string> OnEndEdit{*this};

    const std::string& GetText() const { return _text; }
    // Raises OnValueChanged when the text changes (the limit and content type apply).
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In characters (code points); 0 for no limit.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int limit) { _limit = limit; }
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType t) { _contentType = t; }
    void SetTextComponent(Node* node);
    void SetPlaceholder(Node* node);
    bool IsFocused() const { return _focused; }

    void OnSelect(EventSystem& events) override;
    void OnDeselect(EventSystem& events) override;
    void OnTextInput(std::string_view utf8, EventSystem& events) override;
    void OnKey(Key key, EventSystem& events) override;

protected:
    void Awake() override;

private:
    // The part of input that the content type accepts when appended to base.
    std::string Filter(std::string_view input, std::string_view base) const;
    void Apply(std::string text, bool notify);
    void Refresh();

    std::string _text;
    int _limit = 0;
    ContentType _contentType = ContentType::Standard;
    NodeRef _textComponent;
    NodeRef _placeholder;
    bool _focused = false;
};

// A viewport over larger content, moved by dragging or the wheel, clamped so the content covers the
// viewport (content smaller than the viewport stays at its top-left corner).
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Node* Content() const { return _content.Get(); }
    void SetContent(Node* node) { _content = node; }
    // Defaults to its own node.
    Node* Viewport() const;
    void SetViewport(Node* node) { _viewport = node; }
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool v) { _horizontal = v; }
    void SetVertical(bool v) { _vertical = v; }
    // Canvas units per wheel step.
    float ScrollSensitivity() const { return _sensitivity; }
    void SetScrollSensitivity(float s) { _sensitivity = s; }

    // 1 at the top, 0 at the bottom (as of the last layout pass).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // 0 at the left, 1 at the right.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate(float delta) override;

private:
    // Moves the content by offset (canvas units), clamped.
    void MoveContent(Vec2 offset);

    NodeRef _content;
    NodeRef _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    float _sensitivity = 40;
    bool _dragging = false;
    Vec2 _pointerStart;
    Vec2 _contentStart;
};

}  // namespace precinct::platform
