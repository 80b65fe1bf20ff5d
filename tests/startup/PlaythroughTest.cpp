// The playthrough on the shipped content: a new player's first days played through the station's
// windows and the patrol screen, with every save reloaded in a fresh run. The whole ten days run in
// the release build (tools/check.sh); here, under the sanitizers, the first three.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/TestEnvironment.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/render/DrawList.h"
#include "platform/time/Iso8601.h"
#include "startup/scenario/PlaythroughChecks.h"
#include "startup/scenario/ReproducibleRun.h"
#include "startup/scenario/ScenarioRunner.h"

namespace precinct::startup {
namespace {

constexpr int Days = 3;

ScenarioReport PlayThrough(std::uint64_t seed, platform::MemoryPreferences& preferences, platform::CaptureLog& log,
                           int days = Days) {
    ScenarioOptions options;
    options.Scenario = "playthrough";
    options.Days = days;
    options.Start = platform::ParseIso8601(SeededRunStart);
    GameOptions game;
    game.Log = &log;
    game.Preferences = &preferences;
    game.ResourcesDir = testing::BinaryDir() / "resources";
    game.RandomSeed = seed;
    game.IdSeed = seed;
    return RunScenario(options, std::move(game));
}

TEST(Playthrough, ANewPlayersFirstDaysBuildTheStationAndEverySaveReloadsEqual) {
    platform::MemoryPreferences preferences;
    platform::CaptureLog log;
    const auto report = PlayThrough(7, preferences, log);
    ASSERT_TRUE(report.Finished) << report.Failure;
    EXPECT_TRUE(report.Errors.empty()) << report.Errors.front();
    ASSERT_EQ(report.Days.size(), static_cast<std::size_t>(Days));
    ASSERT_TRUE(report.Playthrough);
    const auto& figures = *report.Playthrough;

    // One check before every day and one at the end, each loaded in a fresh run.
    EXPECT_EQ(figures.ReloadChecks, Days + 1);
    EXPECT_GT(figures.InspectedFrames, 0);
    EXPECT_GE(std::stoll(figures.MinSoft), 0);
    // The days paid and the money went into the station; the tired officers rested.
    for (const auto& day : report.Days) EXPECT_TRUE(day.RewardGranted) << day.DayNumber;
    const auto spent = std::count_if(figures.StationActions.begin(), figures.StationActions.end(), [](const auto& a) {
        return a.starts_with("build ") || a.starts_with("buy ") || a.starts_with("upgrade ") || a.starts_with("hire ");
    });
    EXPECT_GT(spent, 0);
    EXPECT_GT(figures.Rests, 0);
    EXPECT_EQ(report.Checksum, ModelChecksum(preferences));

    // The money of every stay adds up, step by step, and joins the days' balances on both sides.
    ASSERT_EQ(figures.Money.size(), static_cast<std::size_t>(Days + 1));
    for (std::size_t i = 0; i < figures.Money.size(); ++i) {
        const auto& m = figures.Money[i];
        EXPECT_EQ(m.Other, 0) << "stay " << i;
        EXPECT_EQ(m.Start + m.Cases - m.Rooms - m.Items - m.Upgrades - m.Hiring, m.End) << "stay " << i;
        if (i > 0) {
            EXPECT_EQ(std::to_string(m.Start), report.Days[i - 1].SoftAfter) << "stay " << i;
        }
        if (i < report.Days.size()) {
            EXPECT_EQ(std::to_string(m.End), report.Days[i].SoftBefore) << "stay " << i;
        }
    }
    EXPECT_EQ(std::to_string(figures.Money.back().End), figures.Soft);
    // Three days do not buy the whole station: what is missing is named, and is nothing the station has.
    EXPECT_FALSE(figures.Missing.empty());
    for (const auto& owned : figures.Rooms)
        EXPECT_EQ(std::ranges::count(figures.Missing, owned.substr(0, owned.find(' '))), 0);
    for (const auto& owned : figures.Items)
        EXPECT_EQ(std::ranges::count(figures.Missing, owned.substr(0, owned.find(' '))), 0);
}

// What the checking backend reports: each missing sprite and untranslated key once; texts that only
// look like keys in part, and frames not asked for, are left alone.
TEST(Playthrough, TheCheckingBackendReportsMissingSpritesAndBareKeysOnce) {
    struct Case {
        const char* text;
        bool key;
    };
    for (const Case c : {Case{"LidRoomLockers", true},
                         {"Lid_case_1", true},
                         {"Lidl is a word", false},
                         {"Lid", false},
                         {"Lockers", false},
                         {"LidRoom.Lockers", false}})
        EXPECT_EQ(LooksLikeKey(c.text), c.key) << c.text;

    CheckingRenderBackend backend(testing::BinaryDir() / "resources");
    platform::DrawList frame;
    frame.Add(platform::SpriteCommand{{0, 0, 1, 1}, "Icons/Currency/Soft", {}, false});
    frame.Add(platform::SpriteCommand{{0, 0, 1, 1}, "Icons/Nowhere", {}, false});
    frame.Add(platform::TextCommand{{0, 0, 1, 1}, "LidNoSuchKey", 10, {}, {}, 0});
    backend.Submit(frame);
    EXPECT_TRUE(backend.Problems().empty());  // not asked to look
    backend.InspectNextFrame();
    backend.Submit(frame);
    backend.InspectNextFrame();
    backend.Submit(frame);
    EXPECT_EQ(backend.Problems(), (std::vector<std::string>{"sprite Icons/Nowhere", "text key LidNoSuchKey"}));
    EXPECT_EQ(backend.InspectedFrames(), 2);
}

// A save the fresh run writes differently is found, chunk by chunk: here a timer that ended before
// the reload, which the fresh run finishes and drops.
TEST(Playthrough, AReloadThatChangesAChunkIsFound) {
    platform::MemoryPreferences preferences;
    platform::CaptureLog log;
    const auto report = PlayThrough(3, preferences, log, 1);
    ASSERT_TRUE(report.Finished) << report.Failure;
    auto save = nlohmann::json::parse(*preferences.TryGetString("local_player_save"));
    // The fresh run starts where the run saved last.
    const auto saved = nlohmann::json::parse(save["SHARED"].get<std::string>())["LastSaveDate"].get<std::string>();
    const ReloadSetup setup{testing::BinaryDir() / "resources", 3, 3, platform::ParseIso8601(saved)};
    ASSERT_TRUE(ReloadAndCompare(preferences, setup).Differ.empty());

    auto timers = nlohmann::json::parse(save["TIMERS"].get<std::string>());
    timers.push_back({{"Id", "Rest_nobody"},
                      {"StartDateTime", "2026-01-01T08:00:00.0000000Z"},
                      {"EndDateTime", "2026-01-01T08:00:01.0000000Z"}});
    save["TIMERS"] = timers.dump();
    preferences.SetString("local_player_save", save.dump());
    const auto outcome = ReloadAndCompare(preferences, setup);
    EXPECT_TRUE(outcome.Loaded);
    EXPECT_EQ(outcome.Differ, std::vector<std::string>{"TIMERS"});
}

}  // namespace
}  // namespace precinct::startup
