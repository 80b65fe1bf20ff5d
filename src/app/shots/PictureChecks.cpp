/*
 * Measures how far a drawn screen is from one flat colour and finds texts that do not fit their
 * rectangles. The first check samples pixels of the finished surface. The second works on the draw
 * list, wrapping each text with the UI font at falling sizes.
 */
#include "app/shots/PictureChecks.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlHandles.h"
#include "platform/render_sdl/UiFont.h"

namespace precinct::app {

int PointsUnlikeTheCorner(const SDL_Surface& shot) {
    const SDL_Color corner = platform::PixelAt(shot, 0, 0);
    int differing = 0;
    for (int y = 0; y < shot.h; y += 8)
        for (int x = 0; x < shot.w; x += 8) {
            const SDL_Color c = platform::PixelAt(shot, x, y);
            differing += (c.r != corner.r || c.g != corner.g || c.b != corner.b) ? 1 : 0;
        }
    return differing;
}

namespace {

// The UI font by point size, opened once per check.
class Fonts {
public:
    TTF_Font* At(int size) {
        // The lookup inserts an empty handle for a new size; if opening the font fails it stays
        // empty and null is returned.
        auto& font = _open[size];
        if (!font) font.reset(TTF_OpenFont(_file.c_str(), size));
        return font.get();
    }

private:
    std::string _file = platform::FindUiFont().string();
    std::map<int, platform::UniqueFont> _open;
};

bool FitsAt(TTF_Font& font, const platform::TextCommand& text) {
    const int width = static_cast<int>(std::ceil(text.Area.Width));
    int lines = 1, lineWidth = 0, widest = 0, space = 0;
    TTF_SizeUTF8(&font, " ", &space, nullptr);
    std::size_t at = 0;
    while (at < text.Text.size()) {
        std::size_t end = text.Text.find_first_of(" \n", at);
        if (end == std::string::npos) end = text.Text.size();
        int w = 0;
        TTF_SizeUTF8(&font, text.Text.substr(at, end - at).c_str(), &w, nullptr);
        // With a width of 100 and a space of 5, words of 60 and 50 need 115, so the second starts
        // a new line. A word wider than the rectangle is not split and fails the width test below.
        if (lineWidth > 0 && lineWidth + space + w > width) {
            ++lines;
            lineWidth = w;
        } else {
            lineWidth += (lineWidth > 0 ? space : 0) + w;
        }
        widest = std::max(widest, lineWidth);
        at = end + 1;
    }
    return widest <= width + 1 && lines * TTF_FontLineSkip(&font) <= static_cast<int>(std::ceil(text.Area.Height)) + 2;
}

}  // namespace

std::vector<std::string> TextsOutsideTheirRects(const platform::DrawList& frame) {
    Fonts fonts;
    std::vector<std::string> outside;
    for (const platform::TextCommand* text : frame.Texts()) {
        const int largest = static_cast<int>(std::lround(text->FontSize));
        const int smallest = text->MinFontSize > 0 ? static_cast<int>(std::lround(text->MinFontSize)) : largest;
        bool fits = false;
        // A text of size 20 with a minimum of 14 is tried at 20 down to 14, stopping at the first
        // fit; without a minimum only its own size is tried. Sizes below 6 are not tried.
        for (int size = largest; size >= std::max(smallest, 6) && !fits; --size) {
            TTF_Font* font = fonts.At(size);
            if (!font) break;
            fits = FitsAt(*font, *text);
        }
        if (!fits) outside.push_back(text->Text);
    }
    return outside;
}

}  // namespace precinct::app
