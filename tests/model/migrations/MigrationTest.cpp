// Save migrations on fixture saves of versions 0 and 1, and on what the current build writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../patrol/PatrolTestSupport.h"
#include "MigrationFixtures.h"
#include "fixtures/TestEnvironment.h"
#include "framework/save/Errors.h"
#include "framework/save/SaveChunkMap.h"
#include "model/migrations/MigrationStrategy0To1.h"
#include "model/migrations/TimerChunk.h"
#include "platform/time/Iso8601.h"

namespace precinct::model {
namespace {

using test::Json;
using test::PatrolTestConfig;
using test::Pool;

using test::Fixture;

// A chunk map of the given chunks, each written as compact JSON (null for a JSON null).
std::string ChunkMap(const std::vector<std::pair<std::string, Json>>& chunks) {
    framework::SaveChunks map;
    for (const auto& [key, value] : chunks)
        map.Add(key, value.is_null() ? std::nullopt : std::optional<std::string>(value.dump()));
    return framework::WriteSaveChunkMap(map);
}

// Null is returned for a missing chunk as well as for one without data, so tests that expect a
// value fail on the comparison instead of on a null pointer.
Json Chunk(const std::string& map, const std::string& key) {
    const auto chunks = framework::ReadSaveChunkMap(map);
    const auto* chunk = chunks.Find(key);
    if (!chunk || !chunk->Data) return nullptr;
    return Json::parse(*chunk->Data);
}

// Checks the first step in isolation: it needs just the pool resolver and a log, so no world is
// built. The members are declared in order of dependence, since each is constructed from those
// above it.
class Migration0To1Test : public ::testing::Test {
protected:
    // Three pools numbered 1 to 3, each naming its successor and the last naming none. The numbers
    // are what an old wallet stores, the ids what the profile is to hold.
    PatrolTestConfig config{Pool("pool_first", 1, 10, "pool_second"), Pool("pool_second", 2, 10, "pool_third"),
                            Pool("pool_third", 3, 10, "")};
    PatrolPoolConfigResolver resolver{config.Manager()};
    platform::CaptureLog log;
    MigrationStrategy0To1 step{resolver, log};

