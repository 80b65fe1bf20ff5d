// The station: linking, levels, bonus arithmetic, events, the "STATION" chunk and the purchase commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../ModelWorld.h"
#include "StationFixture.h"
#include "framework/save/Errors.h"
#include "model/ModelErrors.h"
#include "model/station/StationDataExtensions.h"
#include "platform/log/Check.h"

namespace precinct::model {
namespace {

using namespace std::chrono_literals;
using ::testing::ContainsRegex;
namespace Station = StationDataExtensions;

// Exercises the station through a whole model world built from the fixture's rows. The earlier
// tests call the station directly and check links, bonus sums, signals and the saved chunk; the
// later ones start the world and run purchase and upgrade commands, then check wallet, timers,
// analytics and save together. The fixture logs each room and item signal into one shared list, so
// tests can compare their order as well as their number.
class StationTest : public ::testing::Test {
protected:
    StationTest() {
        roomWatch = world.station.OnRoomChanged().Subscribe([this] { events.push_back("room"); });
        itemWatch = world.station.OnItemChanged().Subscribe([this] { events.push_back("item"); });
    }
    // Declared before the subscriptions and therefore destroyed after them, so the station and the
    // event list outlive the handlers that use them.
    test::ModelWorld world{test::StationRows()};
    std::vector<std::string> events;
    platform::Subscription roomWatch, itemWatch;
};

TEST_F(StationTest, ABoughtRoomStartsAtLevelOneLinkedToItsRows) {
    RoomData& room = world.station.CreateRoom("office");
    EXPECT_EQ(room.Level, 1);
    EXPECT_EQ(room.BusySlots, 0);
    EXPECT_EQ(room.RoomConfig, world.config.manager.Get<RoomConfig>("office"));
    EXPECT_EQ(room.LevelConfig, world.config.manager.Get<RoomLevelConfig>("office_1"));
    EXPECT_EQ(room.NextLevelConfig, world.config.manager.Get<RoomLevelConfig>("office_2"));
    // The delta is the next row's whole bonus, 0.07 from office_2, not the difference 0.07 - 0.05.
    EXPECT_FLOAT_EQ(Station::GetBonusDeltaMultiplier(room), 0.07f);
    world.station.UpgradeRoom("office");
    EXPECT_EQ(room.NextLevelConfig, nullptr);
    EXPECT_FLOAT_EQ(Station::GetBonusDeltaMultiplier(room), 0.07f);  // the current row at the top level
    EXPECT_FLOAT_EQ(Station::GetInvestigationBonus(room), 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"room", "room"}));
    // The purchases check ownership first, so the station only asserts it.
    EXPECT_THROW(world.station.CreateRoom("office"), platform::InvariantError);
    // An id without configuration is a different error from breaking the ownership rule: the lab
    // below has its rows but was never bought.
    EXPECT_THROW(world.station.CreateRoom("nowhere"), MissingConfigError);
    EXPECT_THROW(world.station.UpgradeRoom("lab"), platform::InvariantError);
}

TEST_F(StationTest, ItemsGoIntoTheirRoomAndRaiseItemsBeforeRooms) {
    EXPECT_THROW(world.station.CreateItem("desk"), platform::InvariantError);  // its room is not owned
    world.station.CreateRoom("office");
    // Drops the "room" signal raised by buying the office, so only the item's signals are
    // compared.
    events.clear();
    ItemData& desk = world.station.CreateItem("desk");
    EXPECT_EQ(desk.Room, world.station.GetRoom("office"));
    EXPECT_EQ(world.station.GetItem("desk"), &desk);
    world.station.UpgradeItem("desk");
    EXPECT_EQ(desk.Level, 2);
    EXPECT_EQ(desk.LevelConfig, world.config.manager.Get<RoomItemLevelConfig>("desk_2"));
    // Creating and upgrading an item each raise the item signal first and the room signal second.
    EXPECT_EQ(events, (std::vector<std::string>{"item", "room", "item", "room"}));
    try {
        world.station.CreateItem("desk");
        ADD_FAILURE();
    } catch (const platform::InvariantError& error) {
        // The message carries the source file and line of the failed check. The pattern accepts
        // any line number but fixes the path and the ending, so moving the check to another file
        // fails here.
        EXPECT_THAT(error.what(), ContainsRegex("src/model/station/PoliceStation\\.cpp:[0-9]+: desk Already exist$"));
    }
    try {
        world.station.UpgradeItem("lamp");
        ADD_FAILURE();
    } catch (const platform::InvariantError& error) {
        EXPECT_THAT(error.what(), ContainsRegex("src/model/station/PoliceStation\\.cpp:[0-9]+: lamp Not exist$"));
    }
}

