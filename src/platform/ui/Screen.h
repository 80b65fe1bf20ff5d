// What the UI knows of the screen: its size in pixels, the safe area and the density.
#pragma once

#include "platform/render/Geometry.h"

namespace precinct::platform {

// Pixels, origin at the bottom-left corner, y up (the UI's layout space).
struct ScreenInfo {
    float Width = 1080;
    float Height = 1920;
    // The part not covered by notches and rounded corners; the whole screen when unset.
    Rect SafeArea{0, 0, 1080, 1920};
    // Dots per inch; 0 when the platform does not know.
    float Dpi = 0;
};

class IScreen {
public:
    virtual ~IScreen() = default;
    virtual ScreenInfo Info() const = 0;
};

// A screen of a set size (headless runs and tests).
class FixedScreen final : public IScreen {
public:
    FixedScreen() = default;
    FixedScreen(float width, float height) : _info{width, height, {0, 0, width, height}, 0} {}
    explicit FixedScreen(ScreenInfo info) : _info(info) {}
    ScreenInfo Info() const override { return _info; }
    void Set(ScreenInfo info) { _info = info; }

private:
    ScreenInfo _info;
};

}  // namespace precinct::platform
