/*
 * Turns station records into named analytics events, which all leave through Send. The values are
 * read from the linked rows at the moment of the call, so it matters whether a handler calls
 * before or after changing the station: the added and completed events describe the new state, the
 * item upgrade and upgrade start events the old one.
 */
#include "model/station/StationAnalytics.h"

#include <nlohmann/json.hpp>

#include "model/station/StationDataExtensions.h"

namespace precinct::model::AnalyticExtensions {

using framework::AnalyticsParameters;
namespace Station = StationDataExtensions;

namespace {

void Send(IAnalyticsService& analytics, std::string name, AnalyticsParameters parameters) {
    analytics.SendEvent(std::move(name), std::move(parameters), false);
}

// Sends the whole price entry as JSON text, and the word "null" when there is none, whereas the
// other events send a bare amount.
std::string PriceEntryText(const CurrencyCostConfig* price) {
    if (!price) return "null";
    return nlohmann::ordered_json{{"Id", price->Id}, {"CurrencyId", price->CurrencyId}, {"Amount", price->Amount}}
        .dump();
}

std::int64_t CostAmount(const UpgradableConfig& level) { return level.Cost ? level.Cost->Amount : 0; }

}  // namespace

void TrackRoomCreated(IAnalyticsService& analytics, const RoomConfig& room) {
    Send(analytics, "room_created",
         {{"name", room.AnalyticsId}, {"price", room.Price ? room.Price->Amount : std::int64_t{0}}});
}

// Needs the item already created and linked, since its bonus is read from it.
void TrackRoomItemAdded(IAnalyticsService& analytics, const RoomConfig& room, const ItemData& item) {
    const RoomItemConfig& config = Station::RequireConfig(item);
    Send(analytics, "room_item_added",
         {{"name", room.AnalyticsId},
          {"item", config.AnalyticsId},
          {"bonus_multiplier", Station::GetBonusMultiplier(item)},
          {"price", PriceEntryText(config.Price)}});
}

// Call before the level is raised: the cost is on the row of the level being left, and an item at
// level 2 reports a level_up of 3.
void TrackRoomItemUpgraded(IAnalyticsService& analytics, const RoomConfig& room, const ItemData& item) {
    Send(analytics, "room_item_upgraded",
         {{"name", room.AnalyticsId},
          {"item", Station::RequireConfig(item).AnalyticsId},
          {"bonus_multiplier", Station::GetBonusMultiplier(item)},
          {"price", CostAmount(Station::RequireLevel(item))},
          {"speed_multiplier", Station::GetNextInvestigationAccelerator(item)},
          {"level_up", item.Level + 1}});
}

void TrackRoomUpgradeStart(IAnalyticsService& analytics, const RoomData& room) {
    const RoomLevelConfig& level = Station::RequireLevel(room);
    Send(analytics, "room_upgrade_start",
         {{"name", Station::RequireConfig(room).AnalyticsId},
          {"price", CostAmount(level)},
          {"duration", level.UpgradeTimeSec},
          {"level_up", level.Level + 1},
          {"bonus_multiplier", Station::GetBonusMultiplier(room)}});
}

// No 1 is added here, as the room has already risen: an upgrade from 2 to 3 reports 3 both at its
// start and here. Price and duration come from the row of the level just reached.
void TrackRoomUpgradeComplete(IAnalyticsService& analytics, const RoomData& room) {
    const RoomLevelConfig& level = Station::RequireLevel(room);
    Send(analytics, "room_upgrade_completed",
         {{"name", Station::RequireConfig(room).AnalyticsId},
          {"price", CostAmount(level)},
          {"duration", level.UpgradeTimeSec},
          {"level_up", level.Level},
          {"bonus_multiplier", Station::GetBonusMultiplier(room)}});
}

}  // namespace precinct::model::AnalyticExtensions
