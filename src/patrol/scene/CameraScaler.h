// The city camera's fit: the orthographic size that shows every camera include point on a screen of a given
// aspect, the camera staying centred where it is.
#pragma once

#include <optional>
#include <span>

#include "patrol/city/CityMap.h"
#include "platform/render/WorldView.h"
#include "platform/scene/Transform.h"

namespace precinct::patrol {

// A rotation as a unit quaternion; it turns the camera's own axes (x across the screen, y up it, z forward)
// into world directions.
struct CameraRotation {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 1;
    // Looking straight down (-y), with the screen's up along world +z and its right along world +x.
    static CameraRotation TopDown();
    platform::Vec3 Rotate(platform::Vec3 v) const;
    CameraRotation Inverse() const;
};

struct CameraScaler {
    // Half the visible height; none without include points (the camera keeps its size) or for an aspect that
    // is not above 0.
    static std::optional<float> FitOrthographicSize(std::span<const platform::Vec3> includePoints,
                                                    platform::Vec3 cameraPosition, CameraRotation rotation,
                                                    float aspect);
    // The city seen from above in a window of that many pixels: centred on the camera's x and z, sized to the
    // include points (the map's orthographic size when there are none or the window has no area).
    static platform::OrthographicCamera TopDown(const CityCamera& camera, int width, int height);
};

}  // namespace precinct::patrol
