// Screen checks of the start-up tests that draw with the SDL renderer.
#pragma once

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/TestEnvironment.h"
#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/render_sdl/UiFont.h"
#include "platform/resources/ResourceRoot.h"
#include "platform/ui/Screen.h"

namespace precinct::startup::testing {

// A phone-sized screen drawn by the SDL software renderer into a surface, with the build's pictures and
// font: what the screenshot checks draw the game on (pass &backend to the launch).
struct SoftwareScreen {
    static platform::SdlRendererOptions Options(const platform::ResourceRoot& images) {
        platform::SdlRendererOptions options;
        options.FontFile = platform::FindUiFont();
        options.Images = &images;
        return options;
    }
    SoftwareScreen() { backend.Attach(*renderer); }
    ~SoftwareScreen() { backend.Detach(); }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    platform::FixedScreen screen{540, 960};
    platform::ResourceRoot images{precinct::testing::BinaryDir() / "resources"};
    platform::NullLog quiet;
    platform::SdlRenderBackend backend{Options(images), quiet};
    platform::UniqueSurface surface{SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32)};
    platform::UniqueRenderer renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// How many points of an 8-pixel grid differ from the top-left corner's colour: a picture that is nearly
// one flat colour has few.
inline int PointsUnlikeTheCorner(const SDL_Surface& shot) {
    const SDL_Color corner = platform::PixelAt(shot, 0, 0);
    int differing = 0;
    for (int y = 0; y < shot.h; y += 8)
        for (int x = 0; x < shot.w; x += 8) {
            const SDL_Color c = platform::PixelAt(shot, x, y);
            differing += (c.r != corner.r || c.g != corner.g || c.b != corner.b) ? 1 : 0;
        }
    return differing;
}

// Every text of the frame fits its rectangle at some size between its own and its minimum, the way the
// renderer breaks and shrinks it; the failures name the text.
inline std::vector<std::string> TextsOutsideTheirRects(const platform::DrawList& frame) {
    std::vector<std::string> outside;
    for (const platform::TextCommand* text : frame.Texts()) {
        const int largest = static_cast<int>(std::lround(text->FontSize));
        const int smallest = text->MinFontSize > 0 ? static_cast<int>(std::lround(text->MinFontSize)) : largest;
        bool fits = false;
        for (int size = largest; size >= std::max(smallest, 6) && !fits; --size) {
            TTF_Font* font = TTF_OpenFont(platform::FindUiFont().c_str(), size);
            if (!font) break;
            int lines = 1, lineWidth = 0, widest = 0, space = 0;
            TTF_SizeUTF8(font, " ", &space, nullptr);
            std::size_t at = 0;
            while (at < text->Text.size()) {
                std::size_t end = text->Text.find_first_of(" \n", at);
                if (end == std::string::npos) end = text->Text.size();
                int w = 0;
                TTF_SizeUTF8(font, text->Text.substr(at, end - at).c_str(), &w, nullptr);
                if (lineWidth > 0 && lineWidth + space + w > static_cast<int>(std::ceil(text->Area.Width))) {
                    ++lines;
                    lineWidth = w;
                } else {
                    lineWidth += (lineWidth > 0 ? space : 0) + w;
                }
                widest = std::max(widest, lineWidth);
                at = end + 1;
            }
            fits = widest <= static_cast<int>(std::ceil(text->Area.Width)) + 1 &&
                   lines * TTF_FontLineSkip(font) <= static_cast<int>(std::ceil(text->Area.Height)) + 2;
            TTF_CloseFont(font);
        }
        if (!fits) outside.push_back(text->Text);
    }
    return outside;
}

}  // namespace precinct::startup::testing
