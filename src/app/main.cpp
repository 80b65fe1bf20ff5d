// Entry point: the desktop game, or the same game headless.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/AppPaths.h"
#include "app/DesktopFrontEnd.h"
#include "platform/frame/HeadlessLoop.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/resources/ResourceRoot.h"
#include "platform/time/Clock.h"
#include "startup/Game.h"

namespace {

using namespace precinct;

struct Options {
    bool Headless = false;
    int Frames = 60;
    int QuitAfterFrames = 0;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::filesystem::path> Resources;
    std::optional<std::filesystem::path> Screenshot;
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

    const auto resources = platform::FindResourceDirectory(options.Resources, platform::CurrentExecutable());
    platform::SystemUtcClock utcClock;
    platform::SystemSteadyClock steadyClock;

    startup::GameOptions game;
    game.Log = log.get();
    game.Preferences = preferences.get();
    game.ResourcesDir = resources;
    game.UtcClock = &utcClock;
    game.SteadyClock = &steadyClock;
    game.RandomSeed = std::random_device{}();
    game.AnalyticsFile = app::ResolveStateDir() / "analytics.jsonl";

    if (options.Headless) {
        log->Info("[App] headless, " + std::to_string(options.Frames) + " frames");
        // The same game and UI, drawn into a recorder on a screen the size of the window.
        startup::Game headless(std::move(game));
        return platform::HeadlessLoop(options.Frames).Run(headless.Listener());
    }
#ifdef PRECINCT_HAS_WINDOW
    app::DesktopRunOptions desktop;
    desktop.Resources = resources;
    desktop.QuitAfterFrames = options.QuitAfterFrames;
    desktop.Screenshot = options.Screenshot;
    return app::RunDesktop(desktop, std::move(game));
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
    cli.add_option("--resources", options.Resources, "The packed resources (default: the build's resources folder)");
    cli.add_option("--screenshot", options.Screenshot,
                   "Write the first fully drawn frame to this PNG file and quit (needs no display)")
        ->excludes(headless);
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
