/*
 * Copies the renderer's pixels into a surface that the caller owns, from which they can be saved
 * as a PNG or looked up one by one.
 */
#include "platform/render_sdl/Screenshot.h"

#include <SDL_image.h>

namespace precinct::platform {

UniqueSurface ReadOutput(SDL_Renderer& renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        throw RenderError(SdlFailure("the renderer has no output to read"));
    UniqueSurface surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw RenderError(SdlFailure("no surface for the screenshot"));
    // The rows are written with the surface's own pitch, which may be wider than w * 4 bytes.
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0)
        throw RenderError(SdlFailure("the renderer's pixels cannot be read"));
    return surface;
}

void SaveScreenshot(SDL_Renderer& renderer, const std::filesystem::path& file) {
    UniqueSurface surface = ReadOutput(renderer);
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw RenderError(SdlFailure("the screenshot cannot be written to " + file.string()));
}

SDL_Color PixelAt(const SDL_Surface& surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h)
        throw RenderError("the pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                          std::to_string(surface.w) + " x " + std::to_string(surface.h) + " picture");
    Uint32 value = 0;
    // The offset assumes 4 bytes per pixel: with a pitch of 16, the pixel (2, 1) starts at byte 1
    // * 16 + 2 * 4 = 24. Copying the bytes out avoids reading through a pointer of another type.
    SDL_memcpy(&value, static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4, 4);
    SDL_Color c{};
    SDL_GetRGBA(value, surface.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace precinct::platform
