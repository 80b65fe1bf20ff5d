// Entry point: the desktop game, or the same game headless.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/DesktopFrontEnd.h"
#include "app/ScenarioWindow.h"
#include "framework/localization/DeviceLanguage.h"
#ifdef PRECINCT_HAS_WINDOW
#include "app/shots/PictureFiles.h"
#endif
#include "platform/frame/HeadlessLoop.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/resources/ResourceRoot.h"
#include "platform/time/Clock.h"
#include "platform/time/Iso8601.h"
#include "startup/Game.h"
#include "startup/scenario/ProcessMemory.h"
#include "startup/scenario/ReproducibleRun.h"
#include "startup/scenario/ScenarioRunner.h"

namespace {

using namespace precinct;

// Filled by the option bindings in main; a default here stands when its flag is absent. The
// optional fields tell an absent flag from any given value, so --seed 0 counts as a seed.
struct Options {
    bool Headless = false;
    int Frames = 60;
    int QuitAfterFrames = 0;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::filesystem::path> Resources;
    std::optional<std::filesystem::path> Screenshot;
    std::optional<int> ScreenshotAfterFrames;
    std::optional<std::uint64_t> Seed;
    std::optional<std::string> StartTime;
    // A scripted player's name, and for "replay" the file of recorded actions.
    std::vector<std::string> Scenario;
    int Days = 1;
    std::optional<std::filesystem::path> Report;
    // Scenario runs: where the pictures of days 1, 5 and 10 go, and the run's language ("en", "ru").
    std::optional<std::filesystem::path> Shots;
    std::string Language;
};

// A log file that cannot be set up does not stop the game: the failure is printed and the log goes
// on without a file. An exception from the second CreateSpdLog is not caught here and ends the
// start in main.
std::unique_ptr<platform::ILog> OpenLog(const std::filesystem::path& logDir) {
    try {
        app::EnsureDirectory(logDir);
        platform::LogSinks sinks;
        sinks.FilePath = (logDir / "precinct.log").string();
        return platform::CreateSpdLog(sinks);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "precinct: no log file (%s); logging to stderr only\n", error.what());
        return platform::CreateSpdLog(platform::LogSinks{});
    }
}

// Reads in binary, so line endings arrive unchanged. An empty file gives an empty string; one that
// cannot be opened throws, which ends the run with exit code 1.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the replay file " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays the scenario (headless, or shown in the desktop window), writes its report (when asked) and
// says in a few lines how it went; a run that did not finish or logged an error fails.
int RunScripted(const Options& options, startup::GameOptions game) {
    startup::ScenarioOptions scenario;
    // Run comes here only with a non-empty Scenario, so the first element exists; the second, a
    // file name, is optional.
    scenario.Scenario = options.Scenario[0];
    if (options.Scenario.size() > 1) scenario.ReplayText = ReadFile(options.Scenario[1]);
    scenario.Days = options.Days;
    scenario.Start = options.StartTime ? platform::ParseIso8601(*options.StartTime)
                                       : platform::ParseIso8601(startup::SeededRunStart);
    if (!options.Language.empty()) scenario.Locale = framework::LanguageFromPosixLocale(options.Language);
#ifdef PRECINCT_HAS_WINDOW
    // scenario keeps plain pointers to pictures and window, so both are declared outside the
    // blocks that fill them and outlive RunScenario. Both are also built from game, which must
    // happen before it is moved from.
    std::optional<app::PictureFiles> pictures;
    if (options.Shots) {
        pictures.emplace(*options.Shots, game.ResourcesDir, *game.Log);
        scenario.Pictures = &*pictures;
    }
    std::optional<app::ScenarioWindow> window;
    // Declared after window, so the audio and notifications are released before the window closes.
    app::DesktopServices desktop;
    if (!options.Headless) {
        window.emplace(game.ResourcesDir, *game.Log);
        scenario.Display = &*window;
        // This writes into game, so it has to come before the move below; a headless run goes
        // without these services.
        desktop = app::OpenDesktopServices(game);
    }
#else
    if (options.Shots || !options.Headless)
        throw std::runtime_error("this build has no SDL renderer: scenario runs need --headless and no --shots");
#endif
    auto report = startup::RunScenario(scenario, std::move(game));
    report.PeakResidentKb = startup::PeakResidentKilobytes();
    // The report is written for a failed run too, because the exit code is decided only at the
    // end.
    if (options.Report) {
        std::ofstream out(*options.Report, std::ios::binary | std::ios::trunc);
        out << startup::ToJson(report).dump(2) << "\n";
        // A stream that failed to open stays failed through the insertion, so this check covers
        // the open as well. Throwing here skips the summary and makes main return 1.
        if (!out) throw std::runtime_error("cannot write the report " + options.Report->string());
    }
    // The joined failure text is a temporary that lives until the printf call ends, so passing its
    // c_str() is valid.
    std::printf("scenario %s: %s, %zu day(s), %zu error line(s)\n", report.Scenario.c_str(),
                report.Finished ? "finished" : ("stopped: " + report.Failure).c_str(), report.Days.size(),
                report.Errors.size());
    std::printf("model checksum: %s\n", report.Checksum.c_str());
    if (const auto& p = report.Playthrough)
        std::printf(
            "playthrough: %zu day(s), soft %s (lowest %s), hard %s, %zu room(s), %zu item(s), %d officer(s), "
            "%zu case(s) finished, %d reload check(s), %.2f s\n",
            report.Days.size(), p->Soft.c_str(), p->MinSoft.c_str(), p->Hard.c_str(), p->Rooms.size(), p->Items.size(),
            p->Officers, p->CasesFinished.size(), p->ReloadChecks, p->WallSeconds);
#ifdef PRECINCT_HAS_WINDOW
    if (pictures)
        for (const auto& file : pictures->Written()) std::printf("picture: %s\n", file.string().c_str());
    if (window) std::printf("window: %d frame(s) presented\n", window->PresentedFrames());
#endif
    // Printed only when a figure was obtained; 1024 kB make one MB, so 524288 kB prints as 512.0
    // MB.
    if (report.PeakResidentKb)
        std::printf("peak resident memory: %.1f MB (%lld kB)\n", static_cast<double>(*report.PeakResidentKb) / 1024.0,
                    static_cast<long long>(*report.PeakResidentKb));
    return report.Finished && report.Errors.empty() ? 0 : 1;
}

