// The event system: pointer input (with pointer ids), the wheel, text and keys, delivered to UI
// components through the raycast of UiSystem.
//
// Each event goes to the nearest node at or above the node hit that has a handler for it, and there to
// every enabled handler component in order. A press goes to the pointer-down handlers (else to the
// nearest node with click handlers), and that node becomes the press target; the nearest node with
// drag handlers becomes the drag target. Moving past the drag threshold (from the press position)
// begins the drag; a drag taken by another node than the press target cancels the press. A release
// over the press target's click handlers clicks, unless the press was cancelled; a release after a
// drag drops on the nearest drop handler under the pointer and ends the drag. Every handler's failure
// is logged and isolated. The layout is brought up to date before each event, so handlers see
// current rectangles. A cancel (Escape) is not aimed by the pointer or the focus: it goes to the
// top-most drawn node that handles it, so the popup in front hears it.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiSystem.h"

namespace precinct::platform {

class EventSystem {
public:
    EventSystem(UiSystem& ui, ILog& log);

    // Pixels from the press position before a drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Pointer positions are screen pixels, y up.
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    // Wheel steps: positive y away from the user.
    void Scroll(Vec2 position, Vec2 delta);
    // To the selected node (keyboard focus).
    void TextInput(std::string_view utf8);
    void KeyDown(Key key);
    // The player backs out: to the top-most drawn node with a cancel handler (see ICancelHandler).
    // False when no node takes it.
    bool Cancel();

    Node* Selected() const { return _selected.Get(); }
    // Deselects the old node and selects the new one (null: none).
    void SetSelected(Node* node);

    // The frame clock, for gesture code and the pointer data (call once per frame).
    void BeginFrame(float frameTime);
    // Ends the frame: the per-frame movement and wheel start again from zero.
    void EndFrame();

    struct PointerInfo {
        int Id = 0;
        Vec2 Position;
        Vec2 FrameDelta;  // movement during this frame
    };
    // The pointers held down now, by id.
    std::vector<PointerInfo> PressedPointers() const;
    Vec2 WheelThisFrame() const { return _wheel; }
    bool IsDragging(int pointerId) const;

private:
    struct PointerState {
        PointerEventData Data;
        bool Pressed = false;
        NodeRef Press;
        NodeRef Drag;
        NodeRef Hover;
        Vec2 FrameDelta;
    };

    PointerState& State(int pointerId);
    void Prepare(PointerState& state, Vec2 position);
    void UpdateHover(PointerState& state, Node* hit);
    template <class H, class F>
    bool Execute(Node* node, F&& call);
    template <class H, class F>
    Node* ExecuteHierarchy(Node* start, F&& call);

    UiSystem& _ui;
    ILog& _log;
    float _dragThreshold = 10;
    float _frameTime = 0;
    std::map<int, PointerState> _pointers;
    NodeRef _selected;
    Vec2 _wheel;
};

// The nearest node at or above start with an enabled, active component implementing H.
template <class H>
Node* FindHandlerNode(Node* start) {
    for (Node* n = start; n; n = n->Parent())
        for (Component* c : n->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return n;
    return nullptr;
}

}  // namespace precinct::platform
