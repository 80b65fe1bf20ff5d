// The main-thread cost of one command's save: the handler, collecting and serialising every chunk
// into the chunk map, and handing the batch to the preferences (in memory here).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/commands/CommandsProcessor.h"
#include "framework/save/LocalDataSaver.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {

using namespace precinct;
using namespace precinct::framework;

class FixedChunk final : public ISaveDataProvider {
public:
    FixedChunk(std::string key, std::string data) : _key(std::move(key)), _data(std::move(data)) {}
    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override { return _data; }
    void SetData(const std::optional<std::string>&) override {}

private:
    std::string _key;
    std::string _data;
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

void BM_CommandSave(benchmark::State& state) {
    const auto total = static_cast<std::size_t>(state.range(0));
    constexpr int chunkCount = 11;  // as many chunks as the game saves
    platform::NullLog log;
    platform::MemoryPreferences prefs;
    LocalSaveDataRepository repository(prefs, log);
    MigrationService migrations({});
    std::vector<std::shared_ptr<ISaveDataProvider>> providers;
    for (int i = 0; i < chunkCount; ++i)
        providers.push_back(std::make_shared<FixedChunk>("CHUNK_" + std::to_string(i), ChunkOf(total / chunkCount, i)));
    LocalDataSaver saver(providers, repository, migrations, log);
    try {
        saver.Load();
    } catch (const SaveNotExistException&) {
    }
    CommandsProcessor bus({std::make_shared<TouchHandler>()}, saver, log);
    for (auto _ : state) {
        const CommandOutcome outcome = bus.Execute(TouchCommand{});
        if (!outcome.Ok()) state.SkipWithError(outcome.Message.c_str());
    }
    const std::size_t saved = prefs.GetString("local_player_save").size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * saved));
    state.counters["save_bytes"] = static_cast<double>(saved);
}
BENCHMARK(BM_CommandSave)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
