// The frame source of the desktop game: one SDL2 window, its events mapped to frame, pause, resume
// and quit. SDL stays out of this header so that includers need no SDL include path.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/frame/FrameSource.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

struct SDL_Renderer;
union SDL_Event;

namespace precinct::platform {

struct DesktopWindowOptions {
    std::string Title = "precinct";
    int Width = 540;  // portrait
    int Height = 960;
    bool Resizable = true;
    std::array<std::uint8_t, 4> ClearColour{18, 20, 28, 255};
    // The longest frame time reported: a stall (a dragged window, a debugger) must not turn into
    // one giant step of the game.
    float MaxFrameSeconds = 1.0f / 3.0f;
    // Frames are paced to this rate when presenting does not wait for the display.
    int TargetFramesPerSecond = 60;
    // Once nothing was drawn for IdleAfterSeconds, the loop waits for events and ticks the game only
    // at this rate (on-screen timers still move); input or a changed picture brings the full rate back.
    int IdleFramesPerSecond = 10;
    float IdleAfterSeconds = 0.5f;
    // 0: run until the window is closed; otherwise quit after that many frames (smoke runs).
    int QuitAfterFrames = 0;
    // Draw with SDL's software renderer even where an accelerated one exists (screenshots, tests).
    bool SoftwareRenderer = false;
};

class DesktopLoop final : public IFrameSource {
public:
    // Called after the clear of every frame that is drawn, before presenting.
    using DrawHook = std::function<void(SDL_Renderer& renderer)>;
    // Asked after each frame's late update: whether anything on screen changed. Without it every frame is
    // drawn; with it, a frame is cleared, drawn and presented only when it answers true or the window's
    // picture was lost (exposed, resized, restored).
    using NeedsDrawHook = std::function<bool()>;
    // Called after each frame's late update with the frame's time: an overlay drawn over the game (the
    // cheat menu) builds its picture here, before the loop asks whether to draw.
    using FrameHook = std::function<void(float delta)>;
    // Called for every SDL event before the loop handles it itself.
    using EventHook = std::function<void(const SDL_Event& event)>;
    // Called with the renderer once it exists (before the first frame), and with null just before it
    // is destroyed: whatever holds textures of it lets them go then.
    using RendererHook = std::function<void(SDL_Renderer* renderer)>;

    DesktopLoop(DesktopWindowOptions options, const ISteadyClock& clock, ILog& log);

    void SetDrawHook(DrawHook hook) { _draw = std::move(hook); }
    void SetNeedsDrawHook(NeedsDrawHook hook) { _needsDraw = std::move(hook); }
    void SetEventHook(EventHook hook) { _event = std::move(hook); }
    void SetFrameHook(FrameHook hook) { _frame = std::move(hook); }
    void SetRendererHook(RendererHook hook) { _rendererHook = std::move(hook); }

    // Ends the loop after the frame being delivered (from a hook or a listener); OnQuit follows.
    void RequestQuit() { _quitRequested = true; }

    // Opens the window and delivers frames until it is closed: each frame OnFrame and OnLateFrame with
    // the real frame time, then the drawing. Minimising or hiding reports a pause and delivers no
    // frames until the window is restored or shown again; the first frame after that measures from the
    // resume. OnQuit comes last. Returns 1 when no window could be opened.
    int Run(IFrameListener& listener) override;

private:
    DesktopWindowOptions _options;
    const ISteadyClock& _clock;
    ILog& _log;
    DrawHook _draw;
    NeedsDrawHook _needsDraw;
    EventHook _event;
    FrameHook _frame;
    RendererHook _rendererHook;
    bool _quitRequested = false;
};

}  // namespace precinct::platform
