// Owning handles for SDL objects, and the renderer's error type.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace precinct::platform {

// The renderer could not be set up or could not do what was asked (no font, no output, no file).
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SdlDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using UniqueTexture = std::unique_ptr<SDL_Texture, SdlDeleter>;
using UniqueSurface = std::unique_ptr<SDL_Surface, SdlDeleter>;
using UniqueRenderer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using UniqueWindow = std::unique_ptr<SDL_Window, SdlDeleter>;
using UniqueFont = std::unique_ptr<TTF_Font, SdlDeleter>;

// "what: <SDL's last error>".
inline std::string SdlFailure(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace precinct::platform
