// Screen checks of the start-up tests that draw with the SDL renderer.
#pragma once

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render_sdl/UiFont.h"

namespace precinct::startup::testing {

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
