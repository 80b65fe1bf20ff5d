// End to end on the shipped content, headless: a new player is created, saved, reloaded through the
// migrations into an equal model, and plays two days whose rewards move the pool as the thresholds say.
#include <gtest/gtest.h>

#include "../patrol/DayModelWorld.h"
#include "fixtures/game/Content.h"
#include "model/config/LaborConfigs.h"
#include "model/config/StationConfigs.h"

namespace precinct::model {
namespace {

using test::DayModelWorld;

// A day of the player's current pool in which every call appears and is answered as outcome says, by
// the first officer with energy left.
GrantPatrolRewardCommand PlayDay(DayModelWorld& world, CallState (*outcome)(const CallConfig&), int answered) {
    const auto& pool = *world.pools.GetPoolById(*world.profile.Data()->PatrolPoolId);
    PatrolCopList copies;
    for (const auto& cop : world.cops.Cops())
        if (cop->EnergyData.Energy != 0) copies.push_back(std::make_shared<PatrolCopData>(*cop));
    MatchParameters day(pool, copies, world.profile.Data()->FinishedDays + 1, world.config.Manager(),
                        1 + world.bonus.Evaluate(), world.log);
    auto result = std::make_shared<MatchResult>(day.Config(), day.RewardMultiplier());
    for (int i = 0; i < day.CallsCount(); ++i) {
        auto record = std::make_shared<CallResult>(day.GetCallConfig(i), std::to_string(i));
        if (i < answered) {
            record->State = outcome(record->Config());
            if (record->State != CallState::Ignored) record->PatrolCops.push_back(day.Cops()[i % day.Cops().size()]);
        } else {
            record->State = CallState::Ignored;
        }
        result->FinishedMissions.push_back(record);
    }
    return {day.DayNumber(), result, &day.Config(), day.Cops()};
}

CallState Solve(const CallConfig& call) { return call.IsFake ? CallState::Ignored : CallState::Completed; }

TEST(ShippedGame, ANewPlayerSurvivesAReloadAndMovesThroughThePools) {
    const auto rows = precinct::testing::Content::Shipped().Rows();
    platform::MemoryPreferences prefs;
    std::vector<std::string> created;
    {
        DayModelWorld first(rows, &prefs);
        ASSERT_FALSE(first.Start());
        const auto outcome = first.Run(CreateNewPlayerCommand{});
        ASSERT_TRUE(outcome.Ok()) << outcome.Message;
        if (first.laborFeature.IsEnabled()) first.laborFeature.Refresh(false);
        EXPECT_EQ(first.cops.Cops().size(), 3u);
        EXPECT_EQ(first.labor.Applicants().size(), 3u);
        EXPECT_EQ(*first.profile.Data()->PatrolPoolId, first.pools.GetFirstPatrolConfig().Id);
        created = first.Chunks();
    }

    DayModelWorld second(rows, &prefs);
    ASSERT_TRUE(second.Start());
    // The migrations add the one thing a new player's save lacks, the exchange's advertisement timer,
    // and leave the rest as it was.
    const std::string adsTimer = "ads_labor_update_" + second.labor.Config()->Id;
    ASSERT_TRUE(second.timers.HasTimer(adsTimer));
    EXPECT_EQ(second.timers.GetTimer(adsTimer), std::chrono::seconds(second.labor.Config()->AdsUpdateTimer));
    const auto reloaded = second.Chunks();
    ASSERT_EQ(reloaded.size(), created.size());
    for (std::size_t i = 0; i < created.size(); ++i) {
        const std::string& key = second.providers[i]->Key();
        if (key != "TIMERS") {
            EXPECT_EQ(reloaded[i], created[i]) << key;
            continue;
        }
        auto timers = test::Json::parse(reloaded[i]);
        ASSERT_FALSE(timers.empty());
        EXPECT_EQ(timers.back()["Id"], adsTimer);
        timers.erase(timers.size() - 1);
        EXPECT_EQ(timers, test::Json::parse(created[i]));
    }
    EXPECT_EQ(second.repository.ProfileVersion(), 2);

    // Day one: every call answered well reaches the first threshold.
    const std::string firstPool = *second.profile.Data()->PatrolPoolId;
    const auto& rookie = *second.pools.GetPoolById(firstPool);
    auto day1 = PlayDay(second, Solve, 100);
    ASSERT_GE(day1.Result->TotalReward(), rookie.Threshold);
    ASSERT_TRUE(second.Run(day1).Ok());
    EXPECT_EQ(second.profile.Data()->PatrolPoolId, rookie.NextPoolId);
    EXPECT_GT(second.wallet.GetCurrencyAmount("SoftCurrency"), 100);

    // Day two: one call is not enough for the next pool's threshold.
    const std::string secondPool = *second.profile.Data()->PatrolPoolId;
    auto day2 = PlayDay(second, Solve, 1);
    ASSERT_LT(day2.Result->TotalReward(), second.pools.GetPoolById(secondPool)->Threshold);
    ASSERT_TRUE(second.Run(day2).Ok());
    EXPECT_EQ(second.profile.Data()->PatrolPoolId, secondPool);
    EXPECT_EQ(second.profile.Data()->FinishedDays, 2);

    // A third launch loads what the days saved.
    DayModelWorld third(rows, &prefs);
    ASSERT_TRUE(third.Start());
    EXPECT_EQ(third.Chunks(), second.Chunks());
}

TEST(ShippedGame, AFewGoodDaysBuyTheFirstItem) {
    DayModelWorld world(precinct::testing::Content::Shipped().Rows());
    world.Start();
    ASSERT_TRUE(world.Run(CreateNewPlayerCommand{}).Ok());
    const auto items = world.config.Manager().Get<RoomItemConfig>();
    const auto cheapest = *std::min_element(items.begin(), items.end(), [](const auto* a, const auto* b) {
        auto price = [](const RoomItemConfig* item) { return item->Price ? item->Price->Amount : INT64_MAX; };
        return price(a) < price(b);
    });
    // Nothing can be bought at the start, nor after one perfect day; after two good days the cheapest
    // item can.
    for (int day = 0; day < 2; ++day) {
        EXPECT_FALSE(world.Run(BuyRoomItemCommand{cheapest->Id}).Ok()) << "day " << day;
        ASSERT_TRUE(world.Run(PlayDay(world, Solve, 100)).Ok());
        for (const auto& cop : world.cops.Cops()) world.cops.SetOfficerEnergy(cop->Id, cop->EnergyData.MaxEnergy);
    }
    EXPECT_TRUE(world.Run(BuyRoomItemCommand{cheapest->Id}).Ok());
}

}  // namespace
}  // namespace precinct::model
