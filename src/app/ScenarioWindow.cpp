/*
 * Shows a scripted run's frames in an SDL window. The constructor starts video, opens the window
 * with a software renderer and attaches that renderer to the backend. Show then handles the
 * waiting window events and presents the picture if it needs drawing.
 */
#include "app/ScenarioWindow.h"

#ifdef PRECINCT_HAS_WINDOW

#include <SDL.h>

#include "platform/window/DesktopLoop.h"

namespace precinct::app {

ScenarioWindow::Video::Video() {
    // SDL counts subsystem starts, so the one quit call in the destructor balances this one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw platform::RenderError(platform::SdlFailure("video start failed"));
}

ScenarioWindow::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

ScenarioWindow::ScenarioWindow(const std::filesystem::path& resources, platform::ILog& log)
    : _images(resources), _backend(platform::SdlRendererOptions::ForGame(_images), log) {
    const platform::DesktopWindowOptions options;
    // The window game's renderer (see RunDesktop): software, its pixels in memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                   options.Height, SDL_WINDOW_SHOWN));
    if (!_window) throw platform::RenderError(platform::SdlFailure("window creation failed"));
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!_renderer) throw platform::RenderError(platform::SdlFailure("renderer creation failed"));
    _backend.Attach(*_renderer);
    log.Info("[App] scripted run in a " + std::to_string(options.Width) + "x" + std::to_string(options.Height) +
             " window");
}

// _renderer is declared after _backend and so destroyed before it; detaching here keeps the
// backend from holding a dead renderer.
ScenarioWindow::~ScenarioWindow() { _backend.Detach(); }

bool ScenarioWindow::Show() {
    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        // An exposed or resized window may have lost its picture, so even an unchanged frame has
        // to be drawn again.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            _backend.Invalidate();
    }
    if (!_backend.NeedsDraw()) return open;
    const auto clear = platform::DesktopWindowOptions{}.ClearColour;
    SDL_SetRenderDrawColor(_renderer.get(), clear[0], clear[1], clear[2], clear[3]);
    SDL_RenderClear(_renderer.get());
    if (_backend.Draw()) {
        SDL_RenderPresent(_renderer.get());
        ++_presented;
    }
    return open;
}

}  // namespace precinct::app

#endif
