// What the event system tells UI components: pointer data and the handler interfaces a component
// implements to hear an event. The event system delivers each event to the nearest enabled handler
// at or above the node the pointer hits (see EventSystem).
#pragma once

#include <string_view>

#include "platform/render/Geometry.h"

namespace precinct::platform {

class Node;
class EventSystem;

// Positions are screen pixels, y up. Node pointers are valid during the call only.
struct PointerEventData {
    int PointerId = 0;
    Vec2 Position;
    // Movement since the previous event of this pointer.
    Vec2 Delta;
    Vec2 PressPosition;
    Vec2 ScrollDelta;
    bool Dragging = false;
    // A handler of the potential drag may clear it to start dragging on the first movement.
    bool UseDragThreshold = true;
    bool EligibleForClick = false;
    // The duration of the current frame, in seconds.
    float FrameTime = 0;
    Node* CurrentRaycast = nullptr;  // what the pointer is over
    Node* PointerPress = nullptr;    // the node that took the press
    Node* PointerDrag = nullptr;     // the node that takes the drag
    EventSystem* System = nullptr;
};

enum class Key { Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End };

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A press and release over the same handler, without a drag taken by another node in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// On the press, for the node that would take a drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// The node under the pointer when a drag ends.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// Keyboard focus: the selected node hears text and keys.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(EventSystem& events) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(EventSystem& events) = 0;
};
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8, EventSystem& events) = 0;
};
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    virtual void OnKey(Key key, EventSystem& events) = 0;
};
// The player backs out (Escape on the desktop): heard by the top-most node that has this handler.
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(EventSystem& events) = 0;
};

}  // namespace precinct::platform
