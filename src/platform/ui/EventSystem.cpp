/*
 * Turns raw pointer, wheel, text and key calls into handler calls on scene nodes. The pointer
 * methods run Prepare, which refreshes the layout, the movement and the raycast result in the
 * state kept for that pointer id, and then deliver through Execute. PointerDown stores the press
 * and drag targets that PointerMove and PointerUp rely on, and PointerUp clears them. Text and
 * keys skip the raycast and go to the selected node. Movement and wheel add up until EndFrame
 * resets them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace precinct::platform {

EventSystem::EventSystem(UiSystem& ui, ILog& log) : _ui(ui), _log(log) {}

namespace {

template <class H>
std::vector<H*> HandlersOn(Node& node) {
    std::vector<H*> found;
    for (Component* c : node.Components())
        if (c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c)) found.push_back(h);
    return found;
}

}  // namespace

// Every handler of the node hears the event, in component order.
template <class H, class F>
bool EventSystem::Execute(Node* node, F&& call) {
    if (!node || node->Destroyed()) return false;
    auto handlers = HandlersOn<H>(*node);
    for (H* handler : handlers) {
        // Checked again because an earlier handler on this node may have disabled this one since
        // the list was made.
        if (!dynamic_cast<Component*>(handler)->IsActiveAndEnabled()) continue;
        try {
            call(*handler);
        } catch (...) {
            _log.Error("[EventSystem]: a handler on '" + node->Path() +
                       "' failed: " + DescribeException(std::current_exception()));
        }
    }
    // True when the node had enabled handlers, even if they threw or were switched off meanwhile;
    // Cancel stops at such a node.
    return !handlers.empty();
}

template <class H, class F>
Node* EventSystem::ExecuteHierarchy(Node* start, F&& call) {
    Node* node = FindHandlerNode<H>(start);
    if (node) Execute<H>(node, call);
    return node;
}

// Makes the state on the first event of an id. References into a std::map stay valid when other
// ids are added, so the callers can hold one across handler calls.
EventSystem::PointerState& EventSystem::State(int pointerId) {
    auto& state = _pointers[pointerId];
    state.Data.PointerId = pointerId;
    return state;
}

void EventSystem::Prepare(PointerState& state, Vec2 position) {
    _ui.Layout();
    // Delta must be taken before Position is overwritten. Several moves in one frame each replace
    // Delta but add to FrameDelta: moves of 3 and then 4 pixels to the right leave Delta at 4 and
    // FrameDelta at 7.
    state.Data.Delta = position - state.Data.Position;
    state.FrameDelta = state.FrameDelta + state.Data.Delta;
    state.Data.Position = position;
    state.Data.FrameTime = _frameTime;
    state.Data.System = this;
    state.Data.CurrentRaycast = _ui.Raycast(position).Target;
    state.Data.PointerPress = state.Press.Get();
    state.Data.PointerDrag = state.Drag.Get();
}

void EventSystem::UpdateHover(PointerState& state, Node* hit) {
    Node* old = state.Hover.Get();
    if (old == hit) return;
    // Exit the nodes the pointer left and enter the ones it reached, up to their common ancestor.
    auto chain = [](Node* n) {
        std::vector<Node*> list;
        for (; n; n = n->Parent()) list.push_back(n);
        return list;
    };
    // When the pointer goes from A/B/C to A/D, C and then B hear the exit, D hears the enter, and
    // A, being on both chains, hears nothing. A null hit gives an empty chain, so all the old
    // nodes are exited.
    auto oldChain = chain(old), newChain = chain(hit);
    for (Node* n : oldChain)
        if (std::find(newChain.begin(), newChain.end(), n) == newChain.end())
            Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(state.Data); });
    for (Node* n : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), n) == oldChain.end())
            Execute<IPointerEnterHandler>(n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(state.Data); });
    state.Hover = hit;
}

void EventSystem::PointerDown(int pointerId, Vec2 position) {
    auto& state = State(pointerId);
    if (state.Pressed) PointerUp(pointerId, position);  // a lost release: finish the old press first
    // Set ahead of Prepare so that Delta comes out as zero: the jump from where this pointer was
    // last seen is not a movement.
    state.Data.Position = position;
    Prepare(state, position);
    auto& data = state.Data;
    Node* hit = data.CurrentRaycast;
    UpdateHover(state, hit);
    data.PressPosition = position;
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.EligibleForClick = true;
    state.Pressed = true;

    // A press where no node takes selection passes null, which clears the focus. This happens
    // before the pointer-down handlers run, so they may still select something else.
    SetSelected(FindHandlerNode<ISelectHandler>(hit));
    Node* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!press) press = FindHandlerNode<IPointerClickHandler>(hit);
    state.Press = press;
    state.Drag = FindHandlerNode<IDragHandler>(hit);
    data.PointerPress = press;
    data.PointerDrag = state.Drag.Get();
    Execute<IInitializePotentialDragHandler>(
        state.Drag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
    auto& state = State(pointerId);
    Prepare(state, position);
    auto& data = state.Data;
    UpdateHover(state, data.CurrentRaycast);
    if (!state.Pressed) return;
    Node* drag = state.Drag.Get();
    if (!drag) return;
    if (!data.Dragging) {
        // Squares are compared to spare the root. With the default of 10, a move by (6, 7) gives
        // 85 and waits, while (6, 8) gives 100 and begins the drag.
        float threshold = _dragThreshold * _dragThreshold;
        if (data.UseDragThreshold && (position - data.PressPosition).SquaredLength() < threshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.Dragging = true;
    }
    // A drag taken by another node than the press target cancels the press.
    if (Node* press = state.Press.Get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.EligibleForClick = false;
        state.Press = NodeRef();
        data.PointerPress = nullptr;
    }
    Execute<IDragHandler>(state.Drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
    auto& state = State(pointerId);
    if (!state.Pressed) return;
    Prepare(state, position);
    auto& data = state.Data;
    Node* hit = data.CurrentRaycast;
    Node* press = state.Press.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click needs the nearest click handler under the release to be the press target itself. A
    // child that took the press with a pointer-down handler therefore keeps its parent from being
    // clicked.
    Node* clickHandler = FindHandlerNode<IPointerClickHandler>(hit);
    if (press && press == clickHandler && data.EligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (Node* drag = state.Drag.Get(); drag && data.Dragging) {
        // Drop comes before end, while Dragging and PointerDrag are still set for both.
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
        Execute<IEndDragHandler>(state.Drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    state.Pressed = false;
    state.Press = NodeRef();
    state.Drag = NodeRef();
    data.Dragging = false;
    data.EligibleForClick = false;
    data.PointerPress = nullptr;
    data.PointerDrag = nullptr;
    UpdateHover(state, hit);
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    _wheel = _wheel + delta;
    _ui.Layout();
    PointerEventData data;
    data.Position = position;
    data.ScrollDelta = delta;
    data.FrameTime = _frameTime;
    data.System = this;
    data.CurrentRaycast = _ui.Raycast(position).Target;
    ExecuteHierarchy<IScrollHandler>(data.CurrentRaycast, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::TextInput(std::string_view utf8) {
    Execute<ITextInputHandler>(_selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8, *this); });
}

void EventSystem::KeyDown(Key key) {
    Execute<IKeyHandler>(_selected.Get(), [&](IKeyHandler& h) { h.OnKey(key, *this); });
}

bool EventSystem::Cancel() {
    _ui.Layout();
    const auto nodes = _ui.NodesInDrawOrder();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (Execute<ICancelHandler>(*it, [&](ICancelHandler& h) { h.OnCancel(*this); })) return true;
    return false;
}

void EventSystem::SetSelected(Node* node) {
    Node* old = _selected.Get();
    if (old == node) return;
    // Stored before the calls, so OnDeselect already sees the new selection. If that handler
    // selects yet another node, the check below fails and this node gets no OnSelect from here.
    _selected = node;
    Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(*this); });
    if (_selected.Get() == node) Execute<ISelectHandler>(node, [&](ISelectHandler& h) { h.OnSelect(*this); });
}

void EventSystem::BeginFrame(float frameTime) { _frameTime = frameTime; }

void EventSystem::EndFrame() {
    _wheel = {};
    for (auto& [id, state] : _pointers) state.FrameDelta = {};
}

std::vector<EventSystem::PointerInfo> EventSystem::PressedPointers() const {
    std::vector<PointerInfo> list;
    for (const auto& [id, state] : _pointers)
        if (state.Pressed) list.push_back({id, state.Data.Position, state.FrameDelta});
    return list;
}

bool EventSystem::IsDragging(int pointerId) const {
    // Uses find rather than State, so that asking about an unknown id adds no entry.
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.Pressed && it->second.Data.Dragging;
}

}  // namespace precinct::platform
