/*
 * Renders frames off screen, saves each as a PNG and reports what looks wrong with it. The
 * constructor builds one surface and one software renderer over it, and every Keep call draws on
 * that same pair. Problems come back as text and do not stop the file from being written.
 */
#include "app/shots/PictureFiles.h"

#include "app/shots/PictureChecks.h"
#include "platform/render_sdl/Screenshot.h"
#include "platform/window/DesktopLoop.h"

namespace precinct::app {

PictureFiles::PictureFiles(std::filesystem::path folder, const std::filesystem::path& resources, platform::ILog& log,
                           int width, int height)
    : _folder(std::move(folder)),
      _images(resources),
      _backend(platform::SdlRendererOptions::ForGame(_images), log),
      _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    if (!_surface) throw platform::RenderError(platform::SdlFailure("no surface for the pictures"));
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) throw platform::RenderError(platform::SdlFailure("no software renderer for the pictures"));
    _backend.Attach(*_renderer);
    std::filesystem::create_directories(_folder);
}

// Members are destroyed in reverse order, so the renderer goes before the backend; detaching has
// to happen here, while both still exist.
PictureFiles::~PictureFiles() { _backend.Detach(); }

std::vector<std::string> PictureFiles::Keep(const std::string& name, const platform::DrawList& frame) {
    // Under the game what the window clears to, as it shows it.
    const auto clear = platform::DesktopWindowOptions{}.ClearColour;
    SDL_SetRenderDrawColor(_renderer.get(), clear[0], clear[1], clear[2], clear[3]);
    // The surface still holds the previous picture, which would show wherever the new frame draws
    // nothing.
    SDL_RenderClear(_renderer.get());
    _backend.Submit(frame);
    std::vector<std::string> problems;
    if (!_backend.Draw()) problems.push_back("nothing was drawn");
    const auto file = _folder / (name + ".png");
    platform::SaveScreenshot(*_renderer, file);
    _written.push_back(file);
    const auto picture = platform::ReadOutput(*_renderer);
    // A count equal to the limit is still reported as flat.
    if (const int differing = PointsUnlikeTheCorner(*picture); differing <= FlatPictureLimit)
        problems.push_back("nearly one flat colour (" + std::to_string(differing) +
                           " points of its grid differ from the corner)");
    for (const auto& text : TextsOutsideTheirRects(frame))
        problems.push_back("the text \"" + text + "\" runs outside its rectangle");
    return problems;
}

}  // namespace precinct::app
