/*
 * Resolves price and currency ids into pointers through the id map.
 */
#include "model/config/CurrencyConfigs.h"

namespace precinct::model {

void CurrencyCostConfig::PostParse(const EntityMap& allEntities) {
    CostConfig::PostParse(allEntities);
    // A price must name an existing currency; an empty id gets no exception here.
    Currency = &allEntities.Require<CurrencyConfig>(CurrencyId);
}

const CurrencyCostConfig* LinkOptionalPrice(const EntityMap& allEntities, const std::string& id) {
    return id.empty() ? nullptr : &allEntities.Require<CurrencyCostConfig>(id);
}

}  // namespace precinct::model
