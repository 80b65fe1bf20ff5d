// The city's main camera as the screens use it: top-down over the y-up world (map x to screen x, map z
// to screen y), refitted to the include points whenever the screen's size changes, so the whole city
// stays on screen at every window size.
#pragma once

#include "patrol/city/CityMap.h"
#include "platform/render/WorldView.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"

namespace precinct::patrol {

class ICityProjection {
public:
    virtual ~ICityProjection() = default;
    // x and y in screen pixels from the bottom-left corner, z the depth in front of the camera.
    virtual platform::Vec3 WorldToScreenPoint(platform::Vec3 world) const = 0;
    virtual platform::Vec2 ScreenSize() const = 0;
};

class CityViewCamera final : public ICityProjection {
public:
    // Both outlive the camera.
    CityViewCamera(const CityCamera& camera, const platform::IScreen& screen) : _camera(camera), _screen(screen) {}

    // The view for the screen as it is now.
    const platform::OrthographicCamera& Current() const;
    platform::Vec3 WorldToScreenPoint(platform::Vec3 world) const override;
    platform::Vec2 ScreenSize() const override;
    // World units to screen pixels at the current fit.
    float PixelsPerUnit() const;
    // The part of the screen clear of notches and rounded corners, in pixels.
    platform::Rect SafeArea() const { return _screen.Info().SafeArea; }

private:
    const CityCamera& _camera;
    const platform::IScreen& _screen;
    mutable platform::Vec2 _fittedFor{-1, -1};
    mutable platform::OrthographicCamera _view;
};

}  // namespace precinct::patrol
