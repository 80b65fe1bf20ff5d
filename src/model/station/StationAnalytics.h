// The station's analytics events: rooms and items bought and upgraded. They read the station's own
// records, so they live with the station; the builders every area shares are in AnalyticExtensions.
#pragma once

#include "framework/services/analytics/AnalyticsService.h"
#include "model/station/StationData.h"

namespace precinct::model::AnalyticExtensions {

using framework::IAnalyticsService;

// The rows these read must be linked (the handlers check them first).
void TrackRoomCreated(IAnalyticsService& analytics, const RoomConfig& room);
void TrackRoomItemAdded(IAnalyticsService& analytics, const RoomConfig& room, const ItemData& item);
void TrackRoomItemUpgraded(IAnalyticsService& analytics, const RoomConfig& room, const ItemData& item);
void TrackRoomUpgradeStart(IAnalyticsService& analytics, const RoomData& room);
// After the upgrade; a level without a cost reports the price 0.
void TrackRoomUpgradeComplete(IAnalyticsService& analytics, const RoomData& room);

}  // namespace precinct::model::AnalyticExtensions
