// Turns SDL's input events into the UI event system's: the left mouse button is pointer 0, each
// finger on a touch screen gets its own pointer id from 1 up while it touches, the wheel scrolls (and
// counts as the frame's zoom input), text and editing keys go to the selected node, Escape (and a
// phone's back button) backs out of the front popup, and a resize of the window lays the canvases out
// again. Mouse events that SDL makes up from touches, and touches it makes up from the mouse, are
// dropped, so that no press arrives twice.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/WindowScreen.h"

union SDL_Event;

namespace precinct::platform {

class SdlUiInput {
public:
    static constexpr int MousePointer = 0;

    SdlUiInput(EventSystem& events, UiSystem& ui, WindowScreen& screen) : _events(events), _ui(ui), _screen(screen) {}

    // True when the event was one of the above.
    bool Handle(const SDL_Event& event);

    // The pointer id of a finger while it touches.
    std::optional<int> PointerOf(std::int64_t touchId, std::int64_t fingerId) const;

private:
    int TakePointer(std::pair<std::int64_t, std::int64_t> finger);
    void Resize(const SDL_Event& event);

    EventSystem& _events;
    UiSystem& _ui;
    WindowScreen& _screen;
    std::map<std::pair<std::int64_t, std::int64_t>, int> _fingers;
};

}  // namespace precinct::platform
