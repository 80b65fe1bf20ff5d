// The world pass: scene content (the city map, the station) drawn under the screen UI through an
// orthographic camera.
//
// A world layer fills an ordinary DrawList, but in world units with y up: a rectangle's (X, Y) is its
// lower-left corner, points are world points, and font sizes and line widths are world units too. The
// window backend maps it through the layer's camera; tests can read the list as it is.
#pragma once

#include "platform/render/DrawList.h"

namespace precinct::platform {

struct OrthographicCamera {
    // The world point at the centre of the screen.
    Vec2 Position;
    // Half the visible height, in world units; the visible width follows the screen's aspect.
    float OrthographicSize = 5;

    bool operator==(const OrthographicCamera&) const = default;

    // Screen pixels per world unit on a screen this many pixels high.
    float PixelsPerUnit(float screenHeight) const {
        return OrthographicSize > 0 ? screenHeight / (2 * OrthographicSize) : 0;
    }
    // Screen pixels with y up (the UI's pointer space).
    Vec2 WorldToScreen(Vec2 world, Vec2 screenSize) const {
        return (world - Position) * PixelsPerUnit(screenSize.Y) + screenSize / 2;
    }
    Vec2 ScreenToWorld(Vec2 screen, Vec2 screenSize) const {
        float k = PixelsPerUnit(screenSize.Y);
        return k > 0 ? Position + (screen - screenSize / 2) / k : Position;
    }
};

class IWorldLayer {
public:
    virtual ~IWorldLayer() = default;
    virtual OrthographicCamera Camera() const = 0;
    // Appends this frame's commands, in world units (see above).
    virtual void DrawWorld(DrawList& list) const = 0;
};

}  // namespace precinct::platform
