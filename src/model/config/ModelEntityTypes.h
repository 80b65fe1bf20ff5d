// The bundle's names of the model's configuration classes and the registration of the economy's
// classes (currencies and prices, features, station, officers, labour exchange).
#pragma once

namespace precinct::framework {
class EntityRegistry;
}  // namespace precinct::framework

namespace precinct::model {

// The bundle's class names of the model's entities: the namespace prefix, and the one exception.
namespace ConfigTypeNames {
inline constexpr const char* Namespace = "Police.Model.Configs.";
// LaborExchangeConfig alone lives in a doubled namespace.
inline constexpr const char* LaborExchangeConfig = "Police.Model.Configs.Police.Model.Configs.LaborExchangeConfig";
}  // namespace ConfigTypeNames

// Registers every class of CurrencyConfigs.h, FeatureConfigs.h, StationConfigs.h, OfficerConfigs.h and
// LaborConfigs.h under its bundle name, bases first.
void RegisterModelEntities(framework::EntityRegistry& registry);

}  // namespace precinct::model
