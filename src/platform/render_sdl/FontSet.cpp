/*
 * Opens one font file at many pixel sizes from a single in-memory copy of its bytes, each size on
 * first use.
 */
#include "platform/render_sdl/FontSet.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace precinct::platform {

FontSet::FontSet(const std::filesystem::path& file) : _file(file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RenderError("the font " + file.string() + " cannot be read");
    _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (TTF_Init() != 0) throw RenderError(SdlFailure("SDL2_ttf did not start"));
    // A destructor does not run when its constructor throws, so this path closes the fonts and
    // balances TTF_Init itself.
    if (!At(16)) {
        _fonts.clear();
        TTF_Quit();
        throw RenderError(SdlFailure("the font " + file.string() + " cannot be opened"));
    }
}

FontSet::~FontSet() {
    _fonts.clear();
    TTF_Quit();
}

TTF_Font* FontSet::At(int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second.get();
    SDL_RWops* stream = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    // The 1 hands the stream to SDL2_ttf, which closes it even on failure. A failed size is not
    // kept, so the next call tries it again.
    UniqueFont font(stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr);
    if (!font) return nullptr;
    return _fonts.emplace(pixelSize, std::move(font)).first->second.get();
}

}  // namespace precinct::platform
