/*
 * Computes bonus and investigation figures from the configuration rows linked to rooms and items.
 * The links are plain pointers that may be null, so reads go through the Require functions, or
 * through a null test where the next level is optional. Room totals walk the room's items, so one
 * item without its row makes the whole total throw. Nothing here changes the data, and the links
 * must be set beforehand.
 */
#include "model/station/StationDataExtensions.h"

#include <algorithm>
#include <string>

#include "model/ModelErrors.h"

namespace precinct::model::StationDataExtensions {

namespace {

// The level serves only the message; it is not compared with the linked row.
template <class T>
const T& Require(const T* linked, const std::string& kind, const std::string& id, std::int32_t level) {
    if (!linked)
        throw MissingConfigError("The " + kind + " " + id + " has no level row for level " + std::to_string(level));
    return *linked;
}

float ItemAcceleratorSum(const RoomData& room) {
    float sum = 0;
    for (const auto& item : room.Items) sum += GetInvestigationAccelerator(*item);
    return sum;
}

}  // namespace

const RoomConfig& RequireConfig(const RoomData& room) {
    if (!room.RoomConfig) throw MissingConfigError("There is no RoomConfig with id " + room.Id);
    return *room.RoomConfig;
}
const RoomLevelConfig& RequireLevel(const RoomData& room) {
    return Require(room.LevelConfig, "room", room.Id, room.Level);
}
const RoomLevelConfig& RequireNextLevel(const RoomData& room) {
    // The link is null at the top level, so this throws there, naming the level after the current
    // one.
    return Require(room.NextLevelConfig, "room", room.Id, room.Level + 1);
}
const RoomItemConfig& RequireConfig(const ItemData& item) {
    if (!item.ItemConfig) throw MissingConfigError("There is no RoomItemConfig with id " + item.Id);
    return *item.ItemConfig;
}
const RoomItemLevelConfig& RequireLevel(const ItemData& item) {
    return Require(item.LevelConfig, "item", item.Id, item.Level);
}
const RoomItemLevelConfig& RequireNextLevel(const ItemData& item) {
    return Require(item.NextLevelConfig, "item", item.Id, item.Level + 1);
}

float GetBonusMultiplier(const ItemData& item) {
    return RequireConfig(item).BonusMultiplier + RequireLevel(item).BonusMultiplier;
}
float GetBonusMultiplier(const RoomData& room) {
    return RequireConfig(room).BonusMultiplier + RequireLevel(room).BonusMultiplier;
}

// A room without items yields its own multiplier. A room at 1.5 with items at 0.25 and 0.5 yields
// 2.25.
float GetSummaryBonusMultiplier(const RoomData& room) {
    float sum = GetBonusMultiplier(room);
    for (const auto& item : room.Items) sum += GetBonusMultiplier(*item);
    return sum;
}

float GetBonusDeltaMultiplier(const ItemData& item) {
    // The result is the next row's whole value: rows of 0.2 and 0.3 give 0.3. The current row is
    // required only when there is no next one.
    return item.NextLevelConfig ? item.NextLevelConfig->BonusMultiplier : RequireLevel(item).BonusMultiplier;
}
float GetBonusDeltaMultiplier(const RoomData& room) {
    return room.NextLevelConfig ? room.NextLevelConfig->BonusMultiplier : RequireLevel(room).BonusMultiplier;
}

float GetInvestigationBonus(const ItemData& item) {
    return item.NextLevelConfig ? item.NextLevelConfig->InvestigationAccelerator
                                : RequireLevel(item).InvestigationAccelerator;
}
float GetInvestigationBonus(const RoomData& room) {
    return room.NextLevelConfig ? room.NextLevelConfig->InvestigationAccelerator
                                : RequireLevel(room).InvestigationAccelerator;
}

float GetInvestigationAccelerator(const ItemData& item) { return RequireLevel(item).InvestigationAccelerator; }
float GetNextInvestigationAccelerator(const ItemData& item) { return RequireNextLevel(item).InvestigationAccelerator; }

// A sum of 1.3 becomes 1, and a negative sum becomes 0.
float GetInvestigationAccelerator(const RoomData& room) { return std::clamp(ItemAcceleratorSum(room), 0.0f, 1.0f); }
bool HasInvestigationAccelerators(const RoomData& room) { return ItemAcceleratorSum(room) > 0; }

}  // namespace precinct::model::StationDataExtensions
