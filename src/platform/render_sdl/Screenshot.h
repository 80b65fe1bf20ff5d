// Reading back what a renderer has drawn, before it is presented: as pixels, or as a PNG file.
#pragma once

#include <filesystem>

#include "platform/render_sdl/SdlHandles.h"

namespace precinct::platform {

// The renderer's whole output as an RGBA32 surface. Throws RenderError when SDL cannot read it.
UniqueSurface ReadOutput(SDL_Renderer& renderer);

// Writes the renderer's output as a PNG. Throws RenderError naming the file when it cannot.
void SaveScreenshot(SDL_Renderer& renderer, const std::filesystem::path& file);

// One pixel of an RGBA32 surface (as ReadOutput gives), for checks.
SDL_Color PixelAt(const SDL_Surface& surface, int x, int y);

}  // namespace precinct::platform
