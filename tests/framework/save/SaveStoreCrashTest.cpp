// Kills a process that runs the whole save store over the SQLite preferences at random moments,
// and checks what the next start finds: a save that loads, a version and backups that agree with
// it, and no generation older than the last one the writer was told is durable.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "fixtures/CrashHarness.h"
#include "framework/save/GenericSaveDataProvider.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/SaveLayout.h"
#include "platform/json/Json.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

namespace precinct::framework {
namespace {

using testing::ForkedChild;

constexpr int kKills = 110;
constexpr std::int64_t kFinalVersion = 2;
// Every so many kills the store is turned back into an unversioned save, so that the next writer
// migrates it again and some kills land in the commit of a migration.
constexpr int kUnversionEvery = 4;

struct GenerationRecord {
    std::uint64_t Generation = 0;
    std::string Pad;
};
PRECINCT_JSON_RECORD(GenerationRecord, Generation, Pad)

// Sizes vary so that saves span different numbers of pages and the log checkpoints now and then.
std::string PadOf(std::uint64_t generation, char fill) { return std::string(200 + generation * 7919 % 12000, fill); }

// A chunk that holds one generation; a torn or mixed save shows up as a pad that does not fit it.
class GenerationChunk final : public GenericSaveDataProvider<GenerationRecord> {
public:
    GenerationChunk(std::string key, char fill) : GenericSaveDataProvider(std::move(key)), _fill(fill) {}
    void Set(std::uint64_t generation) { Values() = {{generation, PadOf(generation, _fill)}}; }
    // 0 for a chunk that was never loaded or set.
    std::uint64_t Generation() const {
        if (Values().empty()) return 0;
        if (Values().size() != 1 || Values()[0].Pad != PadOf(Values()[0].Generation, _fill))
            throw std::runtime_error("chunk " + Key() + " does not hold one whole generation");
        return Values()[0].Generation;
    }

private:
    char _fill;
};

// The store as the game builds it, over any preferences. The two steps add chunks no provider
// reads, so the save also carries chunks the store must keep for others.
struct SaveStore {
    explicit SaveStore(platform::IPreferences& prefs)
        : repository(prefs, log),
          migrations({std::make_shared<save_test::AddChunkStep>(0, 1, "WALLET", R"({"Soft":0})", log),
                      std::make_shared<save_test::AddChunkStep>(1, kFinalVersion, "LABOR_EXCHANGE", "[]", log)}),
          saver({shared, officers}, repository, migrations, log) {}

    // The generation both chunks agree on; none when there is no save.
    std::optional<std::uint64_t> Load() {
        try {
            saver.Load();
        } catch (const SaveNotExistException&) {
            return std::nullopt;
        }
        const std::uint64_t generation = shared->Generation();
        if (officers->Generation() != generation) throw std::runtime_error("the chunks hold different generations");
        return generation;
    }

