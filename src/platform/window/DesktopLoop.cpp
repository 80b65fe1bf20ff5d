/*
 * Runs the game on one SDL window: it opens video, window and renderer, then repeats a pass of
 * handling events, stepping the listener, drawing when the picture changed or was lost, and
 * sleeping until the next frame is due. Events and changed frames both refresh the time of last
 * activity, which decides when the loop idles. Paused and idle passes wait inside SDL instead of
 * spinning. After OnQuit the renderer's users, the renderer, the window and video are released in
 * that order.
 */
#include "platform/window/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace precinct::platform {

namespace {

struct VideoSubsystem {
    bool Ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ~VideoSubsystem() {
        if (Ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// What a window event means for the pause state; none when it does not touch it.
int PauseChange(const SDL_WindowEvent& event) {
    // 1 pauses, 0 resumes and -1 leaves the state as it is, so a move, a focus change or a resize
    // does not resume a paused loop.
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return 1;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return 0;
        default:
            return -1;
    }
}

}  // namespace

DesktopLoop::DesktopLoop(DesktopWindowOptions options, const ISteadyClock& clock, ILog& log)
    : _options(std::move(options)), _clock(clock), _log(log) {}

int DesktopLoop::Run(IFrameListener& listener) {
    // Declared first so that it is destroyed last: window and renderer must be gone before video
    // stops, on the early returns too.
    VideoSubsystem video;
    if (!video.Ok) {
        _log.Error(std::string("[Window] video start failed: ") + SDL_GetError());
        return 1;
    }
    const auto flags =
        static_cast<Uint32>(SDL_WINDOW_SHOWN) | (_options.Resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                                       SDL_WINDOWPOS_CENTERED, _options.Width,
                                                                       _options.Height, flags));
    if (!window) {
        _log.Error(std::string("[Window] window creation failed: ") + SDL_GetError());
        return 1;
    }
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    if (!_options.SoftwareRenderer)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        _log.Error(std::string("[Window] renderer creation failed: ") + SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0)
        _log.Info(std::string("[Window] ") + std::to_string(_options.Width) + "x" + std::to_string(_options.Height) +
                  ", renderer " + info.name);
    // Tells the renderer's users before it goes, however the loop ends.
    struct RendererUsers {
        // Locals are destroyed in reverse order, so this one, declared after the renderer, calls
        // the hook while the renderer still exists.
        const RendererHook& Hook;
        ~RendererUsers() {
            if (Hook) Hook(nullptr);
        }
    } users{_rendererHook};
    if (_rendererHook) _rendererHook(renderer.get());

    const auto maxFrame = std::chrono::duration<float>(_options.MaxFrameSeconds);
    // The floor of one frame per second keeps a zero or negative setting from dividing by zero. 60
    // gives a period of about 16.7 ms; 10 idle frames give a wait of 100 ms below.
    const auto framePeriod = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, _options.TargetFramesPerSecond)));
    const int idleWaitMs = 1000 / std::max(1, _options.IdleFramesPerSecond);
    const auto idleAfter = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(0.0f, _options.IdleAfterSeconds)));

    // Making the renderer may hide and show the window again; those reports describe the set-up, not the
    // player, so they are dropped and the window's state is read instead.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    bool running = true;
    _quitRequested = false;
    bool paused = (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    if (paused) listener.OnPause(true);
    // The picture on screen is stale (first frame, exposed, resized): draw whatever the game says.
    bool pictureLost = true;
    auto lastActivity = _clock.Now();
    auto handle = [&](const SDL_Event& event) {
        if (_event) _event(event);
        // Every event counts as activity, so it ends idling and restarts the count towards
        // IdleAfterSeconds.
        lastActivity = _clock.Now();
        if (event.type == SDL_QUIT) {
            running = false;
        } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            pictureLost = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                running = false;
                return;
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                pictureLost = true;
            const int change = PauseChange(event.window);
            if (change < 0) return;
            paused = change == 1;
            listener.OnPause(paused);
        }
    };

    int frames = 0;
    auto last = _clock.Now();
    while (running) {
        SDL_Event event;
        // Paused, or idle with nothing changing on screen: sleep until an event or the next slow tick.
        const bool idle = !paused && _needsDraw && _clock.Now() - lastActivity >= idleAfter;
        // The wait takes the event it returns off the queue, so that event must be handled here;
        // the poll loop then drains the rest.
        if ((paused || idle) && SDL_WaitEventTimeout(&event, paused ? 100 : idleWaitMs)) handle(event);
        while (SDL_PollEvent(&event)) handle(event);
        if (!running) break;
        if (paused) {
            // Moved along on each paused pass, so the first frame after a resume covers about the
            // last wait at most, not the whole pause.
            last = _clock.Now();
            continue;
        }

        const auto start = _clock.Now();
        // With the default cap of 1/3 s, a 2 s stall is reported as about 0.333 s. The rest is
        // dropped, not made up later, because last moves to start.
        const float delta = std::min(std::chrono::duration<float>(start - last), maxFrame).count();
        last = start;
        listener.OnFrame(delta);
        listener.OnLateFrame(delta);
        if (_frame) _frame(delta);

        const bool changed = !_needsDraw || _needsDraw();
        if (changed || pictureLost) {
            const auto& c = _options.ClearColour;
            SDL_SetRenderDrawColor(renderer.get(), c[0], c[1], c[2], c[3]);
            SDL_RenderClear(renderer.get());
            if (_draw) _draw(*renderer);
            SDL_RenderPresent(renderer.get());
            pictureLost = false;
        }
        if (changed) lastActivity = _clock.Now();

        if (_quitRequested) break;
        if (_options.QuitAfterFrames > 0 && ++frames >= _options.QuitAfterFrames) break;
        const auto spent = _clock.Now() - start;
        const bool goingIdle = _needsDraw && _clock.Now() - lastActivity >= idleAfter;
        // Sleeps off what is left of the period: 4 ms of work at 60 frames per second leaves about
        // 12.7 ms. When going idle, the wait at the top of the next pass does the pacing instead.
        if (!goingIdle && spent < framePeriod) std::this_thread::sleep_for(framePeriod - spent);
    }
    listener.OnQuit();
    return 0;
}

}  // namespace precinct::platform
