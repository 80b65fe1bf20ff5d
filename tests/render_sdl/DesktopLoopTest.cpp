// The window loop under SDL's dummy video driver: the renderer's users hear of it before the first
// frame and before it goes, and a hook can end the loop after the frame it is in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/window/DesktopLoop.h"

namespace precinct::platform {
namespace {

class Recorder final : public IFrameListener {
public:
    void OnFrame(float) override { calls.push_back("frame"); }
    void OnLateFrame(float) override {}
    void OnPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};

// A small window on SDL's software renderer.
DesktopWindowOptions SmallWindow() {
    DesktopWindowOptions options;
    options.Width = 64;
    options.Height = 48;
    options.SoftwareRenderer = true;
    return options;
}

TEST(DesktopLoopTest, RendererUsersAreToldBeforeTheFirstFrameAndBeforeItGoesAndAHookCanQuit) {
    CaptureLog log;
    SystemSteadyClock clock;
    DesktopLoop loop(SmallWindow(), clock, log);
    Recorder listener;
    SDL_Renderer* attached = nullptr;
    int draws = 0;
    loop.SetRendererHook([&](SDL_Renderer* renderer) {
        listener.calls.push_back(renderer ? "renderer" : "no renderer");
        if (renderer) attached = renderer;
    });
    loop.SetDrawHook([&](SDL_Renderer& renderer) {
        EXPECT_EQ(&renderer, attached);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(&renderer, &w, &h);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        if (++draws == 2) loop.RequestQuit();
    });
    ASSERT_EQ(loop.Run(listener), 0) << (log.Lines().empty() ? "" : log.Lines().back().Text);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"renderer", "frame", "frame", "quit", "no renderer"}));
    EXPECT_TRUE(log.Contains("renderer software"));
}

// A window whose picture does not change is drawn once and then only when the game says it changed;
// the game still gets every frame.
TEST(DesktopLoopTest, OnlyFramesThatChangeThePictureAreDrawn) {
    CaptureLog log;
    SystemSteadyClock clock;
    DesktopWindowOptions options = SmallWindow();
    options.QuitAfterFrames = 12;
    options.IdleFramesPerSecond = 1000;  // the test needs the frames, not the pacing
    DesktopLoop loop(options, clock, log);
    Recorder listener;
    int asked = 0;
    int draws = 0;
    loop.SetNeedsDrawHook([&] { return ++asked % 4 == 0; });
    loop.SetDrawHook([&](SDL_Renderer&) { ++draws; });
    ASSERT_EQ(loop.Run(listener), 0);
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "frame"), 12);
    EXPECT_EQ(asked, 12);
    // The first frame (nothing on screen yet), then frames 4, 8 and 12.
    EXPECT_EQ(draws, 4);
}

}  // namespace
}  // namespace precinct::platform
