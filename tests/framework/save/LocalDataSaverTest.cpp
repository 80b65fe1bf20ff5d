/*
 * Drives LocalDataSaver over in-memory preferences and checks what is stored, logged and handed to
 * the providers. A load reads the chunk map and its version, runs the migration steps that are
 * still due, passes each chunk to the provider with its key, and then writes the migrated map,
 * version and backups in one batch. A load that succeeds, or that finds no save at all, arms the
 * saver; after any other failure Save and Dispose must write nothing. The fixture builds the saver
 * on first use, so a test has to set up providers and steps before it calls Saver(). The last
 * tests check the construction rules and a single migration step.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "framework/save/Errors.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/SaveLayout.h"
#include "platform/di/Container.h"
#include "platform/json/Json.h"
#include "platform/prefs/MemoryPreferences.h"

namespace precinct::framework {
namespace {

using save_test::AddChunkStep;
using save_test::FakeProvider;
using save_test::ScriptedStep;
using Values = std::map<std::string, std::string, std::less<>>;

// A map from key to text: the chunk's own JSON is held as an escaped string. It lacks WALLET and
// OFFICERS, so both default steps have something to add.
constexpr const char* OldSave = R"({"SHARED":"{\"Days\":3}"})";

class LocalDataSaverTest : public ::testing::Test {
protected:
    // Filled in the body, once log exists. The steps form the chain 0 to 1 to 2, so the final
    // version is 2 unless a test replaces them.
    LocalDataSaverTest() {
        steps = {std::make_shared<AddChunkStep>(0, 1, "WALLET", R"({"Soft":0})", log),
                 std::make_shared<AddChunkStep>(1, 2, "OFFICERS", "[]", log)};
    }

    // Changes to steps take effect only when the saver is built. A test that changes them later
    // calls saver.reset() first, and the next call then rebuilds the migration service along with
    // the saver.
    LocalDataSaver& Saver() {
        if (!saver) {
            migrations = std::make_unique<MigrationService>(steps);
            saver = std::make_unique<LocalDataSaver>(providers, repository, *migrations, log);
        }
        return *saver;
    }
    // Sets the three keys together and deletes those not given, so nothing from an earlier pass of
    // a loop remains. It commits, so tests that count commits read the counter afterwards.
    void Store(std::string map, std::optional<std::string> version = {}, std::optional<std::string> backups = {}) {
        platform::PrefsBatch batch;
        batch.Set(std::string(SaveKeys::LocalSaveDataKey), std::move(map));
        if (version)
            batch.Set(std::string(SaveKeys::ProfileVersionDataKey), *version);
        else
            batch.Delete(std::string(SaveKeys::ProfileVersionDataKey));
        if (backups)
            batch.Set(std::string(SaveKeys::BackupDataKey), *backups);
        else
            batch.Delete(std::string(SaveKeys::BackupDataKey));
        prefs.Apply(std::move(batch));
    }
    // The marker tells a missing key from one that holds an empty text.
    std::string Stored(std::string_view key) const { return prefs.GetString(key, "<absent>"); }
    nlohmann::json StoredBackups() const { return nlohmann::json::parse(Stored(SaveKeys::BackupDataKey)); }
    // Loads a save that cannot be read and checks that nothing was written, then or afterwards.
    template <class Error>
    void ExpectFailedLoadWritesNothing() {
        const Values before = prefs.Values();
        const int commits = prefs.CommitCount();
        EXPECT_THROW(Saver().Load(), Error);
        EXPECT_FALSE(Saver().IsArmed());
        EXPECT_EQ(Saver().Save().Outcome, SaveOutcome::NotArmed);
        // Dispose saves when the saver is armed, so this is the moment when a failed load could
        // still overwrite the player's data.
        Saver().Dispose();
        EXPECT_EQ(prefs.Values(), before);
        // The count also catches a write that stored the same values again.
        EXPECT_EQ(prefs.CommitCount(), commits);
    }

    platform::MemoryPreferences prefs;
    platform::CaptureLog log;
    // Members are initialised in declaration order, so prefs and log must stay above the
    // repository that is built from them.
    LocalSaveDataRepository repository{prefs, log};
    std::shared_ptr<FakeProvider> shared = std::make_shared<FakeProvider>("SHARED", R"({"Days":1})");
    std::shared_ptr<FakeProvider> wallet = std::make_shared<FakeProvider>("WALLET", R"({"Soft":5})");
    // This order is also the order of the chunks in a saved map.
    std::vector<std::shared_ptr<ISaveDataProvider>> providers{shared, wallet};
    std::vector<std::shared_ptr<IMigrationStrategy>> steps;
    std::unique_ptr<MigrationService> migrations;
    // Declared last so that it is destroyed before the repository and migrations it was given.
    std::unique_ptr<LocalDataSaver> saver;
};

TEST_F(LocalDataSaverTest, NoSaveThrowsTouchesNoProviderAndArmsTheStore) {
    // The missing save is reported by an exception, yet the saver is armed, because there is no
    // data that a first save could destroy.
    EXPECT_THROW(Saver().Load(), SaveNotExistException);
    EXPECT_TRUE(log.Contains("[DataSaver]: save data not exist"));
    EXPECT_TRUE(shared->Loaded.empty());
    EXPECT_EQ(prefs.CommitCount(), 0);

    const SaveResult result = Saver().Save();
    ASSERT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(Stored(SaveKeys::LocalSaveDataKey), R"({"SHARED":"{\"Days\":1}","WALLET":"{\"Soft\":5}"})");
    // A fresh save stays unversioned and has no backups.
    EXPECT_FALSE(prefs.HasKey(SaveKeys::ProfileVersionDataKey));
    EXPECT_FALSE(prefs.HasKey(SaveKeys::BackupDataKey));
}

TEST_F(LocalDataSaverTest, LoadAndSaveWriteTheirLinesInOrder) {
    Store(R"({"SHARED":"{\"Days\":7}","WALLET":null})", "2");
    // Builds the saver first, so that the log cleared next holds only the lines of the load.
    Saver();
    log.Clear();
    Saver().Load();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[DataSaver]: loading data",
                               "[DataSaver]: Start to deserialize SHARED",
                               R"([DataSaver]: load SHARED->{"Days":7})",
                               "[DataSaver]: Start to deserialize WALLET",
                               "[DataSaver]: load WALLET->",
                           }));
    EXPECT_EQ(shared->Loaded, (std::vector<std::optional<std::string>>{R"({"Days":7})"}));
    // A JSON null reaches the provider as an absent value, not as the text "null".
    EXPECT_EQ(wallet->Loaded, (std::vector<std::optional<std::string>>{std::nullopt}));

    log.Clear();
    shared->Data = R"({"Days":8})";
    ASSERT_TRUE(Saver().Save().Ok());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[DataSaver]: start saving",
                               R"([DataSaver]: save SHARED->{"Days":8})",
                               "[DataSaver]: save WALLET->",
                               "[DataSaver]: all data saved",
                           }));
    // The absent WALLET value goes back as null, and the key is kept.
    EXPECT_EQ(Stored(SaveKeys::LocalSaveDataKey), R"({"SHARED":"{\"Days\":8}","WALLET":null})");
    EXPECT_EQ(Stored(SaveKeys::ProfileVersionDataKey), "2");
}

TEST_F(LocalDataSaverTest, UnversionedSaveRunsTheChainOnceInOneBatch) {
    Store(OldSave);
    const int commits = prefs.CommitCount();
    Saver().Load();

    // Map, version and backups share one commit, so no state in between can be stored.
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
    EXPECT_EQ(Stored(SaveKeys::ProfileVersionDataKey), "2");
    EXPECT_EQ(Stored(SaveKeys::LocalSaveDataKey),
              R"({"SHARED":"{\"Days\":3}","WALLET":"{\"Soft\":0}","OFFICERS":"[]"})");
    const auto backups = StoredBackups();
    // Two steps give three backups: the starting profile at version 0 and the result of each step
    // at 1 and 2.
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(backups[0]["ProfileVersion"], 0);  // the profile as it was before the first step
    EXPECT_EQ(backups[0]["Data"], OldSave);
    EXPECT_EQ(backups[1]["ProfileVersion"], 1);
    EXPECT_EQ(backups[2]["ProfileVersion"], 2);
    EXPECT_EQ(backups[2]["Data"], Stored(SaveKeys::LocalSaveDataKey));
    EXPECT_TRUE(log.Contains("[Migrate][0->1]: Source:" + std::string(OldSave)));
    EXPECT_TRUE(log.Contains("[Migrate][1->2]: Result:"));

    // The second load finds version 2: no step runs and nothing is written.
    const Values after = prefs.Values();
    Saver().Load();
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
    EXPECT_EQ(prefs.Values(), after);
    // The count is still 1 after two loads, so the first step ran in the first load alone.
    EXPECT_EQ(static_cast<AddChunkStep&>(*steps[0]).Runs, 1);
}

TEST_F(LocalDataSaverTest, FreshSavePassesThroughTheChainUnchanged) {
    // With this provider the fresh save already holds both chunks that the steps would add, so
    // they find nothing to change.
    providers.push_back(std::make_shared<FakeProvider>("OFFICERS", "[]"));
    EXPECT_THROW(Saver().Load(), SaveNotExistException);
    ASSERT_TRUE(Saver().Save().Ok());
    const std::string fresh = Stored(SaveKeys::LocalSaveDataKey);

    Saver().Load();
    EXPECT_EQ(Stored(SaveKeys::LocalSaveDataKey), fresh);
    // The map stays the same, but the save that had no version is now marked with the final one.
    EXPECT_EQ(Stored(SaveKeys::ProfileVersionDataKey), "2");
}

TEST_F(LocalDataSaverTest, MigrationFromVersionOneReplacesOnlyThatVersionsBackup) {
    // Listed as 1 then 0 on purpose, to show that an entry is found by its version and not by its
    // position.
    const std::string oldBackups = R"([{"ProfileVersion":1,"Data":"{}"},{"ProfileVersion":0,"Data":"{}"}])";
    Store(R"({"SHARED":"{}","WALLET":"{}"})", "1", oldBackups);
    Saver().Load();
    const auto backups = StoredBackups();
    ASSERT_EQ(backups.size(), 3u);
    // The entry for version 1 is replaced where it stands, the one for version 0 is untouched, and
    // version 2 is appended.
    EXPECT_EQ(backups[0]["ProfileVersion"], 1);
    EXPECT_EQ(backups[0]["Data"], R"({"SHARED":"{}","WALLET":"{}"})");
    EXPECT_EQ(backups[1]["ProfileVersion"], 0);
    EXPECT_EQ(backups[1]["Data"], "{}");
    EXPECT_EQ(backups[2]["ProfileVersion"], 2);
    // Starting at version 1 skips the step from 0 to 1.
    EXPECT_EQ(static_cast<AddChunkStep&>(*steps[0]).Runs, 0);
}

TEST_F(LocalDataSaverTest, FailingStepWritesNothing) {
    // The second step fails after the first has succeeded, so a result stored after each step
    // would show up as a write.
    steps[1] = std::make_shared<ScriptedStep>(
        1, 2, [](const std::string&) -> std::string { throw std::runtime_error("step failed"); });
    Store(OldSave);
    ExpectFailedLoadWritesNothing<std::runtime_error>();
}

TEST_F(LocalDataSaverTest, StepOutputThatIsNotAChunkMapWritesNothing) {
    // An array, a chunk that is not a string, text that is not JSON, and a repeated key.
    for (const char* output : {"[]", R"({"SHARED":{}})", "not json", R"({"A":"1","A":"2"})"}) {
        steps[1] = std::make_shared<ScriptedStep>(1, 2, [output](const std::string&) { return output; });
        // Without the reset the earlier saver would keep running the chain it was built with.
        saver.reset();
        Store(OldSave);
        ExpectFailedLoadWritesNothing<SaveFormatError>();
    }
}

TEST_F(LocalDataSaverTest, UnreadableVersionTextWritesNothing) {
    // A stored empty version is an error, unlike a missing one, which means an unversioned save.
    // The last text is too large for 64 bits.
    for (const char* version : {"abc", "1.5", "", "0x2", "2 2", "99999999999999999999"}) {
        saver.reset();
        Store(OldSave, version);
        try {
            Saver().Load();
            ADD_FAILURE() << "accepted version " << version;
        } catch (const SaveFormatError& error) {
            EXPECT_STREQ(error.what(), "Data Format Of Profile Version Is Incorrect");
        }
        // Loads again with the same saver: the first failure must not have armed it or changed the
        // outcome.
        ExpectFailedLoadWritesNothing<SaveFormatError>();
    }
}

TEST_F(LocalDataSaverTest, VersionTextAllowsSpacesAndSign) {
    // The text reads as 2, the final version, so no migration is due.
    Store(R"({"SHARED":"{}"})", " +2 ");
    Saver().Load();
    EXPECT_TRUE(Saver().IsArmed());
    EXPECT_EQ(repository.ProfileVersion(), 2);
}

TEST_F(LocalDataSaverTest, VersionNewerThanTheChainIsRefused) {
    // The chain ends at 2, so no step could handle version 3.
    Store(R"({"SHARED":"{}"})", "3");
    ExpectFailedLoadWritesNothing<SaveVersionError>();
    // The refusal comes before any provider has been given data.
    EXPECT_TRUE(shared->Loaded.empty());
}

TEST_F(LocalDataSaverTest, UnreadableStoredMapWritesNothing) {
    for (const char* map : {R"({"SHARED":"{}","SHARED":"{}"})", "[1]", R"({"SHARED":5})", "{"}) {
        saver.reset();
        Store(map, "2");
        ExpectFailedLoadWritesNothing<SaveFormatError>();
        saver.reset();
        // Without a version the chain is due, and the map has to be refused before a step receives
        // it.
        Store(map);  // also before the chain would run on it
        ExpectFailedLoadWritesNothing<SaveFormatError>();
    }
}

TEST_F(LocalDataSaverTest, ProviderThatFailsToLoadLeavesTheStoreUnarmedAndUnmigrated) {
    // The old save has no WALLET chunk; the first step adds it, and only then is this provider
    // given data to fail on.
    wallet->FailSet = true;
    Store(OldSave);
    // The migration had already run in memory, so this also shows that it is stored only after the
    // providers have loaded.
    ExpectFailedLoadWritesNothing<std::runtime_error>();
    EXPECT_EQ(shared->Loaded.size(), 1u);  // the provider before it kept its state
}

TEST_F(LocalDataSaverTest, ChunkWithoutProviderIsKeptOnTheNextSave) {
    Store(R"({"OLD_FEATURE":"{\"x\":1}","SHARED":"{}","GONE":null})", "2");
    Saver().Load();
    EXPECT_TRUE(log.Contains("[DataSaver]: load OLD_FEATURE, but provider not found"));
    ASSERT_TRUE(Saver().Save().Ok());
    // Provider chunks come first in provider order, then the unclaimed ones in their stored order,
    // a null among them.
    EXPECT_EQ(Stored(SaveKeys::LocalSaveDataKey),
              R"({"SHARED":"{}","WALLET":"{\"Soft\":5}","OLD_FEATURE":"{\"x\":1}","GONE":null})");
    // A provider added since the save kept its constructed state and now joins the map.
    EXPECT_TRUE(wallet->Loaded.empty());
}

TEST_F(LocalDataSaverTest, SavingTwiceWritesTheSameDataAndLeavesVersionAndBackupsAlone) {
    Store(OldSave);
    Saver().Load();
    const std::string version = Stored(SaveKeys::ProfileVersionDataKey);
    const std::string backups = Stored(SaveKeys::BackupDataKey);
    ASSERT_TRUE(Saver().Save().Ok());
    const std::string first = Stored(SaveKeys::LocalSaveDataKey);
    ASSERT_TRUE(Saver().Save().Ok());
    EXPECT_EQ(Stored(SaveKeys::LocalSaveDataKey), first);
    EXPECT_EQ(Stored(SaveKeys::ProfileVersionDataKey), version);
    EXPECT_EQ(Stored(SaveKeys::BackupDataKey), backups);
}

TEST_F(LocalDataSaverTest, ProviderThatFailsToSaveWritesNothing) {
    Store(R"({"SHARED":"{}"})", "2");
    Saver().Load();
    const Values before = prefs.Values();
    // Pass 0 makes the provider throw. Pass 1 lets it answer, but with a byte that is not valid
    // UTF-8, so the map cannot be written.
    for (auto fault : {0, 1}) {
        wallet->FailGet = fault == 0;
        wallet->Data = fault == 1 ? std::optional<std::string>("\xff") : wallet->Data;
        // Unlike Load, Save reports a provider's failure in its result and does not throw.
        const SaveResult result = Saver().Save();
        EXPECT_EQ(result.Outcome, SaveOutcome::Failed);
        EXPECT_FALSE(result.Error.empty());
        EXPECT_EQ(prefs.Values(), before);
    }
}

TEST_F(LocalDataSaverTest, CorruptBackupListIsAWarningNotAFailedLoad) {
    for (const char* backups : {"not json", R"({"ProfileVersion":1})", R"([{"ProfileVersion":"1","Data":"{}"},5])"}) {
        saver.reset();
        // Cleared so that a warning from the previous pass cannot satisfy the check below.
        log.Clear();
        Store(OldSave, std::nullopt, backups);
        Saver().Load();
        EXPECT_TRUE(Saver().IsArmed());
        EXPECT_TRUE(log.Contains("[DataSaver]: backup")) << backups;
        EXPECT_EQ(StoredBackups().size(), 3u);  // written afresh by the migration
    }
}

TEST_F(LocalDataSaverTest, DisposeSavesOnceWhenArmed) {
    Store(R"({"SHARED":"{}"})", "2");
    Saver().Load();
    const int commits = prefs.CommitCount();
    Saver().Dispose();
    // The second call must not save again, which the single extra commit confirms.
    Saver().Dispose();
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
}

TEST_F(LocalDataSaverTest, ContainerTeardownWritesTheLastSave) {
    Store(R"({"SHARED":"{}"})", "2");
    {
        // Made by hand because the container's factory builds the saver here and Saver() is not
        // used.
        migrations = std::make_unique<MigrationService>(steps);
        platform::Container container(log);
        container.Bind<LocalDataSaver>().As<IDataSaver>().FromFactory([this](platform::Container&) {
            return std::make_shared<LocalDataSaver>(providers, repository, *migrations, log);
        });
        container.Start();
        container.Resolve<IDataSaver>()->Load();
        // Changed after the load and not saved explicitly, so Dispose alone has to bring it to the
        // store.
        shared->Data = R"({"Days":9})";
        container.Dispose();
    }
    EXPECT_EQ(Stored(SaveKeys::LocalSaveDataKey), R"({"SHARED":"{\"Days\":9}","WALLET":"{\"Soft\":5}"})");
}

TEST_F(LocalDataSaverTest, CommitFailureReportedByTheWriterIsWarnedAtTheNextSave) {
    EXPECT_THROW(Saver().Load(), SaveNotExistException);
    prefs.FailNextCommits(1, "disk full");
    // Save still succeeds, because the failed commit is not known when it returns; the next Save
    // logs it and succeeds itself.
    ASSERT_TRUE(Saver().Save().Ok());
    ASSERT_TRUE(Saver().Save().Ok());
    EXPECT_TRUE(log.Contains("[DataSaver]: the previous save did not reach the disk: disk full"));
}

TEST(LocalDataSaverConstructionTest, ProvidersWithOneKeyAreRefused) {
    platform::MemoryPreferences prefs;
    platform::CaptureLog log;
    LocalSaveDataRepository repository{prefs, log};
    MigrationService migrations({});
    // A chunk is matched to its provider by key, so two providers with one key are refused at
    // construction.
    EXPECT_THROW(LocalDataSaver({std::make_shared<FakeProvider>("A"), std::make_shared<FakeProvider>("A")}, repository,
                                migrations, log),
                 DuplicateProviderKeyError);
}

TEST(MigrationServiceTest, ChainThatDoesNotRaiseTheVersionIsRefused) {
    auto same = [](const std::string& s) { return s; };
    using Steps = std::vector<std::shared_ptr<IMigrationStrategy>>;
    // A step from 1 to 1 makes no progress and one from 2 to 1 goes back. The third chain has two
    // steps that both start at 0.
    EXPECT_THROW(MigrationService(Steps{std::make_shared<ScriptedStep>(1, 1, same)}), MigrationChainError);
    EXPECT_THROW(MigrationService(Steps{std::make_shared<ScriptedStep>(2, 1, same)}), MigrationChainError);
    EXPECT_THROW(
        MigrationService(Steps{std::make_shared<ScriptedStep>(0, 1, same), std::make_shared<ScriptedStep>(0, 2, same)}),
        MigrationChainError);
    // A step may skip versions: 0 to 1 and then 1 to 5 ends at 5.
    EXPECT_EQ(
        MigrationService(Steps{std::make_shared<ScriptedStep>(0, 1, same), std::make_shared<ScriptedStep>(1, 5, same)})
            .FinalVersion(),
        5);
}

TEST(MigrationStrategyTest, StepWithoutChangeReturnsTheInputAndLogsNothing) {
    platform::CaptureLog log;
    AddChunkStep step(0, 1, "A", "{}", log);
    // The unusual spaces would be lost if the map were written anew, so equality shows that the
    // input text itself comes back.
    const std::string input = R"({ "A" : "x" })";
    EXPECT_EQ(step.Migrate(input), input);
    EXPECT_EQ(step.Migrate("null"), "null");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(step.Migrate("{}"), R"({"A":"{}"})");
    // The step's own line comes first; the source and result lines follow once it has changed
    // something.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[Migrate][0->1]: added A", "[Migrate][0->1]: Source:{}",
                                                     R"([Migrate][0->1]: Result:{"A":"{}"})"}));
}

}  // namespace
}  // namespace precinct::framework
