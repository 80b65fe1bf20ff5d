// The shipped prices against the shipped rewards, through the model's own commands: the tutorial's first
// upgrade is affordable whatever the first day earned; eleven days (the tutorial's patrol and ten more)
// of every call answered well buy every room and item without any case reward; and a player who answers
// only the better-paying half of each day's calls, even with every case's reward in hand and every spare
// coin in upgrades, does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "../patrol/DayModelWorld.h"
#include "fixtures/game/Content.h"
#include "model/config/StationConfigs.h"
#include "model/investigations/InvestigationConfigs.h"

namespace precinct::model {
namespace {

using test::DayModelWorld;

constexpr int Days = 11;
constexpr const char* Soft = "SoftCurrency";

// The day's calls `answered` picks are completed by one officer each; the rest are left unanswered
// (an unanswered false alarm pays, as the reward rule says).
using Answered = std::function<std::set<int>(const MatchParameters&)>;

GrantPatrolRewardCommand PlayDay(DayModelWorld& world, const Answered& answered) {
    const auto& pool = *world.pools.GetPoolById(*world.profile.Data()->PatrolPoolId);
    PatrolCopList copies;
    for (const auto& cop : world.cops.Cops()) copies.push_back(std::make_shared<PatrolCopData>(*cop));
    MatchParameters day(pool, copies, world.profile.Data()->FinishedDays + 1, world.config.Manager(),
                        1 + world.bonus.Evaluate(), world.log);
    const std::set<int> picked = answered(day);
    auto result = std::make_shared<MatchResult>(day.Config(), day.RewardMultiplier());
    for (int i = 0; i < day.CallsCount(); ++i) {
        auto record = std::make_shared<CallResult>(day.GetCallConfig(i), std::to_string(i));
        if (picked.contains(i)) {
            record->State = record->Config().IsFake ? CallState::Fake : CallState::Completed;
            record->PatrolCops.push_back(day.Cops()[static_cast<std::size_t>(i) % day.Cops().size()]);
        } else {
            record->State = CallState::Ignored;
        }
        result->FinishedMissions.push_back(record);
    }
    return {day.DayNumber(), result, &day.Config(), day.Cops()};
}

std::set<int> Every(const MatchParameters& day) {
    std::set<int> all;
    for (int i = 0; i < day.CallsCount(); ++i)
        if (!day.GetCallConfig(i).IsFake) all.insert(i);
    return all;
}

// Half the day's calls, rounded up: the real ones that pay the most.
std::set<int> BetterHalf(const MatchParameters& day) {
    std::vector<int> real;
    for (int i = 0; i < day.CallsCount(); ++i)
        if (!day.GetCallConfig(i).IsFake) real.push_back(i);
    const auto reward = [&](int i) { return day.Config().GetReward(day.GetCallConfig(i).Difficulty); };
    std::stable_sort(real.begin(), real.end(), [&](int a, int b) { return reward(a) > reward(b); });
    real.resize(std::min(real.size(), static_cast<std::size_t>((day.CallsCount() + 1) / 2)));
    return {real.begin(), real.end()};
}

class ShippedEconomy : public ::testing::Test {
protected:
    ShippedEconomy() : world(precinct::testing::Content::Shipped().Rows()) {
        world.Start();
        EXPECT_TRUE(world.Run(CreateNewPlayerCommand{}).Ok());
    }

    const framework::IConfigManager& Config() { return world.config.Manager(); }

    // The first item of the station a new player owns: the one the first build tutorial upgrades.
    std::string TutorialItem() { return world.station.Rooms().front()->Items.front()->Id; }

    // Buys what is still missing, cheapest first, while the money lasts; then, when asked, upgrades the
    // cheapest item upgrade while the money lasts.
    void Shop(bool upgrade) {
        for (;;) {
            std::optional<std::pair<framework::CurrencyAmount, std::string>> cheapest;
            bool room = false;
            const auto consider = [&](const CurrencyCostConfig* price, const std::string& id, bool isRoom) {
                if (!price || price->CurrencyId != Soft) return;
                if (!cheapest || price->Amount < cheapest->first) {
                    cheapest.emplace(price->Amount, id);
                    room = isRoom;
                }
            };
            for (const auto* config : Config().Get<RoomConfig>())
                if (!world.station.GetRoom(config->Id)) consider(config->Price, config->Id, true);
            for (const auto* config : Config().Get<RoomItemConfig>())
                if (!world.station.GetItem(config->Id) && world.station.GetRoom(config->RoomId))
                    consider(config->Price, config->Id, false);
            if (!cheapest && upgrade)
                for (const auto& owned : world.station.Rooms())
                    for (const auto& item : owned->Items)
                        if (item->LevelConfig && item->NextLevelConfig)
                            consider(item->LevelConfig->Cost, item->Id, false);
            if (!cheapest || !world.wallet.HasEnough(Soft, cheapest->first)) return;
            const bool bought = room ? world.Run(BuyRoomCommand{cheapest->second}).Ok()
                                : world.station.GetItem(cheapest->second)
                                    ? world.Run(UpgradeRoomItemCommand{cheapest->second}).Ok()
                                    : world.Run(BuyRoomItemCommand{cheapest->second}).Ok();
            ASSERT_TRUE(bought) << cheapest->second;
        }
    }

    // The tutorial's day earning nothing and its upgrade, then the rest of the days, each followed by
    // the shopping; the officers rest to full between days.
    void Play(const Answered& answered, bool upgrade) {
        ASSERT_TRUE(world.Run(PlayDay(world, [](const MatchParameters&) { return std::set<int>{}; })).Ok());
        ASSERT_TRUE(world.Run(UpgradeRoomItemCommand{TutorialItem()}).Ok()) << "the tutorial's upgrade";
        for (int day = 1; day < Days; ++day) {
            ASSERT_TRUE(world.Run(PlayDay(world, answered)).Ok());
            for (const auto& cop : world.cops.Cops()) world.cops.SetOfficerEnergy(cop->Id, cop->EnergyData.MaxEnergy);
            Shop(upgrade);
        }
    }

    bool EverythingBought() {
        for (const auto* room : Config().Get<RoomConfig>())
            if (!world.station.GetRoom(room->Id)) return false;
        for (const auto* item : Config().Get<RoomItemConfig>())
            if (!world.station.GetItem(item->Id)) return false;
        return true;
    }

    DayModelWorld world;
};

TEST_F(ShippedEconomy, TheTutorialsUpgradeIsAffordableAfterAFirstDayThatEarnedNothing) {
    ASSERT_TRUE(world.Run(PlayDay(world, [](const MatchParameters&) { return std::set<int>{}; })).Ok());
    EXPECT_TRUE(world.Run(UpgradeRoomItemCommand{TutorialItem()}).Ok());
}

TEST_F(ShippedEconomy, EveryCallAnsweredBuysEveryRoomAndItemWithoutTheCases) {
    Play(Every, false);
    EXPECT_TRUE(EverythingBought());
}

TEST_F(ShippedEconomy, HalfTheCallsDoNotBuyEverythingEvenWithEveryCaseRewardAndEveryUpgrade) {
    framework::CurrencyAmount cases = 0;
    for (const auto* investigation : Config().Get<InvestigationConfig>()) cases += investigation->SoftCurrencyReward;
    ASSERT_GT(cases, 0);
    world.wallet.AddCurrency(Soft, cases);
    Play(BetterHalf, true);
    EXPECT_FALSE(EverythingBought());
}

}  // namespace
}  // namespace precinct::model
