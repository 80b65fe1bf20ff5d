// The desktop window as the UI's screen, and the conversion of SDL's pointer coordinates (window
// coordinates or 0..1 touch positions, y down) into the UI's screen pixels (y up).
#pragma once

#include "platform/ui/Screen.h"

namespace precinct::platform {

class WindowScreen final : public IScreen {
public:
    // Window coordinates and output pixels are the same until told otherwise.
    WindowScreen(float width, float height) { Resize({width, height}, {width, height}); }

    ScreenInfo Info() const override { return _info; }
    Vec2 WindowSize() const { return _window; }

    // The window's size in window coordinates and its output in pixels. A size with no area (a window
    // shrunk to nothing) changes nothing and returns false, so the UI keeps its last layout.
    bool Resize(Vec2 windowSize, Vec2 pixelSize) {
        if (windowSize.X <= 0 || windowSize.Y <= 0 || pixelSize.X <= 0 || pixelSize.Y <= 0) return false;
        _window = windowSize;
        _info.Width = pixelSize.X;
        _info.Height = pixelSize.Y;
        _info.SafeArea = {0, 0, pixelSize.X, pixelSize.Y};
        return true;
    }
    void SetDpi(float dpi) { _info.Dpi = dpi; }

    // A point in window coordinates (SDL mouse events) as screen pixels, y up.
    Vec2 FromWindow(float x, float y) const {
        const float kx = _info.Width / _window.X, ky = _info.Height / _window.Y;
        return {x * kx, _info.Height - y * ky};
    }
    // A touch position (0..1 across the window, y down) as screen pixels, y up.
    Vec2 FromNormalized(float x, float y) const { return {x * _info.Width, _info.Height - y * _info.Height}; }

private:
    ScreenInfo _info;
    Vec2 _window{1, 1};
};

}  // namespace precinct::platform
