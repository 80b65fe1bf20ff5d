// The player's wallet and its save chunk "WALLET".
#pragma once

#include <optional>
#include <string>

#include "framework/save/SaveDataProvider.h"
#include "model/wallet/IWallet.h"
#include "model/wallet/WalletChunk.h"
#include "platform/log/Log.h"

namespace precinct::model {

struct WalletModel {
    // Currency id to balance, in insertion order.
    CurrencyBalances Currencies;
};

class PlayerWallet final : public IWallet, public framework::ISaveDataProvider {
public:
    explicit PlayerWallet(platform::ILog& log) : _log(log) {}

    platform::Signal<const std::string&>& OnCurrencyChanged() override { return _onCurrencyChanged; }
    void SetCurrency(const std::string& currencyId, const CurrencyAmount& amount) override;
    void AddCurrency(const std::string& currencyId, const CurrencyAmount& amount) override;
    void RemoveCurrency(const std::string& currencyId, const CurrencyAmount& amount) override;
    bool HasEnough(const std::string& currencyId, const CurrencyAmount& required) const override;
    CurrencyAmount GetCurrencyAmount(const std::string& currencyId) const override;

    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override;
    // Replaces the whole map, then raises once per currency of the new map, in its order.
    void SetData(const std::optional<std::string>& jsonData) override;

    const WalletModel& Model() const { return _model; }

private:
    void Store(const std::string& currencyId, CurrencyAmount amount);
    // A handler's failure is logged: the change has been made and must still reach the save.
    void Raise(const std::string& currencyId) { _onCurrencyChanged.RaiseLogged(_log, currencyId); }

    platform::ILog& _log;
    const std::string _key = "WALLET";
    WalletModel _model;
    platform::Signal<const std::string&> _onCurrencyChanged;
};

}  // namespace precinct::model
