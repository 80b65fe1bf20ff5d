// The game in its SDL window: the window loop, the SDL renderer attached to it, SDL input into the
// UI's event system, and the optional screenshot of the first fully drawn frame.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace precinct::app {

struct DesktopRunOptions {
    std::filesystem::path Resources;
    int QuitAfterFrames = 0;
    // Write the first fully drawn frame here as a PNG and quit (exit code 0 once it is written).
    std::optional<std::filesystem::path> Screenshot;
    // Frames to wait for the first screen before a screenshot run gives up.
    int ScreenshotFrameLimit = 600;
};

// Returns the process exit code. Throws RenderError when the UI font is missing.
int RunDesktop(const DesktopRunOptions& options, platform::ILog& log, const platform::IUtcClock& clock);

}  // namespace precinct::app
