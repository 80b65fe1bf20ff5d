// The station's analytics events: names, parameter order and the levels they read.
#include <gtest/gtest.h>

#include "../ModelWorld.h"
#include "../analytics/AnalyticsEvents.h"
#include "StationFixture.h"
#include "model/station/StationAnalytics.h"

namespace precinct::model {
namespace {

namespace AE = AnalyticExtensions;
using StationAnalyticsTest = test::AnalyticsEventTest;

// Sends the station's tracking calls for one room and one item to a recording analytics object,
// then checks each event by index, name and ordered parameters. The expected numbers come from the
// fixture's rows, so changing a price or bonus there breaks them here.
TEST_F(StationAnalyticsTest, StationEventsReadTheRoomsAndItemsLevels) {
    test::ModelWorld world(test::StationRows());
    RoomData& office = world.station.CreateRoom("office");
    ItemData& desk = world.station.CreateItem("desk");
    const RoomConfig& config = *office.RoomConfig;
    AE::TrackRoomCreated(analytics, config);
    AE::TrackRoomItemAdded(analytics, config, desk);
    AE::TrackRoomItemUpgraded(analytics, config, desk);
    AE::TrackRoomUpgradeStart(analytics, office);
    // Must stay between the two upgrade events: the start event reads the office at level 1, the
    // completion event at level 2.
    world.station.UpgradeRoom("office");
    AE::TrackRoomUpgradeComplete(analytics, office);
    ExpectEvent(0, "room_created", {"name:text=office_a", "price:long=100"});
    ExpectEvent(1, "room_item_added",
                {"name:text=office_a", "item:text=desk_a", "bonus_multiplier:float=0.050000",
                 R"(price:text={"Id":"item_price","CurrencyId":"SoftCurrency","Amount":30})"});
    // The desk is still at level 1, so the bonus is 0.02 + 0.03, while the speed 0.6 and level 2
    // come from the next row.
    ExpectEvent(2, "room_item_upgraded",
                {"name:text=office_a", "item:text=desk_a", "bonus_multiplier:float=0.050000", "price:long=10",
                 "speed_multiplier:float=0.600000", "level_up:int=2"});
    ExpectEvent(3, "room_upgrade_start",
                {"name:text=office_a", "price:long=40", "duration:float=60.000000", "level_up:int=2",
                 "bonus_multiplier:float=0.150000"});
    // The bonus is now 0.1 + 0.07, and the price is 0 because office_2 names no cost.
    ExpectEvent(4, "room_upgrade_completed",
                {"name:text=office_a", "price:long=0", "duration:float=60.000000", "level_up:int=2",
                 "bonus_multiplier:float=0.170000"});
}

}  // namespace
}  // namespace precinct::model
