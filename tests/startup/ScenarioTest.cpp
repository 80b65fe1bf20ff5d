// Whole patrol days on the shipped content and city, played headless by the scripted players through
// routes and the day's screen models: how the day ends, what it pays, the order and timing of its
// signals, and that a seed (or a replay of the actions) reproduces it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "fixtures/TestEnvironment.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/time/Iso8601.h"
#include "startup/GameProgram.h"
#include "startup/PlayedScenario.h"
#include "startup/scenario/ReproducibleRun.h"
#include "startup/scenario/ScenarioRunner.h"

namespace precinct::startup {
namespace {

using testing::Played;

// Plays on the preferences of `played` (a new player when they hold no save).
void PlayOn(Played& played, const std::string& scenario, std::uint64_t seed, int days = 1,
            const std::string& replay = "") {
    // Fills in the options for one run and hands over to the shared fixture. The preferences stay
    // with `played`, so a second call on the same object carries on from the save of the first,
    // while its report is replaced by that of the new run.
    ScenarioOptions options;
    options.Scenario = scenario;
    options.ReplayText = replay;
    options.Days = days;
    testing::PlayOn(played, options, seed);
}

std::unique_ptr<Played> Play(const std::string& scenario, std::uint64_t seed, int days = 1,
                             const std::string& replay = "") {
    // A fresh object for each call means a new player, so runs that are compared with each other
    // share no save.
    auto played = std::make_unique<Played>();
    PlayOn(*played, scenario, seed, days, replay);
    return played;
}

// Seconds of the first signal with that name; -1 when it did not fire.
float TimeOf(const ScenarioDayReport& day, const std::string& signal) {
    // Signals and SignalTimes run in parallel: the time at an index belongs to the signal at the
    // same index.
    for (std::size_t i = 0; i < day.Signals.size(); ++i)
        if (day.Signals[i] == signal) return day.SignalTimes[i];
    // No signal fires before 0, so -1 can't be mistaken for a time, but it still takes part in
    // comparisons. Callers that need the signal to have fired check its count as well.
    return -1;
}

int CountOf(const ScenarioDayReport& day, const std::string& signal) {
    return static_cast<int>(std::count(day.Signals.begin(), day.Signals.end(), signal));
}

TEST(Scenario, GreedyPlaysTheFirstDayToItsEndInTheOrderAndTimeTheCallsTake) {
    const auto played = Play("greedy", 11);
    const auto& report = played->Report;
    ASSERT_TRUE(report.Finished) << report.Failure;
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(report.Errors.empty()) << report.Errors.front();
    ASSERT_EQ(report.Days.size(), 1u);
    const auto& day = report.Days[0];
    EXPECT_EQ(day.DayNumber, 1);
    EXPECT_EQ(day.DayFinishedSignals, 1);
    EXPECT_TRUE(day.RewardGranted);
    // The balances are kept as text and turned into numbers for the difference. It must equal the
    // reward exactly, so any other income or spending during the day would fail here.
    EXPECT_EQ(std::stoll(day.SoftAfter) - std::stoll(day.SoftBefore), day.Reward);
    // Without a record the loop below would check nothing and still pass.
    ASSERT_FALSE(day.Records.empty());

    // Shipped first-day calls: trip and stay, in simulated seconds.
    const std::map<std::string, std::pair<float, float>> trips = {{"call_cat_tree", {14, 4}},
                                                                  {"call_lost_wallet", {14, 4}},
                                                                  {"call_noisy_neighbours", {15, 5}},
                                                                  {"call_shoplifter", {15, 5}},
                                                                  {"call_fake_alarm", {15, 5}}};
    for (const auto& record : day.Records) {
        SCOPED_TRACE(record.CallId);
        // "Ignored" is left out on purpose: the greedy player must send someone to each recorded
        // call, which the officers check below confirms.
        EXPECT_TRUE(record.State == "Completed" || record.State == "Failed" || record.State == "Fake");
        EXPECT_FALSE(record.Officers.empty());
        const std::string outcome = record.State == "Completed" ? "_completed"
                                    : record.State == "Failed"  ? "_failed"
                                                                : "_fake";
        // The call's own signals, each once, in the day's order.
        const std::vector<std::string> order = {"_appear", "_on_point", "_report", outcome};
        // Starts at the value TimeOf gives for a missing signal, so a missing "_appear" would pass
        // the order check. The count of exactly 1 is what catches it.
        float last = -1;
        for (const auto& suffix : order) {
            EXPECT_EQ(CountOf(day, record.CallId + suffix), 1) << suffix;
            const float at = TimeOf(day, record.CallId + suffix);
            EXPECT_GE(at, last) << suffix;
            last = at;
        }
        // Sent as soon as it appears: out in half the driving time, back by the whole trip.
        const auto [complete, onPoint] = trips.at(record.CallId);
        // Times are measured from the call's own appearance, as calls appear at different moments.
        // For call_cat_tree, with a trip of 14 and a stay of 4, the drive is 10 seconds in all: on
        // point after 5, and the outcome at 14 once the stay and the 5 seconds back are over. A
        // recorded call that is not in the table makes at() throw, so new first-day calls need an
        // entry there.
        const float appear = TimeOf(day, record.CallId + "_appear");
        EXPECT_NEAR(TimeOf(day, record.CallId + "_on_point") - appear, (complete - onPoint) / 2, 0.2f);
        EXPECT_NEAR(TimeOf(day, record.CallId + outcome) - appear, complete, 0.2f);
    }
    // The generic names follow each call's own.
    for (std::size_t i = 0; i + 1 < day.Signals.size(); ++i) {
        // The generic "call_appear" itself ends in "_appear", so it has to be excluded, or it
        // would be expected to be followed by another copy of itself.
        if (day.Signals[i].ends_with("_appear") && day.Signals[i] != "call_appear") {
            EXPECT_EQ(day.Signals[i + 1], "call_appear");
        }
        // No such exclusion is needed here: "On_point" has a capital and no leading underscore, so
        // it doesn't match the suffix.
        if (day.Signals[i].ends_with("_on_point")) {
            EXPECT_EQ(day.Signals[i + 1], "On_point");
        }
    }
    EXPECT_EQ(day.Signals.back(), "day_finished");

    // The save holds what the day paid: the next run starts the second day with that balance.
    const std::string paid = day.SoftAfter;
    // This run replaces the report that `report` and `day` refer to, so neither may be used from
    // here on. That is why the balance was copied into `paid` first.
    PlayOn(*played, "idle", 11);
    ASSERT_TRUE(played->Report.Finished) << played->Report.Failure;
    EXPECT_EQ(played->Report.Days.at(0).DayNumber, 2);
    EXPECT_EQ(played->Report.Days.at(0).SoftBefore, paid);
}

TEST(Scenario, IdleLetsEveryCallExpireAndTheDayStillEnds) {
    const auto played = Play("idle", 11);
    ASSERT_TRUE(played->Report.Finished) << played->Report.Failure;
    const auto& day = played->Report.Days.at(0);
    // Guards the loop: a day without calls would otherwise pass as one whose calls all expired.
    ASSERT_FALSE(day.Records.empty());
    for (const auto& record : day.Records) {
        EXPECT_EQ(record.State, "Ignored") << record.CallId;
        EXPECT_EQ(CountOf(day, record.CallId + "_ignored"), 1) << record.CallId;
    }
    EXPECT_EQ(day.Completed, 0);
    EXPECT_EQ(day.DayFinishedSignals, 1);
    EXPECT_TRUE(day.RewardGranted);
    EXPECT_TRUE(played->Report.Actions.empty());
}

TEST(Scenario, TheSameSeedGivesTheSameRunAndAReplayOfItsActionsDoesToo) {
    const auto first = Play("greedy", 21);
    const auto second = Play("greedy", 21);
    ASSERT_TRUE(first->Report.Finished) << first->Report.Failure;
    EXPECT_EQ(ToJson(first->Report), ToJson(second->Report));
    // Two runs that both reported "none" would also have matched above.
    EXPECT_NE(first->Report.Checksum, "none");

    // The recorded actions are already in the form a replay reads, one to a line, so joining them
    // is enough.
    std::string actions;
    for (const auto& line : first->Report.Actions) actions += line + "\n";
    ASSERT_FALSE(actions.empty());
    // The seed is given again, since the replay text holds only the player's actions.
    const auto replayed = Play("replay", 21, 1, actions);
    ASSERT_TRUE(replayed->Report.Finished) << replayed->Report.Failure;
    // The reports are compared by days, actions and checksum rather than whole, because this run
    // was played under another scenario name.
    EXPECT_EQ(ToJson(replayed->Report).at("days"), ToJson(first->Report).at("days"));
    EXPECT_EQ(replayed->Report.Actions, first->Report.Actions);
    EXPECT_EQ(replayed->Report.Checksum, first->Report.Checksum);
}

TEST(Scenario, AnotherSeedGivesAnotherRun) {
    const auto a = Play("greedy", 21);
    const auto b = Play("greedy", 22);
    // Both runs must finish, or the difference in checksum could come from one that broke off
    // early.
    ASSERT_TRUE(a->Report.Finished && b->Report.Finished);
    EXPECT_NE(a->Report.Checksum, b->Report.Checksum);
}

TEST(Scenario, ChoiceAnswersTheQuestionsOfTheSecondDaysCalls) {
    // Two days are played in one run because the questions belong to calls of the second.
    const auto played = Play("choice", 11, 2);
    ASSERT_TRUE(played->Report.Finished) << played->Report.Failure;
    ASSERT_EQ(played->Report.Days.size(), 2u);
    EXPECT_EQ(played->Report.Days[1].DayNumber, 2);
    int answers = 0;
    // Adds 1 for each action with the word between spaces, so "answer" inside a longer word or an
    // id doesn't count. Actions of both days are included.
    for (const auto& action : played->Report.Actions) answers += action.find(" answer ") != std::string::npos;
    EXPECT_GT(answers, 0);
    for (const auto& record : played->Report.Days[1].Records) {
        // The check applies only if this call came up and someone was sent to it; then it must not
        // be left open at the end of the day.
        if (record.CallId == "call_missing_child" && !record.Officers.empty()) {
            EXPECT_NE(record.State, "Active");
        }
    }
}

TEST(Scenario, AnUnknownPlayerOrABrokenReplayLineIsRefusedByName) {
    EXPECT_THROW(Play("lazy", 1), ScenarioError);
    try {
        Play("replay", 1, 1, "1 10 route Gameplay/ShowCall?callId=x\n1 x answer 1\n");
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const ScenarioError& error) {
        EXPECT_NE(std::string(error.what()).find("replay line 2"), std::string::npos) << error.what();
    }
}

TEST(Scenario, TheProgramWritesTheReportAndFailsOnAnUnknownScenario) {
    precinct::testing::TempDir dir;
    const auto report = dir.Path() / "report.json";
    // The arguments go through as one string, so the paths are quoted to survive spaces.
    std::string arguments = "--seed 4 --scenario idle --report '" + report.string() + "'";
#ifdef PRECINCT_HAVE_SDL_RENDER
    const auto shots = dir.Path() / "shots";
    arguments += " --language ru --shots '" + shots.string() + "'";
#endif
    const std::string output = RunGameProgram(dir, arguments, "idle");
    EXPECT_NE(output.find("scenario idle: finished, 1 day(s), 0 error line(s)"), std::string::npos) << output;
    EXPECT_NE(output.find("\npeak resident memory: "), std::string::npos) << output;
    const auto json = nlohmann::json::parse(ReadAll(report));
    EXPECT_GT(json.at("peak_resident_kb").get<long long>(), 0);
#ifdef PRECINCT_HAVE_SDL_RENDER
    // The pictures of the first day, named where they were written.
    EXPECT_EQ(json.at("pictures"), nlohmann::json::array({"station-day01", "city-day01"}));
    for (const char* name : {"station-day01", "city-day01"}) {
        const auto file = shots / (std::string(name) + ".png");
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << name;
        // The line break at the end pins the whole path, not just the start of a longer one.
        EXPECT_NE(output.find("picture: " + file.string() + "\n"), std::string::npos) << output;
    }
#endif
    EXPECT_EQ(json.at("days").at(0).at("day_finished_signals"), 1);
    EXPECT_EQ(json.at("model_checksum").get<std::string>().size(), 16u);
    // What a replay file needs: idle did nothing.
    EXPECT_EQ(json.at("actions"), nlohmann::json::array());

    const auto game = precinct::testing::BinaryDir() / "src" / "app" / "precinct";
    // Uses a data directory of its own, apart from the idle run's, and keeps both output streams
    // in one file. The run must fail with a non-zero status and also name the scenario it didn't
    // know.
    const std::string command = "'" + game.string() + "' --headless --data-dir '" + (dir.Path() / "d2").string() +
                                "' --scenario lazy > '" + (dir.Path() / "lazy.txt").string() + "' 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(ReadAll(dir.Path() / "lazy.txt").find("unknown scenario 'lazy'"), std::string::npos);
}

}  // namespace
}  // namespace precinct::startup
