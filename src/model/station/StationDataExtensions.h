// Bonus and investigation figures of rooms and items. Every function that reads a linked row requires
// it: a missing configuration or level row is a MissingConfigError naming the room or item and level.
#pragma once

#include "model/config/StationConfigs.h"
#include "model/station/StationData.h"

namespace precinct::model::StationDataExtensions {

// The linked rows, checked.
const RoomConfig& RequireConfig(const RoomData& room);
const RoomLevelConfig& RequireLevel(const RoomData& room);
const RoomLevelConfig& RequireNextLevel(const RoomData& room);
const RoomItemConfig& RequireConfig(const ItemData& item);
const RoomItemLevelConfig& RequireLevel(const ItemData& item);
const RoomItemLevelConfig& RequireNextLevel(const ItemData& item);

// The configuration's plus the current level's BonusMultiplier.
float GetBonusMultiplier(const ItemData& item);
float GetBonusMultiplier(const RoomData& room);
// The room's own multiplier plus that of each of its items.
float GetSummaryBonusMultiplier(const RoomData& room);
// The next level's BonusMultiplier, or the current level's at the top level.
float GetBonusDeltaMultiplier(const ItemData& item);
float GetBonusDeltaMultiplier(const RoomData& room);
// The next level's InvestigationAccelerator, or the current level's at the top level.
float GetInvestigationBonus(const ItemData& item);
float GetInvestigationBonus(const RoomData& room);
// The current level's InvestigationAccelerator.
float GetInvestigationAccelerator(const ItemData& item);
// The next level's InvestigationAccelerator; the next level must exist.
float GetNextInvestigationAccelerator(const ItemData& item);
// The items' accelerators summed and clamped to 0..1; the room's own level does not count.
float GetInvestigationAccelerator(const RoomData& room);
// The unclamped sum of the items' accelerators is above 0.
bool HasInvestigationAccelerators(const RoomData& room);

}  // namespace precinct::model::StationDataExtensions
