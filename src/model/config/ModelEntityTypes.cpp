/*
 * Ties the model's configuration classes to the class names the bundle uses, so that its rows can
 * be turned into these types. Registration is one flat run of calls on the registry passed in, and
 * no state is kept here. A class that inherits columns also names its direct base, which is
 * registered earlier in the run.
 */
#include "model/config/ModelEntityTypes.h"

#include <string>

#include "framework/config/EntityRegistry.h"
#include "model/config/CurrencyConfigs.h"
#include "model/config/FeatureConfigs.h"
#include "model/config/LaborConfigs.h"
#include "model/config/OfficerConfigs.h"
#include "model/config/StationConfigs.h"

namespace precinct::model {

namespace {

// Builds the first operand as a std::string because two C strings cannot be added: "CostConfig"
// becomes "Police.Model.Configs.CostConfig".
std::string FullName(const char* className) { return std::string(ConfigTypeNames::Namespace) + className; }

}  // namespace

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
    // The chain is given one step at a time: level rows name this class, and this class names
    // UpgradableConfig.
    registry.Register<BaseStationUpgradable, UpgradableConfig>(FullName("BaseStationUpgradable"));
    registry.Register<RoomLevelConfig, BaseStationUpgradable>(FullName("RoomLevelConfig"));
    registry.Register<RoomItemLevelConfig, BaseStationUpgradable>(FullName("RoomItemLevelConfig"));
    registry.Register<RoomConfig>(FullName("RoomConfig"));
    registry.Register<RoomItemConfig>(FullName("RoomItemConfig"));
    registry.Register<PoliceOfficerConfig>(FullName("PoliceOfficerConfig"));
    registry.Register<ApplicantConfig>(FullName("ApplicantConfig"));
    registry.Register<FluffSetConfig>(FullName("FluffSetConfig"));
    // Bypasses FullName because the constant is already complete; prefixing it would add the
    // namespace a third time.
    registry.Register<LaborExchangeConfig>(ConfigTypeNames::LaborExchangeConfig);
}

}  // namespace precinct::model