// Opens the log, the store and the clocks, gathers them in GameOptions and picks the scripted,
// headless or window mode. GameOptions holds plain pointers to these locals, so they must outlive
// whichever game is built from it.
int Run(const Options& options) {
    const auto logDir = app::ResolveLogDir(options.DataDir);
    auto log = OpenLog(logDir);
    const auto dataDir = app::ResolveDataDir(options.DataDir);
    // An exception here is not caught as it is for the log directory: without a place for its
    // saves the game does not start.
    app::EnsureDirectory(dataDir);
    log->Info("[App] data directory: " + dataDir.string());
    // A store that cannot be opened stops the start with its message: a fresh store in its place
    // would look like a lost save to the player.
    auto preferences = platform::SqlitePreferences::Open(dataDir, *log);

    const auto resources = platform::FindResourceDirectory(options.Resources, platform::CurrentExecutable());
    platform::SystemUtcClock utcClock;
    platform::SystemSteadyClock steadyClock;

    // The seed is always logged, so any run can be played again with --seed.
    const std::uint64_t seed =
        options.Seed ? *options.Seed : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    // Without --seed, two random_device draws make up the 64 bits, the first as the upper half:
    // draws of 1 and 2 give 4294967298.
    log->Info("[App] seed: " + std::to_string(seed));

    startup::GameOptions game;
    game.Log = log.get();
    game.Preferences = preferences.get();
    game.DataLocation = (dataDir / platform::SqlitePreferences::DatabaseFileName).string();
    game.ResourcesDir = resources;
    game.UtcClock = &utcClock;
    game.SteadyClock = &steadyClock;
    game.RandomSeed = seed;
    // Ids are seeded only on request; a seed drawn at random above leaves IdSeed unset.
    if (options.Seed) game.IdSeed = seed;
    game.AnalyticsFile = logDir / "analytics.jsonl";

    // Tested before Headless, because a scripted run can be either and RunScripted reads that flag
    // itself.
    if (!options.Scenario.empty()) return RunScripted(options, std::move(game));
    if (options.Headless) {
        // Game time moves with the frames; a seeded run also starts at a fixed instant, so the same
        // seed and frame count end in the same model.
        const auto start = options.StartTime ? platform::ParseIso8601(*options.StartTime)
                           : options.Seed    ? platform::ParseIso8601(startup::SeededRunStart)
                                             : utcClock.UtcNow();
        // An explicit --start-time wins over the fixed instant of a seeded run, and with neither
        // the run starts now. clocks stands outside the inner block so that it outlives the game
        // that points to it.
        startup::FrameSteppedClocks clocks(start);
        // These replace the system clocks set above and must be in place before the options move
        // into the game.
        game.UtcClock = &clocks.Utc();
        game.SteadyClock = &clocks.Steady();
        log->Info("[App] headless, " + std::to_string(options.Frames) + " frames from " +
                  platform::FormatIso8601(start));
        // Declared outside the block so that the exit code survives the game, which is destroyed
        // at the closing brace, before the checksum is read from preferences.
        int result = 0;
        {
            // The same game and UI, drawn into a recorder on a screen the size of the window.
            startup::Game headless(std::move(game));
            // The loop below drives clocks and not the game directly, so the game's listener must
            // be attached before Run.
            clocks.Attach(headless.Listener());
            result = platform::HeadlessLoop(options.Frames).Run(clocks);
        }
        // After the game is gone, so its final save is in.
        const auto checksum = startup::ModelChecksum(*preferences);
        log->Info("[App] model checksum: " + checksum);
        std::printf("model checksum: %s\n", checksum.c_str());
        return result;
    }
#ifdef PRECINCT_HAS_WINDOW
    // ScreenshotFrameLimit is not set here and keeps its default of 600 frames.
    app::DesktopRunOptions desktop;
    desktop.Resources = resources;
    desktop.QuitAfterFrames = options.QuitAfterFrames;
    desktop.Screenshot = options.Screenshot;
    desktop.ScreenshotAfterFrames = options.ScreenshotAfterFrames;
    return app::RunDesktop(desktop, std::move(game));
#else
    log->Error("[App] this build has no desktop window; run with --headless");
    return 1;
#endif
}

}  // namespace

