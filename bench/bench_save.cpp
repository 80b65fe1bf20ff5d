// The cost of one command's save.
// - BM_CommandSave: the main thread's part, the handler, collecting and serialising every chunk
//   into the chunk map and handing the batch to the preferences (in memory here).
// - BM_SaveDurable: the same save through SqlitePreferences, timed until the commit is durable,
//   against plain SQLite upserting the same bytes in one transaction (WAL, synchronous=FULL) as the
//   floor. Each iteration runs both, so disk drift hits both alike. The stores live under $TMPDIR:
//   point it at the file system whose figures matter.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/SaveLayout.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

using namespace precinct;
using namespace precinct::framework;
using Clock = std::chrono::steady_clock;

// A chunk with two versions of its text, so that successive saves really change the stored bytes.
class FixedChunk final : public ISaveDataProvider {
public:
    FixedChunk(std::string key, std::array<std::string, 2> data) : _key(std::move(key)), _data(std::move(data)) {}
    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override { return _data[_version]; }
    void SetData(const std::optional<std::string>&) override {}
    void Select(int version) { _version = version; }

private:
    std::string _key;
    std::array<std::string, 2> _data;
    int _version = 0;
};

struct TouchCommand {};

class TouchHandler final : public CommandHandler<TouchCommand> {
public:
    void Process(TouchCommand&, CommandContext&) override {}
};

// Officer-like records: ids, numbers and texts, so the map escapes quotes as a real save does.
std::string ChunkOf(std::size_t bytes, int seed) {
    std::string chunk = "[";
    for (int i = 0; chunk.size() < bytes; ++i) {
        if (i > 0) chunk += ",";
        chunk += R"({"Id":"3f2b8c1e-)" + std::to_string(seed * 100000 + i) +
                 R"(-4a6d-9e21-0c5b7f3a9d14","Experience":)" + std::to_string(i * 37 % 500) +
                 R"(,"Energy":12,"Name":"LidOfficerName)" + std::to_string(i % 40) + R"(","Busy":false})";
    }
    return chunk + "]";
}

// As many chunks as the game saves, about total bytes in all.
std::vector<std::shared_ptr<FixedChunk>> GameSizedChunks(std::size_t total) {
    constexpr int chunkCount = 11;
    std::vector<std::shared_ptr<FixedChunk>> chunks;
    for (int i = 0; i < chunkCount; ++i)
        chunks.push_back(std::make_shared<FixedChunk>(
            "CHUNK_" + std::to_string(i),
            std::array{ChunkOf(total / chunkCount, i), ChunkOf(total / chunkCount, i + chunkCount)}));
    return chunks;
}

// The store over the given preferences, loaded (finding no save) and so ready to write.
struct SaveStore {
    SaveStore(const std::vector<std::shared_ptr<FixedChunk>>& chunks, platform::IPreferences& prefs)
        : repository(prefs, log), migrations({}), saver({chunks.begin(), chunks.end()}, repository, migrations, log) {
        try {
            saver.Load();
        } catch (const SaveNotExistException&) {
        }
    }
    platform::NullLog log;
    LocalSaveDataRepository repository;
    MigrationService migrations;
    LocalDataSaver saver;
};

void BM_CommandSave(benchmark::State& state) {
    platform::MemoryPreferences prefs;
    SaveStore store(GameSizedChunks(static_cast<std::size_t>(state.range(0))), prefs);
    CommandsProcessor bus({std::make_shared<TouchHandler>()}, store.saver, store.log);
    for (auto _ : state) {
        const CommandOutcome outcome = bus.Execute(TouchCommand{});
        if (!outcome.Ok()) state.SkipWithError(outcome.Message.c_str());
    }
    const std::size_t saved = prefs.GetString("local_player_save").size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * saved));
    state.counters["save_bytes"] = static_cast<double>(saved);
}
BENCHMARK(BM_CommandSave)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

using bench::PlainSqlite;
using bench::ScratchDir;
using bench::Seconds;

// The floor writes the save's key alone, in one transaction.
void CommitFloor(PlainSqlite& floor, const std::string& save) { floor.Commit({{SaveKeys::LocalSaveDataKey, &save}}); }

void BM_SaveDurable(benchmark::State& state) {
    ScratchDir dir;
    platform::NullLog log;
    auto prefs = platform::SqlitePreferences::Open(dir.Path() / "store", log);
    PlainSqlite floor(dir.Path() / "floor.sqlite");
    const auto chunks = GameSizedChunks(static_cast<std::size_t>(state.range(0)));
    SaveStore store(chunks, *prefs);
    // The floor writes the very bytes of each version of the save.
    std::array<std::string, 2> saved;
    for (int v = 0; v < 2; ++v) {
        for (const auto& chunk : chunks) chunk->Select(v);
        const SaveResult result = store.saver.Save();
        if (!result.Ok() || prefs->WaitDurable(result.Commit)) return state.SkipWithError("save failed");
        saved[v] = prefs->GetString(SaveKeys::LocalSaveDataKey);
        CommitFloor(floor, saved[v]);
    }
    double mainThread = 0, mainThreadMax = 0, durable = 0, plain = 0;
    std::int64_t generation = 0;
    for (auto _ : state) {
        const int v = static_cast<int>(generation++ % 2);
        for (const auto& chunk : chunks) chunk->Select(v);
        auto runFloor = [&] {
            const auto floorStart = Clock::now();
            CommitFloor(floor, saved[v]);
            plain += Seconds(Clock::now() - floorStart);
        };
        // The two take turns going first: a commit can find the file system's journal warm.
        if (v) runFloor();
        const auto start = Clock::now();
        const SaveResult result = store.saver.Save();
        const auto handed = Clock::now();
        if (!result.Ok() || prefs->WaitDurable(result.Commit)) return state.SkipWithError("save failed");
        const auto done = Clock::now();
        if (!v) runFloor();

        state.SetIterationTime(Seconds(done - start));
        mainThread += Seconds(handed - start);
        mainThreadMax = std::max(mainThreadMax, Seconds(handed - start));
        durable += Seconds(done - start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["main_thread_us"] = mainThread / n * 1e6;
    state.counters["main_thread_max_us"] = mainThreadMax * 1e6;
    state.counters["durable_us"] = durable / n * 1e6;
    state.counters["floor_us"] = plain / n * 1e6;
    state.counters["durable/floor"] = durable / plain;
    state.counters["save_bytes"] = static_cast<double>(saved[0].size());
}
BENCHMARK(BM_SaveDurable)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
