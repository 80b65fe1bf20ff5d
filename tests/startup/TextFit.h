// Screen checks of the start-up tests that draw with the SDL renderer.
#pragma once

#include "app/shots/PictureChecks.h"
#include "fixtures/TestEnvironment.h"
#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/resources/ResourceRoot.h"
#include "platform/ui/Screen.h"

namespace precinct::startup::testing {

// A phone-sized screen drawn by the SDL software renderer into a surface, with the build's pictures and
// font: what the screenshot checks draw the game on (pass &backend to the launch).
struct SoftwareScreen {
    SoftwareScreen() { backend.Attach(*renderer); }
    ~SoftwareScreen() { backend.Detach(); }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    platform::FixedScreen screen{540, 960};
    platform::ResourceRoot images{precinct::testing::BinaryDir() / "resources"};
    platform::NullLog quiet;
    platform::SdlRenderBackend backend{platform::SdlRendererOptions::ForGame(images), quiet};
    platform::UniqueSurface surface{SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32)};
    platform::UniqueRenderer renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// The checks the scripted runs' pictures make as well.
using app::PointsUnlikeTheCorner;
using app::TextsOutsideTheirRects;

}  // namespace precinct::startup::testing