TEST_F(StationTest, TheBonusIsTheSumOfRoomsItemsAndTheirLevels) {
    EXPECT_FLOAT_EQ(world.bonus.Evaluate(), 0);
    world.station.CreateRoom("office");  // 0.1 + level 0.05
    world.station.CreateItem("desk");    // 0.02 + level 0.03
    EXPECT_NEAR(world.bonus.Evaluate(), 0.2f, 1e-6);
    // At a bonus of 0.2 a reward of 7 becomes 8.4 and is paid as 8, and 1 becomes 1.2 and stays 1.
    const std::pair<int, int> cases[] = {{100, 120}, {7, 8}, {0, 0}, {1, 1}};
    for (const auto& [reward, expected] : cases) EXPECT_EQ(world.bonus.ApplyBonus(reward), expected) << reward;
    // 2,000,000,000 * 1.2 is 2.4 billion, above the 32-bit limit of 2,147,483,647, so the result
    // is refused and does not wrap.
    EXPECT_THROW(world.bonus.ApplyBonus(2'000'000'000), ModelError);
}

TEST_F(StationTest, TheRoomsAcceleratorIsItsItemsClampedToOne) {
    RoomData& office = world.station.CreateRoom("office");
    // The office's own level row has an accelerator of 0.3, yet the result is 0: only items count
    // here.
    EXPECT_FLOAT_EQ(Station::GetInvestigationAccelerator(office), 0);
    EXPECT_FALSE(Station::HasInvestigationAccelerators(office));
    world.station.CreateItem("desk");  // 0.4
    world.station.CreateItem("lamp");  // 0.8
    EXPECT_FLOAT_EQ(Station::GetInvestigationAccelerator(office), 1);
    EXPECT_TRUE(Station::HasInvestigationAccelerators(office));
    EXPECT_FLOAT_EQ(Station::GetNextInvestigationAccelerator(*world.station.GetItem("desk")), 0.6f);
    world.station.UpgradeItem("desk");
    // The desk is now at level 2, its last row, so there is no next value to return.
    EXPECT_THROW(Station::GetNextInvestigationAccelerator(*world.station.GetItem("desk")), MissingConfigError);
}

TEST_F(StationTest, AMissingLevelRowIsANamedError) {
    // Filled in by hand with a level but no linked level row, because the garage has none in the
    // configuration.
    RoomData garage;
    garage.Id = "garage";
    garage.Level = 1;
    garage.RoomConfig = world.config.manager.Get<RoomConfig>("garage");
    try {
        Station::GetBonusMultiplier(garage);
        ADD_FAILURE();
    } catch (const MissingConfigError& error) {
        EXPECT_STREQ(error.what(), "The room garage has no level row for level 1");
    }
}

TEST_F(StationTest, TheChunkRoundTripsAndLoadingRaisesOnceEachAfterLinking) {
    world.station.CreateRoom("office");
    world.station.CreateItem("desk");
    world.station.UpgradeItem("desk");
    world.station.GetRoom("office")->BusySlots = 2;
    const std::string chunk = *world.station.GetData();
    // Compared as exact text, so the order of the keys is part of the expectation.
    EXPECT_EQ(chunk, R"([{"Id":"office","Level":1,"BusySlots":2,"Items":[{"Id":"desk","Level":2}]}])");

    PoliceStation reloaded(world.config.manager, world.log);
    std::vector<float> bonusSeen;
    RewardBonusEvaluator reloadedBonus(reloaded);
    // Subscribed before loading, and evaluates the bonus inside the handler. A signal raised
    // before the rows are linked would show up as a wrong sum or an error.
    auto watch = reloaded.OnRoomChanged().Subscribe([&] { bonusSeen.push_back(reloadedBonus.Evaluate()); });
    int items = 0;
    auto watch2 = reloaded.OnItemChanged().Subscribe([&] { ++items; });
    // The same data with its keys shuffled and the items ahead of the room's id: loading must not
    // depend on key order, and saving writes the usual order again.
    reloaded.SetData(R"([{"Items":[{"Level":2,"Id":"desk"}],"BusySlots":2,"Id":"office","Level":1}])");
    EXPECT_EQ(*reloaded.GetData(), chunk);
    ASSERT_EQ(bonusSeen.size(), 1u);
    EXPECT_NEAR(bonusSeen[0], 0.1f + 0.05f + 0.02f + 0.04f, 1e-6);
    EXPECT_EQ(items, 1);
    EXPECT_EQ(reloaded.GetItem("desk")->Room, reloaded.GetRoom("office"));
}

TEST_F(StationTest, SavedRowsWhoseConfigurationIsGoneAreDroppedAndTheRestLoads) {
    world.station.SetData(
        R"([{"Id":"gone","Level":1,"Items":[]},
            {"Id":"office","Level":1,"Items":[{"Id":"vanished","Level":1},{"Id":"desk","Level":1}]},
            {"Id":"office","Level":2}])");
    // The first office row wins over the later duplicate with level 2, and the absent BusySlots is
    // read as 0.
    EXPECT_EQ(*world.station.GetData(),
              R"([{"Id":"office","Level":1,"BusySlots":0,"Items":[{"Id":"desk","Level":1}]}])");
    EXPECT_TRUE(world.log.Contains("[Station]: the saved room gone"));
    EXPECT_TRUE(world.log.Contains("[Station]: the saved item vanished of room office"));
    for (const char* bad : {"{}", "[3]", R"([{"Id":"office","Level":"one"}])", R"([{"Id":"office","Items":{}}])"})
        EXPECT_THROW(world.station.SetData(std::string(bad)), framework::SaveFormatError) << bad;
    // The desk from the earlier load survives all four malformed chunks, so a failed load must
    // leave the current state in place.
    EXPECT_NE(world.station.GetItem("desk"), nullptr);
}

TEST_F(StationTest, BuyingARoomPaysReportsAndCreatesIt) {
    world.wallet.AddCurrency("SoftCurrency", 1000);
    // The money is granted before the start, and the analytics below hold only the purchase's own
    // events.
    world.Start();
    ASSERT_TRUE(world.Run(BuyRoomCommand{"office"}).Ok());
    EXPECT_EQ(world.wallet.GetCurrencyAmount("SoftCurrency"), 900);
    EXPECT_NE(world.station.GetRoom("office"), nullptr);
    EXPECT_EQ(world.analytics.Names(), (std::vector<std::string>{"soft_currency", "room_created"}));
    EXPECT_EQ(std::get<std::int32_t>(*world.analytics.Events[0].Parameters.Find("value")), -100);
    // The station's chunk is stored as a string inside the outer save, hence the escaped quotes.
    EXPECT_NE(world.StoredSave().find(R"(\"Id\":\"office\")"), std::string::npos);
}

TEST_F(StationTest, BuyingAnItemNeedsItsRoomFirst) {
    world.wallet.AddCurrency("SoftCurrency", 1000);
    world.Start();
    EXPECT_EQ(world.Run(BuyRoomItemCommand{"desk"}).Message, "desk Not exist");
    // The refusal comes without any charge.
    EXPECT_EQ(world.wallet.GetCurrencyAmount("SoftCurrency"), 1000);
    ASSERT_TRUE(world.Run(BuyRoomCommand{"office"}).Ok());
    world.analytics.Events.clear();
    ASSERT_TRUE(world.Run(BuyRoomItemCommand{"desk"}).Ok());
    // 1000 - 100 for the office - 30 for the desk.
    EXPECT_EQ(world.wallet.GetCurrencyAmount("SoftCurrency"), 870);
    EXPECT_EQ(world.analytics.Names(), (std::vector<std::string>{"soft_currency", "room_item_added"}));
}

TEST_F(StationTest, ARoomUpgradeRunsOnItsTimerAndCompletesThroughItsCommand) {
    world.wallet.AddCurrency("SoftCurrency", 1000);
    world.station.CreateRoom("office");
    world.Start();
    ASSERT_TRUE(world.Run(UpgradeRoomCommand("office")).Ok());
    EXPECT_EQ(world.wallet.GetCurrencyAmount("SoftCurrency"), 960);
    // The timer is named by the bare room id, which is also how a finished timer is matched to its
    // room.
    EXPECT_EQ(world.timers.GetTimer("office"), 60s);
    EXPECT_EQ(world.station.GetRoom("office")->Level, 1);  // the old level until the timer ends
    EXPECT_EQ(world.Run(UpgradeRoomCommand("office")).Message, "The room office is already upgrading");
    // One second past the 60 removes the timer but does not raise the level; the completion
    // command below does that.
    world.Frame(61s);
    EXPECT_FALSE(world.timers.HasTimer("office"));
    ASSERT_TRUE(world.Run(CompleteUpgradeRoomCommand{"office"}).Ok());
    EXPECT_EQ(world.station.GetRoom("office")->Level, 2);
    EXPECT_EQ(world.Run(UpgradeRoomCommand("office")).Message, "The room office is at its top level");
    // Completing again from level 2 looks for a row for level 3 and fails.
    EXPECT_EQ(world.Run(CompleteUpgradeRoomCommand{"office"}).Message, "The room office has no level row for level 3");
    // The refused commands add no events to this list.
    EXPECT_EQ(world.analytics.Names(),
              (std::vector<std::string>{"soft_currency", "room_upgrade_start", "room_upgrade_completed"}));
}

TEST_F(StationTest, AnItemUpgradeTakesEffectAtOnce) {
    world.wallet.AddCurrency("SoftCurrency", 1000);
    world.station.CreateRoom("office");
    world.station.CreateItem("desk");
    world.Start();
    ASSERT_TRUE(world.Run(UpgradeRoomItemCommand{"desk"}).Ok());
    EXPECT_EQ(world.station.GetItem("desk")->Level, 2);
    EXPECT_EQ(world.wallet.GetCurrencyAmount("SoftCurrency"), 990);
    // The upgrade is reported before the payment here, the reverse of the order when buying.
    EXPECT_EQ(world.analytics.Names(), (std::vector<std::string>{"room_item_upgraded", "soft_currency"}));
}

}  // namespace
}  // namespace precinct::model
