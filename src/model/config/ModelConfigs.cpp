/*
 * Connects configuration entities to each other after loading and registers their types by name.
 * Each PostParse runs its base class's step first, then looks up its id columns in the map of all
 * entities and stores plain pointers. A column is either required, looked up whatever its text, or
 * optional, where an empty id gives null. Registration pairs each type with its full class name
 * and, where it has one, its configuration base.
 */
#include "model/config/ModelConfigs.h"

namespace precinct::model {

namespace {

// Links an optional id column: null when the id is empty, else the entity, which must be a T.
template <class T>
const T* LinkOptional(const EntityMap& allEntities, const std::string& id) {
    // The pointer does not own the entity, so the loaded entities must outlive whatever links to
    // them. Only an empty id gives null; an id that is set but unknown still goes through Require.
    return id.empty() ? nullptr : &allEntities.Require<T>(id);
}

std::string FullName(const char* className) { return std::string(ConfigTypeNames::Namespace) + className; }

}  // namespace

void CurrencyCostConfig::PostParse(const EntityMap& allEntities) {
    CostConfig::PostParse(allEntities);
    Currency = &allEntities.Require<CurrencyConfig>(CurrencyId);
}

void UpgradableConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    Cost = LinkOptional<CurrencyCostConfig>(allEntities, CostId);
}

void RoomLevelConfig::PostParse(const EntityMap& allEntities) {
    BaseStationUpgradable::PostParse(allEntities);
    // Unlike the optional cost, the room is required: a level with an empty RoomId is looked up
    // like any other id.
    Room = &allEntities.Require<RoomConfig>(RoomId);
}

void RoomItemLevelConfig::PostParse(const EntityMap& allEntities) {
    BaseStationUpgradable::PostParse(allEntities);
    RoomItem = &allEntities.Require<RoomItemConfig>(RoomItemId);
}

void RoomConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    // The two prices are independent, so either may be null while the other is set; code that
    // reads them must check each.
    Price = LinkOptional<CurrencyCostConfig>(allEntities, PriceCostId);
    SkipPrice = LinkOptional<CurrencyCostConfig>(allEntities, SkipPriceCostId);
}

void RoomItemConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    Price = LinkOptional<CurrencyCostConfig>(allEntities, PriceCostId);
    SkipPrice = LinkOptional<CurrencyCostConfig>(allEntities, SkipPriceCostId);
    Room = &allEntities.Require<RoomConfig>(RoomId);
}

void ApplicantConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    Price = LinkOptional<CurrencyCostConfig>(allEntities, PriceConfigId);
}

// The second type argument names the base a type is registered under, and each base is registered
// before the types that name it. The names equal those the sheet parsers return from GetBaseType,
// so a renamed type must change in both places.
void RegisterModelEntities(framework::EntityRegistry& registry) {
    registry.Register<CostConfig>(FullName("CostConfig"));
    registry.Register<CurrencyCostConfig, CostConfig>(FullName("CurrencyCostConfig"));
    registry.Register<AdsCostConfig, CostConfig>(FullName("AdsCostConfig"));
    registry.Register<IapCostConfig, CostConfig>(FullName("IapCostConfig"));
    registry.Register<EmptyCostConfig, CostConfig>(FullName("EmptyCostConfig"));
    registry.Register<CurrencyConfig>(FullName("CurrencyConfig"));
    registry.Register<ResourceConfig>(FullName("ResourceConfig"));
    registry.Register<FeatureConfig>(FullName("FeatureConfig"));
    registry.Register<UpgradableConfig>(FullName("UpgradableConfig"));
    registry.Register<BaseStationUpgradable, UpgradableConfig>(FullName("BaseStationUpgradable"));
    registry.Register<RoomLevelConfig, BaseStationUpgradable>(FullName("RoomLevelConfig"));
    registry.Register<RoomItemLevelConfig, BaseStationUpgradable>(FullName("RoomItemLevelConfig"));
    registry.Register<RoomConfig>(FullName("RoomConfig"));
    registry.Register<RoomItemConfig>(FullName("RoomItemConfig"));
    registry.Register<PoliceOfficerConfig>(FullName("PoliceOfficerConfig"));
    registry.Register<ApplicantConfig>(FullName("ApplicantConfig"));
    registry.Register<FluffSetConfig>(FullName("FluffSetConfig"));
    // This constant is already the complete name, so it does not go through FullName.
    registry.Register<LaborExchangeConfig>(ConfigTypeNames::LaborExchangeConfig);
}

}  // namespace precinct::model
