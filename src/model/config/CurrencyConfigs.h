// The configuration's currencies and prices. Public fields are the sheet's columns; fields marked
// linked are filled by PostParse from the id map and never read from the bundle.
#pragma once

#include <cstdint>
#include <string>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityWithId.h"

namespace precinct::model {

using framework::EntityFields;
using framework::EntityMap;
using framework::EntityWithId;

// Base of every price kind.
class CostConfig : public EntityWithId {};

class CurrencyConfig : public EntityWithId {
public:
    std::string IconPath;
    std::int64_t StartValue = 0;  // credited to a new player

    static void DescribeFields(EntityFields<CurrencyConfig>& f) {
        f.Field("IconPath", &CurrencyConfig::IconPath).Field("StartValue", &CurrencyConfig::StartValue);
    }
};

// The only price kind the game pays.
class CurrencyCostConfig : public CostConfig {
public:
    std::string CurrencyId;
    std::int64_t Amount = 0;
    const CurrencyConfig* Currency = nullptr;  // linked

    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<CurrencyCostConfig>& f) {
        f.Field("CurrencyId", &CurrencyCostConfig::CurrencyId).Field("Amount", &CurrencyCostConfig::Amount);
    }
};

// Price kinds that may be in the bundle and have no behaviour.
class AdsCostConfig : public CostConfig {
public:
    std::string PlacementId;
    static void DescribeFields(EntityFields<AdsCostConfig>& f) { f.Field("PlacementId", &AdsCostConfig::PlacementId); }
};

class IapCostConfig : public CostConfig {
public:
    std::string CostId;
    static void DescribeFields(EntityFields<IapCostConfig>& f) { f.Field("CostId", &IapCostConfig::CostId); }
};

class EmptyCostConfig : public CostConfig {
public:
    std::string LidButtonText;
    static void DescribeFields(EntityFields<EmptyCostConfig>& f) {
        f.Field("LidButtonText", &EmptyCostConfig::LidButtonText);
    }
};

// Links an optional price column: null when the id is empty, else the entity of that id, which must be
// a CurrencyCostConfig (a ConfigLinkError otherwise).
const CurrencyCostConfig* LinkOptionalPrice(const EntityMap& allEntities, const std::string& id);

}  // namespace precinct::model