    platform::NullLog log;
    LocalSaveDataRepository repository;
    MigrationService migrations;
    std::shared_ptr<GenerationChunk> shared = std::make_shared<GenerationChunk>("SHARED", 's');
    std::shared_ptr<GenerationChunk> officers = std::make_shared<GenerationChunk>("OFFICERS", 'o');
    LocalDataSaver saver;
};

// Sent by the child once the store is open, just before it loads (and perhaps migrates).
constexpr std::uint64_t kLoading = 0;

// The child: loads (migrating when the save is unversioned), then saves one to three generations
// without waiting (so queued saves share transactions), waits until the last is durable and
// reports it.
int SaveGenerations(const std::filesystem::path& dir, int report) {
    platform::NullLog log;
    auto prefs = platform::SqlitePreferences::Open(dir, log);
    SaveStore store(*prefs);
    if (!ForkedChild::Report(report, kLoading)) return 6;
    std::uint64_t generation = store.Load().value_or(0);
    for (;;) {
        platform::CommitId last = 0;
        for (std::uint64_t n = 0; n <= generation % 3; ++n) {
            ++generation;
            store.shared->Set(generation);
            store.officers->Set(generation);
            const SaveResult result = store.saver.Save();
            if (!result.Ok()) return 4;
            last = result.Commit;
        }
        if (prefs->WaitDurable(last)) return 5;
        if (!ForkedChild::Report(report, generation)) return 6;
    }
}

// The three values as the next start finds them, copied out so that the store is closed again
// before the next fork (the parent must be single-threaded then).
platform::MemoryPreferences ReopenStored(const std::filesystem::path& dir) {
    platform::NullLog log;
    auto prefs = platform::SqlitePreferences::Open(dir, log);
    platform::MemoryPreferences copy;
    platform::PrefsBatch batch;
    for (std::string_view key : {SaveKeys::LocalSaveDataKey, SaveKeys::ProfileVersionDataKey, SaveKeys::BackupDataKey})
        if (auto value = prefs->TryGetString(key)) batch.Set(std::string(key), *value);
    copy.Apply(std::move(batch));
    return copy;
}

void Unversion(const std::filesystem::path& dir) {
    platform::NullLog log;
    auto prefs = platform::SqlitePreferences::Open(dir, log);
    prefs->Apply(platform::PrefsBatch{}
                     .Delete(std::string(SaveKeys::ProfileVersionDataKey))
                     .Delete(std::string(SaveKeys::BackupDataKey)));
}

std::uint64_t GenerationIn(const std::string& map) {
    const SaveChunks chunks = ReadSaveChunkMap(map);
    const SaveChunk* shared = chunks.Find("SHARED");
    if (!shared || !shared->Data) throw std::runtime_error("the map has no SHARED chunk");
    GenerationChunk chunk("SHARED", 's');
    chunk.SetData(shared->Data);
    return chunk.Generation();
}

// A versioned save carries one backup per version of the chain, each a readable map of one and
// the same profile, the newest no newer than the save itself.
void ExpectBackupsAgreeWith(const std::string& map, std::uint64_t generation, const std::string& backupsText) {
    const auto backups = nlohmann::json::parse(backupsText);
    ASSERT_TRUE(backups.is_array());
    ASSERT_EQ(backups.size(), static_cast<std::size_t>(kFinalVersion + 1));
    std::uint64_t backedUp = 0;
    for (std::size_t i = 0; i < backups.size(); ++i) {
        ASSERT_EQ(backups[i]["ProfileVersion"], static_cast<std::int64_t>(i));
        const std::uint64_t inBackup = GenerationIn(backups[i]["Data"].get<std::string>());
        if (i > 0) {
            ASSERT_EQ(inBackup, backedUp) << "backup " << i << " is of another profile";
        }
        backedUp = inBackup;
    }
    ASSERT_LE(backedUp, generation);
    const std::string newest = backups.back()["Data"].get<std::string>();
    const SaveChunks migrated = ReadSaveChunkMap(newest), saved = ReadSaveChunkMap(map);
    for (const char* added : {"WALLET", "LABOR_EXCHANGE"})
        ASSERT_TRUE(migrated.Contains(added) && saved.Contains(added)) << added;
    if (backedUp == generation) {
        ASSERT_EQ(newest, map) << "a save of the migrated generation differs from its backup";
    }
}

TEST(SaveStoreCrashTest, KilledSaverLeavesALoadableConsistentSaveWithEveryAcknowledgedGeneration) {
    testing::CrashHarness harness;
    const auto& dir = harness.Dir();
    auto& random = harness.Random();
    std::uint64_t acknowledged = 0;
    std::uint64_t stored = 0;
    bool versioned = false;
    int migrationsOnDisk = 0;
    int migrationsInterrupted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        if (versioned && kill % kUnversionEvery == 0) {
            Unversion(dir);
            versioned = false;
        }
        // A save that exists unversioned when the child starts is migrated before its first save.
        const bool migrates = stored > 0 && !versioned;
        int acks = 0;
        {
            ForkedChild child([&](int report) { return SaveGenerations(dir, report); });
            // Some kills land while the child opens, some while it loads and migrates (more of
            // them when there is a migration to interrupt), most while it saves.
            if (random() % 8 != 0) {
                ASSERT_EQ(child.Read(testing::kReportTimeoutMs), kLoading) << "the saver did not open the store";
                const int acksBeforeKill = static_cast<int>(random() % (migrates ? 2 : 4));
                ASSERT_TRUE(testing::ReadReports(child, acksBeforeKill, acknowledged, "the saver"));
                acks = acksBeforeKill;
            }
            // Loading and migrating take tens of milliseconds in a sanitized build.
            const bool inLoad = migrates && acks == 0;
            ASSERT_TRUE(harness.KillWithin(child, inLoad ? 40000 : 3000, "the saver"));
            while (const auto ack = child.Read(testing::kReportTimeoutMs)) {
                if (*ack == kLoading) continue;
                acknowledged = *ack;
                ++acks;
            }
        }

        platform::MemoryPreferences prefs = ReopenStored(dir);
        const auto map = prefs.TryGetString(SaveKeys::LocalSaveDataKey);
        const auto version = prefs.TryGetString(SaveKeys::ProfileVersionDataKey);
        const auto backups = prefs.TryGetString(SaveKeys::BackupDataKey);
        if (!map) {
            ASSERT_EQ(acknowledged, 0u);
            ASSERT_FALSE(version || backups);
            continue;
        }
        std::uint64_t generation = 0;
        ASSERT_NO_THROW(generation = GenerationIn(*map));
        ASSERT_GE(generation, acknowledged);
        ASSERT_GE(generation, stored);
        stored = generation;

        // The version and its backups travel together, and a save acknowledged after a migration
        // implies that the migration is on disk as well.
        ASSERT_EQ(version.has_value(), backups.has_value()) << "the version and the backups were stored apart";
        if (migrates && acks > 0) {
            ASSERT_TRUE(version) << "a later save is durable but its migration is not";
        }
        if (migrates) ++(version ? migrationsOnDisk : migrationsInterrupted);
        versioned = version.has_value();
        if (versioned) {
            ASSERT_EQ(*version, std::to_string(kFinalVersion));
            ASSERT_NO_FATAL_FAILURE(ExpectBackupsAgreeWith(*map, generation, *backups));
        }

        // The store itself loads it (migrating the copy when it is unversioned) and hands every
        // provider the same generation.
        SaveStore store(prefs);
        std::optional<std::uint64_t> loaded;
        ASSERT_NO_THROW(loaded = store.Load());
        ASSERT_EQ(loaded, generation);
        ASSERT_EQ(prefs.GetString(SaveKeys::ProfileVersionDataKey), std::to_string(kFinalVersion));
    }
    EXPECT_GT(stored, 0u);
    EXPECT_GT(migrationsOnDisk, 0) << "no migration reached the disk";
    RecordProperty("generations", static_cast<int>(stored));
    RecordProperty("migrationsOnDisk", migrationsOnDisk);
    RecordProperty("migrationsInterrupted", migrationsInterrupted);
}

}  // namespace
}  // namespace precinct::framework
