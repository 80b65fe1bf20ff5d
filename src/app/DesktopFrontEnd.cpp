#include "app/DesktopFrontEnd.h"

#ifdef PRECINCT_HAS_WINDOW

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/resources/ResourceRoot.h"
#include "platform/window/DesktopLoop.h"
#include "platform/window/SdlUiInput.h"
#include "platform/window/WindowScreen.h"
#ifdef PRECINCT_HAVE_SDL_AUDIO
#include "platform/audio_sdl/SdlAudio.h"
#endif
#ifdef PRECINCT_HAVE_DESKTOP_NOTIFICATIONS
#include "platform/notify/libnotify/DesktopNotifications.h"
#endif
#if PRECINCT_CHEATS
#include "cheats/CheatMenu.h"
#include "platform/imgui_sdl/ImGuiOverlay.h"
#endif

namespace precinct::app {

namespace {

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Takes the screenshot once the first screen is drawn, then ends the loop.
class FirstScreenShot {
public:
    FirstScreenShot(std::filesystem::path file, int frameLimit, std::optional<int> afterFrames, platform::ILog& log)
        : _file(std::move(file)), _frameLimit(frameLimit), _afterFrames(afterFrames), _log(log) {}

    // After a frame was drawn (before it is presented). ready: the start-up has finished. A frame's
    // picture is laid out before the chain's last steps run in it, so the frame that shows the first
    // scene is the one after ready was first seen.
    void AfterDraw(SDL_Renderer& renderer, bool drawn, bool ready, platform::DesktopLoop& loop) {
        if (_done) return;
        const bool due = _afterFrames ? _frames >= *_afterFrames : _readyBefore;
        _readyBefore = _readyBefore || ready;
        if (drawn && due) {
            Finish(loop);
            try {
                platform::SaveScreenshot(renderer, _file);
                _log.Info("[App] screenshot written to " + _file.string());
                _exitCode = 0;
            } catch (const platform::RenderError& error) {
                _log.Error(std::string("[App] ") + error.what());
            }
        } else if (++_frames >= std::max(_frameLimit, _afterFrames.value_or(0) + 1)) {
            Finish(loop);
            _log.Error("[App] no screenshot: the first screen was not drawn within " + std::to_string(_frameLimit) +
                       " frames");
        }
    }
    int ExitCode() const { return _exitCode; }

private:
    void Finish(platform::DesktopLoop& loop) {
        _done = true;
        loop.RequestQuit();
    }

