// Fuzzes the save chunk map reader and the load around it. The first input byte picks where the
// rest goes: the stored save, or the backup list beside a save that a migration step rewrites.
#include <cstdint>
#include <string>

#include "framework/save/Errors.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/MigrationStrategy.h"
#include "framework/save/SaveChunkMap.h"
#include "framework/save/SaveLayout.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {

using namespace precinct;
using namespace precinct::framework;

class Chunk final : public ISaveDataProvider {
public:
    explicit Chunk(std::string key) : _key(std::move(key)) {}
    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override { return _data; }
    void SetData(const std::optional<std::string>& data) override { _data = data; }

private:
    std::string _key;
    std::optional<std::string> _data;
};

class MarkStep final : public BaseMigrationStrategy {
public:
    explicit MarkStep(platform::ILog& log) : BaseMigrationStrategy(0, 1, log) {}

protected:
    bool MigrateChunks(SaveChunks& chunks) override {
        if (chunks.Contains("MARK")) return false;
        chunks.Set("MARK", "1");
        return true;
    }
};

// What the reader accepted must write and read back to the same chunks.
void CheckRoundTrip(const std::string& text) {
    SaveChunks chunks;
    try {
        chunks = ReadSaveChunkMap(text);
    } catch (const SaveFormatError&) {
        return;
    }
    if (!(ReadSaveChunkMap(WriteSaveChunkMap(chunks)) == chunks)) __builtin_trap();
}

void Load(const std::string& save, const std::optional<std::string>& backups) {
    platform::NullLog log;
    platform::MemoryPreferences prefs;
    platform::PrefsBatch batch;
    batch.Set(std::string(SaveKeys::LocalSaveDataKey), save);
    if (backups) batch.Set(std::string(SaveKeys::BackupDataKey), *backups);
    prefs.Apply(std::move(batch));
    const auto before = prefs.Values();

    LocalSaveDataRepository repository(prefs, log);
    MigrationService migrations({std::make_shared<MarkStep>(log)});
    LocalDataSaver saver({std::make_shared<Chunk>("SHARED"), std::make_shared<Chunk>("MARK")}, repository, migrations,
                         log);
    try {
        saver.Load();
    } catch (const SaveFormatError&) {
        // A save that cannot be read is never written over.
        if (saver.Save().Ok() || prefs.Values() != before) __builtin_trap();
        return;
    }
    if (!saver.Save().Ok()) __builtin_trap();
    // What was written loads again.
    LocalDataSaver again({std::make_shared<Chunk>("SHARED")}, repository, migrations, log);
    again.Load();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckRoundTrip(text);
    if (data[0] & 1)
        Load(R"({"SHARED":"{}"})", text);
    else
        Load(text, std::nullopt);
    return 0;
}
