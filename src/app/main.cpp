// Entry point: the desktop game, or the same game headless.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppPaths.h"
#include "app/GameHost.h"
#include "platform/frame/HeadlessLoop.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/time/Clock.h"
#ifdef PRECINCT_HAS_WINDOW
#include "platform/window/DesktopLoop.h"
#endif

namespace {

using namespace precinct;

struct Options {
    bool Headless = false;
    int Frames = 60;
    int QuitAfterFrames = 0;
    std::optional<std::filesystem::path> DataDir;
};

std::unique_ptr<platform::ILog> OpenLog() {
    try {
        const auto stateDir = app::ResolveStateDir();
        app::EnsureDirectory(stateDir);
        platform::LogSinks sinks;
        sinks.FilePath = (stateDir / "precinct.log").string();
        return platform::CreateSpdLog(sinks);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "precinct: no log file (%s); logging to stderr only\n", error.what());
        return platform::CreateSpdLog(platform::LogSinks{});
    }
}

int Run(const Options& options) {
    auto log = OpenLog();
    const auto dataDir = app::ResolveDataDir(options.DataDir);
    app::EnsureDirectory(dataDir);
    log->Info("[App] data directory: " + dataDir.string());
    // A store that cannot be opened stops the start with its message: a fresh store in its place
    // would look like a lost save to the player.
    auto preferences = platform::SqlitePreferences::Open(dataDir, *log);

    platform::SystemUtcClock utcClock;
    app::GameHost host(*log, utcClock);
    if (options.Headless) {
        log->Info("[App] headless, " + std::to_string(options.Frames) + " frames");
        return platform::HeadlessLoop(options.Frames).Run(host.Listener());
    }
#ifdef PRECINCT_HAS_WINDOW
    platform::SystemSteadyClock steadyClock;
    platform::DesktopWindowOptions window;
    window.QuitAfterFrames = options.QuitAfterFrames;
    return platform::DesktopLoop(window, steadyClock, *log).Run(host.Listener());
#else
    log->Error("[App] this build has no desktop window; run with --headless");
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"precinct: run a police station"};
    Options options;
    auto* headless = cli.add_flag("--headless", options.Headless, "Run without a window");
    cli.add_option("--frames", options.Frames, "Frames to tick in headless mode (default 60)")
        ->check(CLI::NonNegativeNumber)
        ->needs(headless);
    cli.add_option("--data-dir", options.DataDir,
                   "Where preferences live (default $XDG_DATA_HOME/precinct or ~/.local/share/precinct)");
    // For smoke runs of the window: quit after that many frames.
    cli.add_option("--quit-after-frames", options.QuitAfterFrames)->check(CLI::NonNegativeNumber)->group("");
    CLI11_PARSE(cli, argc, argv);

    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "precinct: %s\n", error.what());
        return 1;
    }
}
