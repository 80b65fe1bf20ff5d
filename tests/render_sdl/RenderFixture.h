// The screen UI drawn by the SDL renderer into memory: a software renderer on an RGBA surface (no
// display, no window), the UI components, a resources folder for pictures, and pixel checks.
#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fixtures/TestEnvironment.h"
#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Template.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiFixture.h"  // Box and CanvasJson
#include "platform/ui/UiSystem.h"

namespace precinct::platform {

// A picture of one colour, written as a PNG with SDL.
inline void WriteSolidPng(const std::filesystem::path& file, int w, int h, SDL_Color c) {
    std::filesystem::create_directories(file.parent_path());
    UniqueSurface surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(surface) << SDL_GetError();
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << SDL_GetError();
}

// A PNG read back as RGBA32.
inline UniqueSurface LoadPng(const std::filesystem::path& file) {
    UniqueSurface loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return UniqueSurface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// How many pixels of the area (x, y from the top-left) pass the check.
inline int CountPixels(const SDL_Surface& s, SDL_Rect area, const std::function<bool(SDL_Color)>& check) {
    int n = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) n += check(PixelAt(s, x, y)) ? 1 : 0;
    return n;
}

inline bool Near(SDL_Color a, SDL_Color b, int tolerance = 3) {
    auto close = [&](Uint8 p, Uint8 q) { return std::abs(int{p} - int{q}) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}
inline bool IsDark(SDL_Color c) { return c.r < 110 && c.g < 110 && c.b < 110; }
inline bool IsLight(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 400;
    static constexpr int Height = 300;

    RenderFixture() {
        RegisterUiComponents(registry);
        world.CreateScene("Test");
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) throw RenderError(SdlFailure("no software renderer"));
        backend.Attach(*renderer);
    }
    ~RenderFixture() override { backend.Detach(); }

    static SdlRendererOptions Options(const ResourceRoot& images) {
        SdlRendererOptions options = SdlRendererOptions::ForGame(images);
        options.Text.MaxIdleFrames = 3;
        return options;
    }

    Node& Make(const std::string& json) {
        auto t = Template::Parse("Ui/Test", json, registry);
        return Instantiator::Instantiate(t, world.ActiveScene());
    }

    // One frame as the window draws it: the UI submits, the output is cleared black, the backend draws.
    UniqueSurface DrawFrame() {
        ui.Render();
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        EXPECT_TRUE(backend.Draw());
        return ReadOutput(*renderer);
    }

    testing::TempDir resources;
    ResourceRoot root{resources.Path()};
    CaptureLog log;
    ComponentRegistry registry;
    SceneWorld world{log};
    FixedScreen screen{Width, Height};
    UniqueSurface surface;
    UniqueRenderer renderer;
    SdlRenderBackend backend{Options(root), log};
    UiSystem ui{world, screen, backend};
    EventSystem events{ui, log};
    UiDriver driver{world, ui, events};
};

}  // namespace precinct::platform
