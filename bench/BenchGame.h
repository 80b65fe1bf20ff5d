// Pieces the benchmarks that run the game share: where the packed resources are, a log that drops
// every line, and the stand-in a build without the SDL renderer measures instead.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/log/Log.h"
#include "startup/Game.h"

namespace precinct::bench {

// The build's packed resources: $PRECINCT_BINARY_DIR/resources (CTest sets it), else the release build's.
inline std::filesystem::path ResourcesDir() {
    const char* dir = std::getenv("PRECINCT_BINARY_DIR");
    return std::filesystem::path(dir ? dir : "build/release") / "resources";
}

class DropLog final : public platform::ILog {
public:
    void Write(platform::LogLevel, std::string_view) override {}
};

// A headless run on the given clocks and preferences, without the fast thread, past the tutorials.
inline startup::GameOptions GameOptionsFor(platform::ILog& log, platform::IPreferences& prefs,
                                           const platform::IUtcClock& utc, const platform::ISteadyClock& steady) {
    startup::GameOptions options;
    options.Log = &log;
    options.Preferences = &prefs;
    options.ResourcesDir = ResourcesDir();
    options.UtcClock = &utc;
    options.SteadyClock = &steady;
    options.FastThread = false;
    options.Overrides.Tutorials = false;
    return options;
}

// A build without the desktop front end has no SDL renderer to measure.
inline void NoSdlRenderer(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
    state.SkipWithError("built without the SDL renderer");
}

}  // namespace precinct::bench
