// The player's currency balances by currency id, with a change event raised after every change.
#pragma once

#include <string>

#include "model/wallet/Currency.h"
#include "platform/scene/Signal.h"

namespace precinct::model {

class IWallet {
public:
    virtual ~IWallet() = default;
    // Raised with the currency id after its balance changed.
    virtual platform::Signal<const std::string&>& OnCurrencyChanged() = 0;
    // 0 only warns; a negative amount is an ArgumentError.
    virtual void SetCurrency(const std::string& currencyId, const CurrencyAmount& amount) = 0;
    // 0 only warns; a negative amount is an ArgumentError.
    virtual void AddCurrency(const std::string& currencyId, const CurrencyAmount& amount) = 0;
    // 0 only warns; a negative amount or one above the balance is an ArgumentError.
    virtual void RemoveCurrency(const std::string& currencyId, const CurrencyAmount& amount) = 0;
    // The balance is at least required (so a required amount of 0 or less is always affordable).
    virtual bool HasEnough(const std::string& currencyId, const CurrencyAmount& required) const = 0;
    // 0 when the id has no entry.
    virtual CurrencyAmount GetCurrencyAmount(const std::string& currencyId) const = 0;
};

}  // namespace precinct::model
