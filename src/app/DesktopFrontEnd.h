// The game in its SDL window: the window loop, the SDL renderer attached to it, SDL input into the
// UI's event system, and the optional screenshot of the first fully drawn frame.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/log/Log.h"
#include "startup/Game.h"

namespace precinct::app {

struct DesktopRunOptions {
    std::filesystem::path Resources;
    int QuitAfterFrames = 0;
    // Write the first fully drawn frame here as a PNG and quit (exit code 0 once it is written): the
    // first frame drawn after the start-up has finished, so the first scene and not the loading window.
    std::optional<std::filesystem::path> Screenshot;
    // Instead: the first frame drawn once this many frames have run, ready or not.
    std::optional<int> ScreenshotAfterFrames;
    // Frames to wait for the first screen before a screenshot run gives up.
    int ScreenshotFrameLimit = 600;
};

// What the window game has besides its window: sound on the desktop's audio device (without one the
// game runs silent) and the desktop's notifications, each where the build has it. Kept alive for the run.
struct DesktopServices {
    std::unique_ptr<platform::IAudioBackend> Audio;
    std::unique_ptr<platform::ILocalNotifications> Notifications;
};
// Opens them and fills them into `game`.
DesktopServices OpenDesktopServices(startup::GameOptions& game);

// Runs the game built from `game` (its renderer and screen are filled in here) until the window
// closes. Returns the process exit code. Throws RenderError when the UI font is missing.
int RunDesktop(const DesktopRunOptions& options, startup::GameOptions game);

}  // namespace precinct::app
