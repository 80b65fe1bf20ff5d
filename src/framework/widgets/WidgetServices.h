// What the common widgets need of the game model, as small interfaces the model implements (or adapts
// its wallet, configuration and feature resolver to): balances with their change event, the currency
// records, the feature switches and the kinds of price records.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/widgets/CurrencyAmount.h"
#include "platform/binding/Value.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

// The player's balances (the wallet).
class ICurrencyBalances {
public:
    virtual ~ICurrencyBalances() = default;
    // 0 for a currency that is not held.
    virtual CurrencyAmount GetCurrencyAmount(std::string_view currencyId) const = 0;
    // The listener hears the id of each currency whose balance changed, until the subscription ends.
    [[nodiscard]] virtual platform::Subscription SubscribeCurrencyChanged(
        std::function<void(const std::string& currencyId)> listener) = 0;
};

// The currency records of the configuration.
class ICurrencyCatalog {
public:
    virtual ~ICurrencyCatalog() = default;
    // The icon's resource path of the first currency with this id; none when no currency has it.
    virtual std::optional<std::string> FindIconPath(std::string_view currencyId) const = 0;
};

// The feature switches of the configuration.
class IFeatureFlags {
public:
    virtual ~IFeatureFlags() = default;
    // False for a switch that is off or missing.
    virtual bool IsEnabled(std::string_view featureId) const = 0;
};

// The kinds of price records.
enum class CostKind { Ads, Currency, Empty, Iap };

struct CostDescription {
    CostKind Kind = CostKind::Empty;
    std::string CurrencyId;   // currency prices only
    std::int64_t Amount = 0;  // currency prices only
};

// Reads a price record that a binding or a screen hands over as an object. The model implements it over
// its cost records, a record of a derived class counting as its base kind.
class ICostDescriber {
public:
    virtual ~ICostDescriber() = default;
    // None for an empty handle or an object that is not a price of one of the four kinds.
    virtual std::optional<CostDescription> Describe(const platform::ObjectHandle& cost) const = 0;
};

}  // namespace precinct::framework