    // By default the pool id is null, the state the step has to repair. Passing an id gives a
    // profile that is already in the newer shape.
    static Json Profile(Json poolId = nullptr) {
        return {{"RegDate", "2023-04-02T09:15:00Z"}, {"FinishedDays", 4}, {"PatrolPoolId", poolId}};
    }
};

TEST_F(Migration0To1Test, TheWalletsPoolNumberBecomesThePoolId) {
    const std::string migrated = step.Migrate(Fixture("save_v0.json"));
    const Json profile = Chunk(migrated, "SHARED");
    EXPECT_EQ(profile["PatrolPoolId"], "pool_third");
    EXPECT_EQ(profile["FinishedDays"], 4);
    // Fields the step has no interest in must survive the rewriting of the profile, fractions
    // included.
    EXPECT_EQ(profile["Playtime"], 1834.5);
    EXPECT_EQ(Chunk(migrated, "WALLET")["PoolNumber"], 3);  // stays in the wallet
    EXPECT_TRUE(log.Contains("[Migrate][0->1]: Apply patrol pool to pool_third from number 3"));
    // The whole save is logged before and after the change, besides the line about the pool.
    EXPECT_TRUE(log.Contains("[Migrate][0->1]: Source:"));
    EXPECT_TRUE(log.Contains("[Migrate][0->1]: Result:"));
}

TEST_F(Migration0To1Test, NumbersThatNameNoPoolFallBack) {
    struct Case {
        const char* wallet;
        const char* pool;
    };
    // Of these numbers 2 alone matches a pool; a missing number, 0 and the rest all end at the
    // first pool. The last is too large for an int and must fall back rather than throw or wrap to
    // some other number.
    const Case cases[] = {
        {R"({"SoftCurrency":5})", "pool_first"},
        {R"({"PoolNumber":0})", "pool_first"},
        {R"({"PoolNumber":2})", "pool_second"},
        {R"({"PoolNumber":9})", "pool_first"},                               // no pool has it
        {R"({"PoolNumber":-4})", "pool_first"},                              // no pool has it
        {R"({"PoolNumber":123456789012345678901234567890})", "pool_first"},  // beyond the int range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallet);
        framework::SaveChunks map;
        // The profile's pool id is null here; with an id already set the step would return the
        // save without looking at the wallet.
        map.Add("SHARED", Profile().dump());
        map.Add("WALLET", c.wallet);
        EXPECT_EQ(Chunk(step.Migrate(framework::WriteSaveChunkMap(map)), "SHARED")["PatrolPoolId"], c.pool);
    }
}

TEST_F(Migration0To1Test, SavesItCannotOrNeedNotChangeAreReturnedAsTheyWere) {
    // In turn: a pool id that is already set and wins over the wallet's 3, no profile, no wallet,
    // a profile stored as null, and a save whose whole text is null.
    const std::string texts[] = {
        ChunkMap({{"SHARED", Profile("pool_second")}, {"WALLET", {{"PoolNumber", 3}}}}),  // this build's saves
        ChunkMap({{"WALLET", {{"PoolNumber", 3}}}}),
        ChunkMap({{"SHARED", Profile()}}),
        ChunkMap({{"SHARED", nullptr}, {"WALLET", {{"PoolNumber", 3}}}}),
        "null",
    };
    for (const auto& text : texts) EXPECT_EQ(step.Migrate(text), text);
    // An unchanged save must leave no trace in the log either, not even the source line.
    EXPECT_TRUE(log.Lines().empty());

    // A configuration with a single unrelated row, so that the resolver has no pool to offer, not
    // even the first.
    PatrolTestConfig noPools{test::Meta("x", "1")};
    PatrolPoolConfigResolver emptyResolver(noPools.Manager());
    MigrationStrategy0To1 withoutPools(emptyResolver, log);
    // This save would be migrated if pools existed: its pool id is null and its wallet has number
    // 1. It is returned as it was, with a log line, so the number remains for a later attempt.
    const std::string old = ChunkMap({{"SHARED", Profile()}, {"WALLET", {{"PoolNumber", 1}}}});
    EXPECT_EQ(withoutPools.Migrate(old), old);
    EXPECT_TRUE(log.Contains("holds no patrol pool"));
}

TEST(TimerChunk, AddTimerSetsOrAppendsOneRecord) {
    using namespace std::chrono_literals;
    const auto now = platform::ParseIso8601("2024-05-01T19:00:00Z");
    framework::SaveChunks chunks;
    // No timer chunk exists yet, which counts as having no timer rather than as an error.
    EXPECT_FALSE(migration::HasTimer(chunks, "labor"));
    migration::AddTimer(chunks, "labor", now, 1h);  // creates the chunk
    EXPECT_TRUE(migration::HasTimer(chunks, "labor"));
    EXPECT_EQ(
        Json::parse(*chunks.Find("TIMERS")->Data),
        Json::parse(R"([{"Id":"labor","StartDateTime":"2024-05-01T19:00:00Z","EndDateTime":"2024-05-01T20:00:00Z"}])"));

    // The record to be replaced stands second, so the checks below also show that positions are
    // kept.
    chunks.Set("TIMERS",
               R"([{"Id":"room","StartDateTime":"2024-01-01T00:00:00Z","EndDateTime":"2024-01-02T00:00:00Z"},)"
               R"({"Id":"labor","StartDateTime":"2024-01-01T00:00:00Z","EndDateTime":"2024-01-01T00:00:01Z"}])");
    migration::AddTimer(chunks, "labor", now, 30min);
    const Json timers = Json::parse(*chunks.Find("TIMERS")->Data);
    // Still two records: a timer with a known id is overwritten, not appended a second time. Its
    // new end is 19:00 plus 30 minutes.
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0]["EndDateTime"], "2024-01-02T00:00:00Z");  // the others stay
    EXPECT_EQ(timers[1]["EndDateTime"], "2024-05-01T19:30:00Z");
    // Ids are compared whole, so the beginning of "labor" does not match.
    EXPECT_FALSE(migration::HasTimer(chunks, "lab"));

    // The chunk must be an array. A lone object is refused even though it carries the id asked
    // for.
    chunks.Set("TIMERS", R"({"Id":"x"})");
    EXPECT_THROW(migration::HasTimer(chunks, "x"), framework::SaveFormatError);
}

}  // namespace
}  // namespace precinct::model
