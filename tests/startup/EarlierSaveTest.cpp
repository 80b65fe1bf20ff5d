// Preferences written by the game program of an earlier build (fixtures/, see its README): a new
// player's, as the first run left them (save version 0), and the same after that build had loaded them
// once (migrated to the current version, with its backups). The game loads each without creating a
// player and writes it back as the earlier build wrote it, but for the advertisement timer that the
// earlier build's migration left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LaunchFixture.h"
#include "fixtures/Preferences.h"
#include "fixtures/TestEnvironment.h"
#include "framework/save/SaveLayout.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/wallet/IWallet.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/time/Iso8601.h"

namespace precinct::startup {
namespace {

using precinct::testing::StoredPreferences;
using testing::Launch;
using Json = nlohmann::ordered_json;

StoredPreferences Fixture(const char* name) {
    return precinct::testing::ReadPreferencesFile(precinct::testing::SourceDir() / "tests/startup/fixtures" / name);
}

Json ParseChunk(const Json& save, const char* chunk) { return Json::parse(save.at(chunk).get<std::string>()); }

std::vector<std::string> Keys(const StoredPreferences& values) {
    std::vector<std::string> keys;
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}
// What this build adds on the load that migrates a new player's save, which the earlier build left out:
// the labour exchange's advertisement timer, from the load on for the shipped exchange's hour.
std::string WithAdsTimer(const std::string& saveText, platform::UtcTime now) {
    Json save = Json::parse(saveText);
    Json timers = ParseChunk(save, "TIMERS");
    timers.push_back({{"Id", "ads_labor_update_labor_exchange_a"},
                      {"StartDateTime", platform::FormatIso8601(now)},
                      {"EndDateTime", platform::FormatIso8601(now + std::chrono::hours(1))}});
    save["TIMERS"] = timers.dump();
    return save.dump();
}

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& entry : object.items()) keys.push_back(entry.key());
    return keys;
}

TEST(EarlierSave, LoadsWithoutANewPlayerAndIsWrittenBackAsTheEarlierBuildWroteIt) {
    const struct {
        const char* Stored;
        const char* Expected;  // what the earlier build left after loading Stored
        bool AddsAdsTimer;     // to the save and to the backup of the version the migration made
    } cases[] = {
        {"prefs_new_player.json", "prefs_new_player_reloaded.json", true},            // migrated on load
        {"prefs_new_player_reloaded.json", "prefs_new_player_reloaded.json", false},  // nothing to migrate
    };
    const auto saveKey = std::string(framework::SaveKeys::LocalSaveDataKey);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        const StoredPreferences stored = Fixture(c.Stored);
        StoredPreferences expected = Fixture(c.Expected);
        const Json storedSave = Json::parse(stored.at(saveKey));
        const Json storedShared = ParseChunk(storedSave, "SHARED");
        platform::MemoryPreferences prefs;
        precinct::testing::Seed(prefs, stored);
        // The player comes back a while after the last save, before any timer of the save ends, and the
        // clock stands still: the timers' times stay as they were.
        const auto now =
            platform::ParseIso8601(storedShared.at("LastSaveDate").get<std::string>()) + std::chrono::minutes(10);
        if (c.AddsAdsTimer) {
            expected[saveKey] = WithAdsTimer(expected.at(saveKey), now);
            const auto backupKey = std::string(framework::SaveKeys::BackupDataKey);
            Json backups = Json::parse(expected.at(backupKey));
            for (auto& backup : backups)
                if (backup.at("ProfileVersion") == 2) backup["Data"] = WithAdsTimer(backup.at("Data"), now);
            expected[backupKey] = backups.dump();
        }
        double playtime = 0;
        {
            Launch launch(prefs, {}, nullptr, now);
            ASSERT_TRUE(launch.game->IsStartupDone());
            const auto steps = launch.Steps();
            EXPECT_NE(std::find(steps.begin(), steps.end(), "09_save_data_loaded"), steps.end());
            EXPECT_EQ(std::find(steps.begin(), steps.end(), "10_save_not_exist"), steps.end());
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(steps.back(), "15_finish_loading");
            EXPECT_FALSE(launch.Shown("ErrorPopupViewModel"));
            EXPECT_TRUE(launch.Shown("StationHudViewModel"));

            auto& services = launch.game->Services();
            std::vector<std::string> officers, storedOfficers;
            for (const auto& cop : services.Resolve<model::ICopsProvider>()->Cops()) officers.push_back(cop->Id);
            for (const auto& cop : ParseChunk(storedSave, "OFFICERS")) storedOfficers.push_back(cop.at("Id"));
            EXPECT_EQ(officers, storedOfficers);
            const auto wallet = services.Resolve<model::IWallet>();
            const Json storedWallet = ParseChunk(storedSave, "WALLET");
            for (const auto& [currency, amount] : storedWallet.items())
                EXPECT_EQ(wallet->GetCurrencyAmount(currency).str(), amount.dump()) << currency;
            launch.Frames(30);  // half a second of play
            playtime = services.Resolve<model::IPlayerGlobalParameters>()->Data()->Playtime;
        }  // quitting writes the final save

        // Every other preference is as the earlier build left it: the device id, the language, the
        // save's version and its backups.
        const auto& written = prefs.Values();
        ASSERT_EQ(Keys(written), Keys(expected));
        for (const auto& [key, value] : expected)
            if (key != saveKey) {
                EXPECT_EQ(written.at(key), value) << key;
            }

        // The save's chunks come in the same order and each is byte-identical, but for two members of
        // SHARED that every save changes: the save's date (this run's clock) and the play time (grown
        // by this run). Those are compared apart and put back, so the rest of SHARED, and the save map
        // around the chunks, are compared byte for byte.
        const Json save = Json::parse(written.at(saveKey));
        Json expectedSave = Json::parse(expected.at(saveKey));
        // This build adds the chunks of the investigations, the gang and the tutorial at the end: no
        // case has a state yet, the gang is the one running at the clock of the test, with no case
        // caught, and no tutorial script completed.
        expectedSave["INVESTIGATION"] = "[]";
        ASSERT_TRUE(save.contains("GANG"));
        expectedSave["GANG"] = save.at("GANG");
        if (!save.at("GANG").is_null()) {
            EXPECT_EQ(Json::parse(save.at("GANG").get<std::string>()).at("FinishInvestigationsIds"), Json::array());
        }
        expectedSave["TUTORIAL"] = "[]";
        ASSERT_EQ(Keys(save), Keys(expectedSave));
        for (const auto& [chunk, text] : expectedSave.items())
            if (chunk != "SHARED") {
                EXPECT_EQ(save.at(chunk), text) << chunk;
            }
        const Json shared = ParseChunk(save, "SHARED");
        EXPECT_EQ(shared.at("LastSaveDate"), platform::FormatIso8601(now));
        EXPECT_EQ(shared.at("Playtime").get<double>(), playtime);
        EXPECT_GT(playtime, storedShared.at("Playtime").get<double>());
        Json expectedShared = ParseChunk(expectedSave, "SHARED");
        expectedShared["LastSaveDate"] = shared.at("LastSaveDate");
        expectedShared["Playtime"] = shared.at("Playtime");
        EXPECT_EQ(save.at("SHARED").get<std::string>(), expectedShared.dump());
        expectedSave["SHARED"] = save.at("SHARED");
        EXPECT_EQ(written.at(saveKey), expectedSave.dump());
    }
}

}  // namespace
}  // namespace precinct::startup
