// Whole days on the shipped content through the city scene's container: a new player's first day
// played by the greedy player, and a day left alone.
#include <gtest/gtest.h>

#include "model/wallet/IWallet.h"
#include "support/GreedyPlayer.h"

namespace precinct::patrol {
namespace {

using namespace test;

// Members are built in declaration order, which matters here: CityFor reads app.config, so app
// must come before city. The day is made last, from the other three, and as the last member it is
// also destroyed before them.
class ShippedDay : public ::testing::Test {
protected:
    ShippedDay() : app(testing::Content::Shipped().Rows()), city(CityFor(app.config)) {
        const auto created = app.NewPlayer();
        // EXPECT is used because a constructor cannot hold the fatal ASSERT macros, which return
        // from the function they stand in.
        EXPECT_TRUE(created.Ok()) << created.Message;
        day = std::make_unique<PatrolDay>(app, city, mesh);
        day->Begin();
    }

    PatrolApp app;
    FakeCity city;
    StraightLineMesh mesh;
    std::unique_ptr<PatrolDay> day;
};

TEST_F(ShippedDay, ANewPlayersFirstDayPlayedGreedilyEndsOnceWithEveryCallDecidedAndTheRewardGranted) {
    // The balance is read before any play, so the reward check below compares the gain and does
    // not depend on what a new player starts with.
    const auto soft = app.Get<model::IWallet>().GetCurrencyAmount("SoftCurrency");
    GreedyPlayer player(*day);
    ASSERT_GT(player.PlayDay(60 * 60 * 10), 0);
    // Sixty more frames after the play give a repeated finish the chance to show up in the counts
    // below.
    day->Frames(60);

    const auto& records = day->Data().Result().FinishedMissions;
    // One record for each call of the day, and none still Active, together mean that no call was
    // dropped or left undecided.
    EXPECT_EQ(static_cast<int>(records.size()), day->Parameters().CallsCount());
    for (const auto& record : records) {
        SCOPED_TRACE(record->Config().Id);
        EXPECT_NE(record->State, model::CallState::Active);
    }
    EXPECT_GT(player.Sent(), 0);
    EXPECT_EQ(std::count(day->Signals.begin(), day->Signals.end(), "day_finished"), 1);
    EXPECT_EQ(app.Get<model::IPlayerGlobalParameters>().Data()->FinishedDays, 1);
    const auto& result = day->Get<MatchResultModel>();
    EXPECT_TRUE(result.RewardGranted) << result.RewardError;
    EXPECT_EQ(app.Get<model::IWallet>().GetCurrencyAmount("SoftCurrency") - soft, result.Reward);
    EXPECT_EQ(app.analytics.Count("day_start"), 1);
    EXPECT_EQ(app.errors.Errors, std::vector<std::string>{});

    // A call the player sent officers to went through its signals in this order.
    const model::CallResult* sent = nullptr;
    // There is no break, so the last matching record wins. Calls with choices are passed over, and
    // the pointer refers to a record that the day's result still owns.
    for (const auto& record : records)
        if (!record->PatrolCops.empty() && !record->Config().HasChoices()) sent = record.get();
    ASSERT_NE(sent, nullptr);
    const std::string id = sent->Config().Id;
    // Any state besides Completed and Failed counts as "_fake" here. The suffix serves twice: a
    // completed call with the id "x" should give "x_completed" and then the general
    // "call_completed".
    const std::string outcome = sent->State == model::CallState::Completed ? "_completed"
                                : sent->State == model::CallState::Failed  ? "_failed"
                                                                           : "_fake";
    std::vector<std::string> expected = {id + "_appear", id + "_on_point", id + "_report", id + outcome};
    // Filtering keeps both order and repeats, so the comparison fails on a signal that is missing,
    // sent twice or out of turn.
    std::vector<std::string> seen;
    for (const auto& name : day->Signals)
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) seen.push_back(name);
    EXPECT_EQ(seen, expected);
    // Each per-call signal is followed by its general one.
    const std::pair<std::string, std::string> pairs[] = {{id + "_appear", "call_appear"},
                                                         {id + "_on_point", "On_point"},
                                                         {id + "_report", "call_report"},
                                                         {id + outcome, "call" + outcome}};
    // Comparing i + 1 with the size keeps the read of the next signal in range, and unlike size()
    // - 1 it cannot wrap around when the list is empty.
    for (std::size_t i = 0; i + 1 < day->Signals.size(); ++i)
        for (const auto& [own, general] : pairs)
            if (day->Signals[i] == own) {
                EXPECT_EQ(day->Signals[i + 1], general);
            }
}

TEST_F(ShippedDay, ADayLeftAloneEndsWithEveryCallIgnored) {
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }, 60 * 60 * 10));
    const auto& result = day->Data().Result();
    EXPECT_EQ(result.TotalCallsCount(), day->Parameters().CallsCount());
    // The total is first matched with the day's CallsCount, so this equality cannot hold just
    // because some calls never reached the result.
    EXPECT_EQ(result.IgnoredCallsCount(), result.TotalCallsCount());
    EXPECT_EQ(std::count(day->Signals.begin(), day->Signals.end(), "day_finished"), 1);
    EXPECT_EQ(app.errors.Errors, std::vector<std::string>{});
}

// A shipped weather the city cannot show would change nothing on screen.
TEST_F(ShippedDay, EveryShippedWeatherSwitchesOnOneOfTheCitysWeatherObjects) {
    for (const auto* weather : app.config.Get<model::WeatherConfig>()) {
        // A new controller for each weather keeps the object switched on by the previous one from
        // making this check pass.
        WeatherActivationController controller;
        controller.SetWeatherView(weather->Id);
        EXPECT_NE(controller.ActiveWeather(), "") << weather->Id;
    }
}

}  // namespace
}  // namespace precinct::patrol