    std::filesystem::path _file;
    int _frameLimit;
    std::optional<int> _afterFrames;
    platform::ILog& _log;
    bool _readyBefore = false;
    int _frames = 0;
    bool _done = false;
    int _exitCode = 1;
};

}  // namespace

DesktopServices OpenDesktopServices(startup::GameOptions& game) {
    DesktopServices services;
#ifdef PRECINCT_HAVE_SDL_AUDIO
    try {
        services.Audio = platform::CreateSdlAudioBackend();
        game.Audio = services.Audio.get();
    } catch (const std::exception& error) {
        game.Log->Warning(std::string("[Sound] no audio device, the game runs silent: ") + error.what());
    }
#endif
#ifdef PRECINCT_HAVE_DESKTOP_NOTIFICATIONS
    services.Notifications = platform::CreateDesktopNotifications(*game.Log);
    game.Notifications = services.Notifications.get();
#endif
    return services;
}

int RunDesktop(const DesktopRunOptions& options, startup::GameOptions gameOptions) {
    platform::ILog& log = *gameOptions.Log;
    platform::DesktopWindowOptions window;
    window.QuitAfterFrames = options.QuitAfterFrames;
    // The window's pixels stay in memory, drawn by SDL's software renderer: a portrait 2D screen draws in
    // about 1.5 ms on the CPU, and a GL driver would add some 60 MB of resident code (a software GL
    // driver under a virtual display, more on some GPUs) for no visible gain. It also keeps screenshots
    // and the sanitized build off GL drivers, whose code generators the sanitizer cannot unwind.
    window.SoftwareRenderer = true;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A screenshot needs no display: without one, SDL draws into memory.
    if (options.Screenshot && !HasEnvironment("SDL_VIDEODRIVER") && !HasEnvironment("DISPLAY") &&
        !HasEnvironment("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");

    platform::WindowScreen screen(static_cast<float>(window.Width), static_cast<float>(window.Height));
    platform::ResourceRoot images(options.Resources);
    const auto renderOptions = platform::SdlRendererOptions::ForGame(images);
    platform::SdlRenderBackend backend(renderOptions, log);

    gameOptions.Renderer = &backend;
    gameOptions.Screen = &screen;
    const DesktopServices services = OpenDesktopServices(gameOptions);
    startup::Game game(std::move(gameOptions));
    platform::SdlUiInput input(game.Events(), game.Ui(), screen);

    platform::SystemSteadyClock steadyClock;
    platform::DesktopLoop loop(window, steadyClock, log);
    std::optional<FirstScreenShot> screenshot;
    if (options.Screenshot)
        screenshot.emplace(*options.Screenshot, options.ScreenshotFrameLimit, options.ScreenshotAfterFrames, log);

#if PRECINCT_CHEATS
    // The cheat menu of the current run (a reload makes a new one), over everything the game draws.
    platform::ImGuiOverlay overlay(renderOptions.FontFile, 18.0f, log);
    overlay.SetContent([&game](const platform::ImGuiOverlayFrame& frame) {
        if (auto menu = game.Services().TryResolve<cheats::CheatMenu>())
            menu->Frame({.Delta = frame.Delta, .Touches = frame.Touches});
    });
    loop.SetFrameHook([&](float delta) { overlay.Frame(delta); });
    const auto overlayEvent = [&](const SDL_Event& event) { return overlay.HandleEvent(event); };
    const auto overlayDraw = [&] { overlay.Draw(); };
    const auto overlayNeedsDraw = [&] { return overlay.NeedsDraw(); };
    const auto overlayAttach = [&](SDL_Renderer* renderer) {
        if (renderer)
            overlay.Attach(*renderer);
        else
            overlay.Detach();
    };
#else
    const auto overlayEvent = [](const SDL_Event&) { return false; };
    const auto overlayDraw = [] {};
    const auto overlayNeedsDraw = [] { return false; };
    const auto overlayAttach = [](SDL_Renderer*) {};
#endif

    loop.SetRendererHook([&](SDL_Renderer* renderer) {
        overlayAttach(renderer);
        if (!renderer) {
            backend.Detach();
            return;
        }
        backend.Attach(*renderer);
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(SDL_RenderGetWindow(renderer), &w, &h);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        if (screen.Resize({static_cast<float>(w), static_cast<float>(h)},
                          {static_cast<float>(pw), static_cast<float>(ph)}))
            game.Ui().Layout();
    });
    loop.SetEventHook([&](const SDL_Event& event) {
        if (!overlayEvent(event)) input.Handle(event);
        if (event.type == SDL_RENDER_DEVICE_RESET)
            if (auto* renderer = backend.Renderer()) renderer->ReleaseTextures();
    });
    // An unchanged screen is not drawn again: an idle station costs next to nothing. A screenshot run
    // draws every frame, so that it sees the first screen that is ready.
    if (!options.Screenshot) loop.SetNeedsDrawHook([&] { return backend.NeedsDraw() || overlayNeedsDraw(); });
    loop.SetDrawHook([&](SDL_Renderer& renderer) {
        const bool drawn = backend.Draw();
        overlayDraw();
        if (screenshot) screenshot->AfterDraw(renderer, drawn, game.IsStartupDone(), loop);
    });

    const int code = loop.Run(game.Listener());
    if (code != 0) return code;
    return screenshot ? screenshot->ExitCode() : 0;
}

}  // namespace precinct::app

#endif
