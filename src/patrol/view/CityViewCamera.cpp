/*
 * Projects world points to the screen with a top-down view fitted to the current screen size.
 * Current refits only when that size has changed, and the other projections go through it, so they
 * follow a resize without being told.
 */
#include "patrol/view/CityViewCamera.h"

#include <cmath>

#include "patrol/scene/CameraScaler.h"

namespace precinct::patrol {

platform::Vec2 CityViewCamera::ScreenSize() const {
    const platform::ScreenInfo info = _screen.Info();
    return {info.Width, info.Height};
}

// The returned reference is to the kept view, which a later call may overwrite after a resize.
const platform::OrthographicCamera& CityViewCamera::Current() const {
    const platform::Vec2 size = ScreenSize();
    if (!(size == _fittedFor)) {
        _view = CameraScaler::TopDown(_camera, static_cast<int>(std::lround(size.X)),
                                      static_cast<int>(std::lround(size.Y)));
        _fittedFor = size;
    }
    return _view;
}

float CityViewCamera::PixelsPerUnit() const { return Current().PixelsPerUnit(ScreenSize().Y); }

platform::Vec3 CityViewCamera::WorldToScreenPoint(platform::Vec3 world) const {
    const platform::Vec2 screen = Current().WorldToScreen({world.X, world.Z}, ScreenSize());
    // The third value is the depth below the camera: a point at height 2 under a camera at 50
    // gives 48.
    return {screen.X, screen.Y, _camera.Position.Y - world.Y};
}

}  // namespace precinct::patrol
