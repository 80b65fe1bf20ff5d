/*
 * Translates SDL events into calls on the UI's event system. The mouse keeps one fixed pointer id,
 * while a finger is given an id of its own when it goes down and gives it up when it lifts. Handle
 * is the entry point and answers whether it used the event. Pointer positions go through the
 * screen mapping first, so size changes must reach Resize for later presses to land in the right
 * place.
 */
#include "platform/window/SdlUiInput.h"

#include <SDL.h>

namespace precinct::platform {

namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        // Character keys are not mapped: their text arrives separately, as SDL_TEXTINPUT.
        default:
            return std::nullopt;
    }
}

}  // namespace

bool SdlUiInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as mouse events. The finger cases below serve that
            // touch, so the copy is dropped here; otherwise one tap would press twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            _events.PointerMove(MousePointer, _screen.FromWindow(static_cast<float>(event.motion.x),
                                                                 static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 at = _screen.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                _events.PointerDown(MousePointer, at);
            else
                _events.PointerUp(MousePointer, at);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped wheel reports both axes with the sign reversed: a reported -1 times -1
            // gives the same +1 step as a normal wheel.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _events.Scroll(
                _screen.FromWindow(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
                {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto& touch = event.tfinger;
            // The reverse of the mouse check: touches that SDL makes up from the mouse are
            // dropped, as the mouse cases already serve them.
            if (touch.touchId == SDL_MOUSE_TOUCHID) return false;
            const std::pair<std::int64_t, std::int64_t> finger{touch.touchId, touch.fingerId};
            const Vec2 at = _screen.FromNormalized(touch.x, touch.y);
            if (event.type == SDL_FINGERDOWN) {
                _events.PointerDown(TakePointer(finger), at);
                return true;
            }
            auto it = _fingers.find(finger);
            if (it == _fingers.end()) return false;  // a finger that was down before the window saw it
            const int pointer = it->second;
            if (event.type == SDL_FINGERMOTION) {
                _events.PointerMove(pointer, at);
            } else {
                // Forgotten before the release is passed on, so PointerOf no longer finds the
                // finger during that call. The id was copied first because erasing invalidates the
                // iterator.
                _fingers.erase(it);
                _events.PointerUp(pointer, at);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            _events.TextInput(event.text.text);
            return true;
        case SDL_KEYDOWN:
            // The phone's back button arrives as AC_BACK; with Escape it backs out of the front popup.
            if (event.key.keysym.sym == SDLK_AC_BACK) {
                _events.Cancel();
                return true;
            }
            if (auto key = KeyOf(event.key.keysym.sym)) {
                _events.KeyDown(*key);
                // Escape goes out twice, first as a key and then as a cancel, while the back
                // button above only cancels.
                if (*key == Key::Escape) _events.Cancel();
                return true;
            }
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
            Resize(event);
            return true;
        default:
            return false;
    }
}

// The key needs both ids, since two touch devices may use the same finger id. The answer is empty
// for a finger not known to be down.
std::optional<int> SdlUiInput::PointerOf(std::int64_t touchId, std::int64_t fingerId) const {
    auto it = _fingers.find({touchId, fingerId});
    if (it == _fingers.end()) return std::nullopt;
    return it->second;
}

// The lowest id from 1 that no other finger holds, so ids stay small and a lifted finger's id is reused.
int SdlUiInput::TakePointer(std::pair<std::int64_t, std::int64_t> finger) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;  // a lost finger-up
    auto taken = [&](int candidate) {
        for (const auto& [key, pointer] : _fingers)
            if (pointer == candidate) return true;
        return false;
    };
    // Starting above the mouse's id keeps fingers apart from it. With 1 and 3 held, 1 is found
    // taken and the new finger gets 2.
    int id = MousePointer + 1;
    while (taken(id)) ++id;
    _fingers.emplace(finger, id);
    return id;
}

void SdlUiInput::Resize(const SDL_Event& event) {
    const Vec2 window{static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
    // Window units and pixels differ on high-density displays, for example 540x960 units over
    // 1080x1920 pixels. If the window can't be found by its id, the two sizes are taken as equal.
    Vec2 pixels = window;
    if (SDL_Window* handle = SDL_GetWindowFromID(event.window.windowID)) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(handle, &w, &h);
        pixels = {static_cast<float>(w), static_cast<float>(h)};
    }
    if (_screen.Resize(window, pixels)) _ui.Layout();
}

}  // namespace precinct::platform
