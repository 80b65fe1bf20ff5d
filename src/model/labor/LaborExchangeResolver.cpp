/*
 * Gives out labour-exchange configurations from one list sorted by id, which is filled on demand
 * and shared by all the lookups. Refreshes treat the list as a ring, and NextLaborExchangeConfig
 * picks the entry point: the first configuration for a start, the following one after that. The
 * configurations themselves are borrowed from the configuration manager.
 */
#include "model/labor/LaborExchangeResolver.h"

#include <algorithm>

#include "framework/save/Errors.h"
#include "model/ModelErrors.h"
#include "model/config/LaborConfigs.h"
#include "platform/log/Check.h"

namespace precinct::model {

const std::vector<const LaborExchangeConfig*>& LaborExchangeResolver::Ordered() const {
    if (_ordered.empty()) {
        _ordered = _configManager.Get<LaborExchangeConfig>();
        // Ids compare character by character, so "x_10" comes before "x_2"; ids need equal-length
        // numbers to run in numeric order.
        std::stable_sort(_ordered.begin(), _ordered.end(),
                         [](const LaborExchangeConfig* a, const LaborExchangeConfig* b) { return a->Id < b->Id; });
    }
    return _ordered;
}

const LaborExchangeConfig* LaborExchangeResolver::GetLaborExchangeById(std::string_view laborExchangeId) const {
    for (const LaborExchangeConfig* config : Ordered())
        if (config->Id == laborExchangeId) return config;
    return nullptr;
}

const LaborExchangeConfig* LaborExchangeResolver::GetNextLaborExchangeConfig(const LaborExchangeConfig* config) const {
    if (!config) throw framework::ArgumentNullError("config");
    const auto& ordered = Ordered();
    // Matches by id, not by address.
    auto it = std::find_if(ordered.begin(), ordered.end(),
                           [&](const LaborExchangeConfig* candidate) { return candidate->Id == config->Id; });
    // The current configuration was found by this resolver, so it is in the list.
    PRECINCT_CHECK(it != ordered.end(), "Generator did not found a current config and unable to generate next");
    // Steps forward before testing for the end: with A, B and C, A gives B and C wraps to A. A
    // single configuration follows itself.
    return ++it == ordered.end() ? ordered.front() : *it;
}

const LaborExchangeConfig* LaborExchangeResolver::GetFirstLaborExchangeConfig() const {
    const auto& ordered = Ordered();
    return ordered.empty() ? nullptr : ordered.front();
}

const LaborExchangeConfig* NextLaborExchangeConfig(const ILaborExchangeResolver& resolver,
                                                   const LaborExchangeConfig* current) {
    // The null case has to be settled here, since GetNextLaborExchangeConfig throws on null.
    if (!current || current->Id.empty()) return resolver.GetFirstLaborExchangeConfig();
    return resolver.GetNextLaborExchangeConfig(current);
}

}  // namespace precinct::model
