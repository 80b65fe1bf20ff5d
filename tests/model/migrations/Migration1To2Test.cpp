// Save migration 1 -> 2 on the fixture save, its fall-backs, and the whole chain through the save store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../patrol/DayModelWorld.h"
#include "MigrationFixtures.h"
#include "fixtures/TestEnvironment.h"
#include "framework/save/SaveChunkMap.h"
#include "model/config/LaborConfigs.h"

namespace precinct::model {
namespace {

using test::DayModelWorld;
using test::Json;
using test::Pairs;
using test::Pool;
using test::Row;

using test::Fixture;

// Runs the second migration step on saves of older shapes and checks the officer, exchange and
// timer chunks it writes. Some tests call the step directly on a chunk map, while others put the
// save into preferences and start a world, so that the store runs the chain. The configuration
// rows and the fixed clock determine the values the step fills in. Migrating a result again must
// return the same text, which several tests check by comparing strings.
Json Chunk(const std::string& map, const std::string& key) {
    const auto chunks = framework::ReadSaveChunkMap(map);
    const auto* chunk = chunks.Find(key);
    // A missing chunk and one stored as null both come back as JSON null, so a caller can't tell
    // them apart.
    return chunk && chunk->Data ? Json::parse(*chunk->Data) : Json();
}

// The single face carries the set's id, so the drawn appearance reveals which set it came from,
// whatever the random source returns.
Json Fluff(const std::string& id) { return test::FluffRow(id, Json::array({id + "_face"}), Json::array({"x"})); }

std::vector<Json> MigrationRows(bool withExchange = true) {
    // The starting officers use fluff_b while fluff_a comes first, so an appearance taken from the
    // officer's row differs from the fallback to the first set.
    std::vector<Json> rows = {
        test::Currency("SoftCurrency", 100),
        test::Meta("MaxOwnedCops", "5"),
        test::Meta("MaxCopExperience", "300"),
        test::Meta("MaxCopEnergy", "6"),
        test::Meta("EnergyReplenishTime", "1800"),
        test::Meta("ServerLaborExchangeUpdateTime", "72000"),
        Fluff("fluff_a"),
        Fluff("fluff_b"),
        Row("PoliceOfficerConfig", "cop_start_1", {{"IsAvailableFromStart", true}, {"FluffSet", "fluff_b"}}),
        Row("PoliceOfficerConfig", "cop_start_2", {{"IsAvailableFromStart", true}, {"FluffSet", "fluff_b"}}),
        Pool("pool_first", 1, 10, "pool_second"),
        Pool("pool_second", 2, 10, "pool_third"),
        Pool("pool_third", 3, 10, ""),
    };
    // Leaving these rows out gives a configuration from which no exchange can be built. With them,
    // the cap of 2 just fills the two places.
    if (withExchange) {
        rows.push_back(Row("ApplicantConfig", "kind", {{"Weight", 1}, {"MidExpCoeff", 1}, {"FluffSet", {"fluff_a"}}}));
        rows.push_back(
            Row("LaborExchangeConfig", "labor_a",
                {{"MaxItemsPerUpdate", 2}, {"AdsUpdateTimer", 600}, {"ApplicantGroups", Pairs({{"kind", 2}})}}));
    }
    return rows;
}

class Migration1To2Test : public ::testing::Test {
protected:
    // One hour before the configured refresh at 72000 seconds, 20:00, which makes the expected
    // daily timer one hour long.
    DayModelWorld world{MigrationRows(), nullptr, "2024-05-01T19:00:00Z"};
};

TEST_F(Migration1To2Test, OfficersGetTheirRecordsAndTheExchangeIsCreated) {
    const std::string migrated = world.step1->Migrate(Fixture("save_v1.json"));
    const Json officers = Chunk(migrated, "OFFICERS");
    ASSERT_EQ(officers.size(), 3u);
    EXPECT_EQ(officers[0]["MaxExperience"], 300);
    EXPECT_EQ(officers[1]["MaxExperience"], 300);
    EXPECT_EQ(officers[2]["MaxExperience"], 250);  // a maximum of its own stays
    EXPECT_EQ(officers[0]["EnergyData"], Json::parse(R"({"Energy":6,"MaxEnergy":6,"EnergyReplenishTime":1800})"));
    // The configuration alone would give 6, 6 and 1800, so the differing 2 and 900 show that
    // energy data already present is kept.
    EXPECT_EQ(officers[2]["EnergyData"], Json::parse(R"({"Energy":2,"MaxEnergy":6,"EnergyReplenishTime":900})"));
    EXPECT_EQ(officers[0]["FluffSetData"]["Face"], "fluff_b_face");  // the set of its starting row
    EXPECT_EQ(officers[2]["FluffSetData"]["Face"], "fluff_a_face");  // no starting row: the first set
    EXPECT_EQ(officers[0]["FluffSetData"]["SpritesPaths"]["FacePath"], "PolicePortrait/Face/fluff_b_face");
    EXPECT_EQ(officers[0]["Experience"], 30);

    const Json labor = Chunk(migrated, "LABOR_EXCHANGE");
    EXPECT_EQ(labor["LaborExchangeId"], "labor_a");
    EXPECT_EQ(labor["Applicants"].size(), 2u);
    // Both timers start at the world's clock. The daily one ends at the next 20:00 and the
    // advertisement one 600 seconds after the start, at 19:10.
    EXPECT_EQ(Chunk(migrated, "TIMERS"), Json::parse(R"([
        {"Id":"labor_a","StartDateTime":"2024-05-01T19:00:00Z","EndDateTime":"2024-05-01T20:00:00Z"},
        {"Id":"ads_labor_update_labor_a","StartDateTime":"2024-05-01T19:00:00Z","EndDateTime":"2024-05-01T19:10:00Z"}])"));
    EXPECT_EQ(Chunk(migrated, "SHARED")["PatrolPoolId"], "pool_second");

    // The triple holds energy, maximum energy and replenish time, in that order.
    for (const char* line : {"[Migrate][1->2]: Cop cop_start_1 migrate maxExperience to 300",
                             "[Migrate][1->2]: Cop cop_start_1 migrate FluffSetData to fluff_b",
                             "[Migrate][1->2]: Cop cop_start_2 migrate EnergyData to [6,6,1800]"})
        EXPECT_TRUE(world.log.Contains(line)) << line;
    // cop_start_3 has no row in the configuration, so falling back to the first set is logged.
    EXPECT_TRUE(world.log.Contains("cop_start_3 names no appearance set"));

    // The result is in the current shape: the step leaves it as it is.
    EXPECT_EQ(world.step1->Migrate(migrated), migrated);
}

TEST_F(Migration1To2Test, AnExchangeThatCannotBeBuiltIsLeftOut) {
    framework::SaveChunks chunks;
    // No configuration has this id. The step leaves the chunk alone instead of replacing the
    // exchange with a known one.
    chunks.Add("LABOR_EXCHANGE", R"({"LaborExchangeId":"ghost"})");
    const std::string unknownId = framework::WriteSaveChunkMap(chunks);
    EXPECT_EQ(world.step1->Migrate(unknownId), unknownId);

    // Here the save lacks the chunk and the configuration has no exchange to create it from, so
    // the text comes back unchanged and the reason is logged.
    DayModelWorld noExchange{MigrationRows(false)};
    const std::string noChunk = framework::WriteSaveChunkMap({});
    EXPECT_EQ(noExchange.step1->Migrate(noChunk), noChunk);
    EXPECT_TRUE(noExchange.log.Contains("no labour-exchange configuration"));

    // A chunk with its id but without applicants keeps its id and gets a batch and the timers.
    framework::SaveChunks partial;
    partial.Add("LABOR_EXCHANGE", R"({"LaborExchangeId":"labor_a","Applicants":null})");
    const std::string repaired = world.step1->Migrate(framework::WriteSaveChunkMap(partial));
    EXPECT_EQ(Chunk(repaired, "LABOR_EXCHANGE")["Applicants"].size(), 2u);
    EXPECT_EQ(Chunk(repaired, "TIMERS").size(), 2u);
}

// An exchange already in use still gets what it lacks: a fresh player's save has its batch and its
// daily timer but no advertisement timer; a chunk written without an id gets the first exchange's.
TEST_F(Migration1To2Test, AnExchangeInUseGetsItsMissingIdAndTimers) {
    // Written out in full because both cases below must end with this record: the world's clock
    // plus 600 seconds.
    const Json adsTimer = Json::parse(
        R"({"Id":"ads_labor_update_labor_a","StartDateTime":"2024-05-01T19:00:00Z","EndDateTime":"2024-05-01T19:10:00Z"})");
    struct Case {
        const char* fixture;
        const char* version;  // a fresh player's save was never migrated
        Json labor;
        Json timers;
    };
    const std::string fresh = Fixture("save_fresh_player.json");
    // The fresh save keeps its exchange chunk and its daily timer and gains the advertisement
    // timer. The other gets the id and both timers, but its empty applicant list stays empty: an
    // empty list is a valid batch, unlike the null list above, which is filled.
    const Case cases[] = {
        {"save_fresh_player.json", "0", Chunk(fresh, "LABOR_EXCHANGE"),
         Json::array({Chunk(fresh, "TIMERS")[0], adsTimer})},
        {"save_v1_exchange_without_id.json", "1", Json::parse(R"({"LaborExchangeId":"labor_a","Applicants":[]})"),
         Json::array(
             {Json::parse(
                  R"({"Id":"labor_a","StartDateTime":"2024-05-01T19:00:00Z","EndDateTime":"2024-05-01T20:00:00Z"})"),
              adsTimer})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string save = Fixture(c.fixture);
        const std::string migrated = world.step1->Migrate(save);
        EXPECT_EQ(Chunk(migrated, "LABOR_EXCHANGE"), c.labor);
        EXPECT_EQ(Chunk(migrated, "TIMERS"), c.timers);
        // These officers already have all their records, so the step must not touch them.
        EXPECT_EQ(Chunk(migrated, "OFFICERS"), Chunk(save, "OFFICERS"));
        EXPECT_EQ(world.step1->Migrate(migrated), migrated);

        // The same save again, this time through the store, which reads the text and its version
        // under separate keys. It shows that the migrated chunks can be loaded by the real
        // providers.
        platform::MemoryPreferences prefs;
        prefs.Apply(platform::PrefsBatch{}
                        .Set(std::string(framework::SaveKeys::LocalSaveDataKey), save)
                        .Set(std::string(framework::SaveKeys::ProfileVersionDataKey), c.version));
        DayModelWorld loaded{MigrationRows(), &prefs, "2024-05-01T19:00:00Z"};
        ASSERT_TRUE(loaded.Start());
        EXPECT_TRUE(loaded.timers.HasTimer("ads_labor_update_labor_a"));
        EXPECT_EQ(loaded.labor.Applicants().size(), c.labor["Applicants"].size());
    }
}

// Each fixture is stored with its own version, so the older one passes through both steps and the
// newer one through the second.
TEST_F(Migration1To2Test, TheChainRunsOnLoadAndASecondRunChangesNothing) {
    for (const char* fixture : {"save_v0.json", "save_v1.json"}) {
        SCOPED_TRACE(fixture);
        platform::MemoryPreferences prefs;
        prefs.Apply(platform::PrefsBatch{}
                        .Set(std::string(framework::SaveKeys::LocalSaveDataKey), Fixture(fixture))
                        .Set(std::string(framework::SaveKeys::ProfileVersionDataKey),
                             std::string(fixture) == "save_v0.json" ? "0" : "1"));
        DayModelWorld loaded{MigrationRows(), &prefs, "2024-05-01T19:00:00Z"};
        ASSERT_TRUE(loaded.Start());
        // The version 0 save gets its pool from the number in its wallet, the first step's work;
        // the version 1 save already names its pool.
        EXPECT_EQ(loaded.profile.Data()->PatrolPoolId,
                  std::string(fixture) == "save_v0.json" ? "pool_third" : "pool_second");
        EXPECT_EQ(loaded.profile.Data()->FinishedDays, 4);
        ASSERT_EQ(loaded.cops.Cops().size(), 3u);
        EXPECT_EQ(loaded.cops.Cops()[1]->EnergyData.MaxEnergy, 6);
        ASSERT_NE(loaded.labor.Config(), nullptr);
        EXPECT_EQ(loaded.labor.Config()->Id, "labor_a");
        EXPECT_TRUE(loaded.timers.HasTimer("ads_labor_update_labor_a"));
        // The version after the last step is saved too, so the next load finds nothing left to
        // migrate.
        EXPECT_EQ(loaded.repository.ProfileVersion(), 2);

        // Both steps run once more on what the store kept. The texts must match exactly, so even a
        // reordered key or changed number format would fail here.
        const std::string migrated = loaded.repository.Data();
        EXPECT_EQ(loaded.step1->Migrate(loaded.step0->Migrate(migrated)), migrated);
    }
}

}  // namespace
}  // namespace precinct::model