// Binds the flags to Options, lets CLI11 check values and combinations, then hands over to Run.
// Parsing stands before the try block: CLI11_PARSE itself returns from main for --help and for bad
// arguments, so Run is not reached then.
int main(int argc, char** argv) {
    CLI::App cli{"precinct: run a police station"};
    Options options;
    auto* headless = cli.add_flag("--headless", options.Headless, "Run without a window");
    cli.add_option("--frames", options.Frames, "Frames to tick in headless mode (default 60)")
        ->check(CLI::NonNegativeNumber)
        ->needs(headless);
    cli.add_option("--data-dir", options.DataDir,
                   "Where preferences live (default $XDG_DATA_HOME/precinct or ~/.local/share/precinct); "
                   "logs then go to its logs/ folder");
    cli.add_option("--resources", options.Resources, "The packed resources (default: the build's resources folder)");
    auto* screenshot =
        cli.add_option("--screenshot", options.Screenshot,
                       "Write the first screen after loading to this PNG file and quit (needs no display)")
            ->excludes(headless);
    cli.add_option("--screenshot-after-frames", options.ScreenshotAfterFrames,
                   "With --screenshot: take it once this many frames have run instead of when loading finished")
        ->check(CLI::NonNegativeNumber)
        ->needs("--screenshot");
    cli.add_option("--seed", options.Seed, "Seed of the random source and of ids; the same seed replays a run");
    cli.add_option("--start-time", options.StartTime,
                   "Headless: UTC instant (ISO 8601) the game clock starts at (default: now, or a fixed instant "
                   "with --seed)")
        ->needs(headless);
    // Takes one or two values: "--scenario greedy" fills Scenario with one element, "--scenario
    // replay run.txt" with two, the second being the file RunScripted reads.
    auto* scenario = cli.add_option("--scenario", options.Scenario,
                                    "Play patrol days with a scripted player: greedy, idle, choice, replay FILE, or "
                                    "playthrough (the days and the station between them); without --headless "
                                    "each frame is shown in the window")
                         ->expected(1, 2);
    // Set here and not where --screenshot is added, since the scenario option does not exist until
    // now.
    screenshot->excludes(scenario);
    cli.add_option("--days", options.Days, "With --scenario: how many patrol days to play (default 1)")
        ->check(CLI::PositiveNumber)
        ->needs("--scenario");
    cli.add_option("--report", options.Report, "With --scenario: write the run's report to this JSON file")
        ->needs("--scenario");
    cli.add_option("--shots", options.Shots,
                   "With --scenario: draw the station and the city on days 1, 5 and 10 of the run into PNG files "
                   "in this folder (station-day01.png, city-day01.png, ...; needs no display); a picture of one "
                   "flat colour or with a text outside its frame fails the run")
        ->needs(scenario);
    cli.add_option("--language", options.Language,
                   "With --scenario: the run's language, stored as the player's choice (en or ru)")
        ->check(CLI::IsMember({"en", "ru"}))
        ->needs(scenario);
    // For smoke runs of the window: quit after that many frames.
    cli.add_option("--quit-after-frames", options.QuitAfterFrames)->check(CLI::NonNegativeNumber)->group("");
    CLI11_PARSE(cli, argc, argv);

    // Whatever Run throws as a std::exception, such as an unreadable replay file or a report that
    // cannot be written, ends as one line on stderr and exit code 1.
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "precinct: %s\n", error.what());
        return 1;
    }
}
