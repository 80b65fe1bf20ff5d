/*
 * Turns the id columns of station rows into pointers once the map of entities exists. Each
 * override runs its base's step first, so a level row gets its Cost before its owner.
 */
#include "model/config/StationConfigs.h"

namespace precinct::model {

void UpgradableConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    Cost = LinkOptionalPrice(allEntities, CostId);
}

void RoomLevelConfig::PostParse(const EntityMap& allEntities) {
    BaseStationUpgradable::PostParse(allEntities);
    // Require yields a reference, so Room is non-null after this line; unlike a price, the owner
    // is not optional.
    Room = &allEntities.Require<RoomConfig>(RoomId);
}

void RoomItemLevelConfig::PostParse(const EntityMap& allEntities) {
    BaseStationUpgradable::PostParse(allEntities);
    RoomItem = &allEntities.Require<RoomItemConfig>(RoomItemId);
}

void RoomConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    Price = LinkOptionalPrice(allEntities, PriceCostId);
    SkipPrice = LinkOptionalPrice(allEntities, SkipPriceCostId);
}

void RoomItemConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    Price = LinkOptionalPrice(allEntities, PriceCostId);
    SkipPrice = LinkOptionalPrice(allEntities, SkipPriceCostId);
    Room = &allEntities.Require<RoomConfig>(RoomId);
}

}  // namespace precinct::model
