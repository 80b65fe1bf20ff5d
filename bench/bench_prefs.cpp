// Committing one save-sized batch (the save and the backup of the given size, and the version)
// through SqlitePreferences: the main thread's cost of Apply, and the time until the batch is
// durable, against plain SQLite upserting the same bytes in one transaction (WAL,
// synchronous=FULL) as the floor. Each iteration runs both, so disk drift hits both alike.
// The store lives under $TMPDIR: point it at the file system whose figures matter.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchSupport.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

using precinct::platform::NullLog;
using precinct::platform::PrefsBatch;
using precinct::platform::SqlitePreferences;
using Clock = std::chrono::steady_clock;
using precinct::bench::PlainSqlite;
using precinct::bench::ScratchDir;
using precinct::bench::Seconds;

const char* const kKeys[] = {"local_player_save", "local_player_profile_version", "local_player_backup"};

void BM_CommitSaveBatch(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    ScratchDir dir;
    NullLog log;
    auto prefs = SqlitePreferences::Open(dir.Path() / "store", log);
    PlainSqlite floor(dir.Path() / "floor.sqlite");
    // Two versions of each value, so every commit really changes the stored bytes.
    const std::string saves[2] = {std::string(size, 'a'), std::string(size, 'b')};
    const std::string backups[2] = {std::string(size, 'c'), std::string(size, 'd')};
    double apply = 0, applyMax = 0, durable = 0, plain = 0;
    std::int64_t generation = 0;
    for (auto _ : state) {
        const int v = static_cast<int>(generation % 2);
        const std::string version = std::to_string(++generation);
        PrefsBatch batch = PrefsBatch{}.Set(kKeys[0], saves[v]).Set(kKeys[1], version).Set(kKeys[2], backups[v]);

        const std::vector<PlainSqlite::Row> values = {
            {kKeys[0], &saves[v]}, {kKeys[1], &version}, {kKeys[2], &backups[v]}};
        auto runFloor = [&] {
            const auto floorStart = Clock::now();
            floor.Commit(values);
            plain += Seconds(Clock::now() - floorStart);
        };
        // The two take turns going first: a commit can find the file system's journal warm.
        if (v) runFloor();
        const auto start = Clock::now();
        const auto id = prefs->Apply(std::move(batch));
        const auto applied = Clock::now();
        if (prefs->WaitDurable(id)) state.SkipWithError("commit failed");
        const auto done = Clock::now();
        if (!v) runFloor();

        state.SetIterationTime(Seconds(done - start));
        apply += Seconds(applied - start);
        applyMax = std::max(applyMax, Seconds(applied - start));
        durable += Seconds(done - start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["apply_us"] = apply / n * 1e6;
    state.counters["apply_max_us"] = applyMax * 1e6;
    state.counters["durable_us"] = durable / n * 1e6;
    state.counters["floor_us"] = plain / n * 1e6;
    state.counters["durable/floor"] = durable / plain;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(2 * size));
}
BENCHMARK(BM_CommitSaveBatch)
    ->Arg(10 << 10)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
