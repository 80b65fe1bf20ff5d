// Headless start-up to the first frame after the chain: a new player on the shipped content, and a
// launch against an existing save, in memory and in the preferences file as the game keeps it (opening
// the file and flushing it at the end included). Resources come from PRECINCT_BINARY_DIR (default
// ./build/release).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BenchGame.h"
#include "BenchSupport.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "startup/Game.h"

namespace {

using namespace precinct;

using bench::ResourcesDir;

using bench::DropLog;

// Builds the game and ticks frames until the start-up sequence has ended, then one frame more.
void LaunchOnce(platform::IPreferences& prefs, benchmark::State& state) {
    DropLog log;
    platform::FakeUtcClock utc;
    platform::SystemSteadyClock steady;
    startup::Game game(bench::GameOptionsFor(log, prefs, utc, steady));
    for (int frame = 0; frame < 20 && !game.IsStartupDone(); ++frame) {
        game.Listener().OnFrame(1.0f / 60);
        game.Listener().OnLateFrame(1.0f / 60);
    }
    if (!game.IsStartupDone() || !game.Session().PlayerReady) state.SkipWithError("start-up did not finish");
    game.Listener().OnFrame(1.0f / 60);
    game.Listener().OnLateFrame(1.0f / 60);
}

void BM_StartupNewPlayer(benchmark::State& state) {
    for (auto _ : state) {
        platform::MemoryPreferences prefs;
        LaunchOnce(prefs, state);
    }
}
BENCHMARK(BM_StartupNewPlayer)->Unit(benchmark::kMillisecond);

void BM_StartupExistingSave(benchmark::State& state) {
    platform::MemoryPreferences prefs;
    LaunchOnce(prefs, state);  // writes the save the measured launches load
    for (auto _ : state) LaunchOnce(prefs, state);
}
BENCHMARK(BM_StartupExistingSave)->Unit(benchmark::kMillisecond);

void BM_StartupExistingSaveInFile(benchmark::State& state) {
    bench::ScratchDir dir;
    DropLog log;
    {
        auto prefs = platform::SqlitePreferences::Open(dir.Path(), log);
        LaunchOnce(*prefs, state);
    }
    for (auto _ : state) {
        auto prefs = platform::SqlitePreferences::Open(dir.Path(), log);
        LaunchOnce(*prefs, state);
    }
}
BENCHMARK(BM_StartupExistingSaveInFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
