/*
 * Keeps the balances and raises an event after each change. The mutators check the amount first,
 * then write through Store, then Raise, so a refused call changes nothing and handlers see the new
 * balance. Loading replaces all balances at once before it raises.
 */
#include "model/wallet/PlayerWallet.h"

#include "framework/save/Errors.h"
#include "model/ModelErrors.h"

namespace precinct::model {

// Overwrites an existing entry in place and appends a new one, which keeps the insertion order and
// one entry per id.
void PlayerWallet::Store(const std::string& currencyId, CurrencyAmount amount) {
    for (auto& [id, balance] : _model.Currencies) {
        if (id == currencyId) {
            balance = std::move(amount);
            return;
        }
    }
    _model.Currencies.emplace_back(currencyId, std::move(amount));
}

void PlayerWallet::SetCurrency(const std::string& currencyId, const CurrencyAmount& amount) {
    // Returns before Store, so the old balance stays and no event is raised.
    if (amount == 0) {
        _log.Warning("You trying to set 0");
        return;
    }
    if (amount < 0) throw ArgumentError("You trying to set negative amount");
    Store(currencyId, amount);
    Raise(currencyId);
}

void PlayerWallet::AddCurrency(const std::string& currencyId, const CurrencyAmount& amount) {
    if (amount == 0) {
        _log.Warning("You trying to add 0");
        return;
    }
    if (amount < 0) throw ArgumentError("You trying to add negative amount");
    Store(currencyId, GetCurrencyAmount(currencyId) + amount);
    Raise(currencyId);
}

void PlayerWallet::RemoveCurrency(const std::string& currencyId, const CurrencyAmount& amount) {
    if (amount == 0) {
        _log.Warning("You trying to remove 0 or less");
        return;
    }
    if (amount < 0) throw ArgumentError("You trying to remove negative amount");
    if (!HasEnough(currencyId, amount)) throw ArgumentError("You have no enough currency");
    // Removing 5 from 5 leaves an entry with balance 0; entries are not erased.
    Store(currencyId, GetCurrencyAmount(currencyId) - amount);
    Raise(currencyId);
}

bool PlayerWallet::HasEnough(const std::string& currencyId, const CurrencyAmount& required) const {
    return GetCurrencyAmount(currencyId) >= required;
}

CurrencyAmount PlayerWallet::GetCurrencyAmount(const std::string& currencyId) const {
    for (const auto& [id, balance] : _model.Currencies)
        if (id == currencyId) return balance;
    return 0;
}

std::optional<std::string> PlayerWallet::GetData() const { return WriteWalletChunk(_model.Currencies); }

void PlayerWallet::SetData(const std::optional<std::string>& jsonData) {
    if (!jsonData) throw framework::ArgumentNullError("jsonData");
    // Parsing finishes before the assignment, so a malformed chunk throws and leaves the old
    // balances in place.
    _model.Currencies = ReadWalletChunk(*jsonData);
    const auto ids = _model.Currencies;  // a handler may change the wallet while we walk it
    for (const auto& [id, balance] : ids) Raise(id);
}

}  // namespace precinct::model
