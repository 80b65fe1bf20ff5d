// Typed reads of design values, the price check against a wallet and the ordered investigations.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/config/MetaConfig.h"
#include "model/wallet/IWallet.h"
#include "platform/time/Clock.h"

namespace precinct::model {
class CurrencyCostConfig;
}  // namespace precinct::model

namespace precinct::model::ModelExtension {

// The design value read by MetaConfig::GetInt(defaultValue); defaultValue when there is no entry.
std::int32_t GetDesignInt(const framework::IConfigManager& configManager, std::string_view variableName,
                          std::int32_t defaultValue);
// Its text; defaultValue when there is no entry or it has no value.
std::optional<std::string> GetDesignString(const framework::IConfigManager& configManager,
                                           std::string_view variableName, std::optional<std::string> defaultValue);
// GetFloat(seconds of defaultValue) seconds; defaultValue when there is no entry. A value beyond the
// range of a duration is a ModelError.
platform::TimeSpan GetDesignTimeSpan(const framework::IConfigManager& configManager, std::string_view variableName,
                                     platform::TimeSpan defaultValue);

// The price itself, checked: a missing price (an empty id column) or a negative amount is a
// MissingConfigError naming owner.
const CurrencyCostConfig& RequirePrice(const CurrencyCostConfig* price, std::string_view owner);
// The wallet affords the price.
bool HasEnough(const IWallet& wallet, const CurrencyCostConfig& costConfig);

// Every entity of TInvestigation sorted by its Order, ascending. Callers may change the list.
template <class TInvestigation>
std::vector<const TInvestigation*> GetOrderedInvestigations(const framework::IConfigManager& configManager) {
    std::vector<const TInvestigation*> list = configManager.Get<TInvestigation>();
    std::stable_sort(list.begin(), list.end(),
                     [](const TInvestigation* x, const TInvestigation* y) { return x->Order < y->Order; });
    return list;
}

}  // namespace precinct::model::ModelExtension

namespace precinct::model {

// A whole duration of seconds, checked: a value that is not finite or beyond about 3000 years is an
// ArgumentError naming what, so that no conversion of a configured number is undefined.
platform::TimeSpan SecondsToTimeSpan(double seconds, std::string_view what);

}  // namespace precinct::model
