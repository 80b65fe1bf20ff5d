// A currency counter: follows the balance of one currency ("currencyId", set on the template).
//
// Count is the balance as a signed 64-bit number, held at the nearest end of that range when the
// balance lies beyond it; StrCount is Count in decimal digits; IconPath is the currency's icon, empty
// when no currency record has the id (looked up on each refresh: the records may load later).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/ui/ViewModel.h"
#include "framework/widgets/WidgetServices.h"
#include "platform/binding/BindingType.h"

namespace precinct::framework {

// The balance held within the signed 64-bit range.
std::int64_t SaturatedCount(const CurrencyAmount& balance);

class PlayerCurrencyViewModel final : public SceneViewModel {
public:
    PlayerCurrencyViewModel(ICurrencyBalances& balances, const ICurrencyCatalog& currencies)
        : _balances(balances), _currencies(currencies) {}
    static void DescribeBindings(platform::BindingTypeBuilder<PlayerCurrencyViewModel>& b);

    const std::string& CurrencyId() const { return _currencyId; }
    void SetCurrencyId(std::string id) { _currencyId = std::move(id); }

    std::int64_t Count() const { return _count; }
    const std::string& StrCount() const { return _strCount; }
    const std::string& IconPath() const { return _iconPath; }

protected:
    // Follows the balances and shows the current one.
    void Awake() override;
    // Shows the balance and icon again: a window's counters wake when the window is made, before the
    // configuration and the save are loaded, and a new player's balances arrive without change events.
    void OnEnable() override { Refresh(_currencyId); }
    void OnDestroy() override { _subscription.Release(); }

private:
    void Refresh(const std::string& currencyId);

    ICurrencyBalances& _balances;
    const ICurrencyCatalog& _currencies;
    std::string _currencyId;
    std::int64_t _count = 0;
    std::string _strCount;
    std::string _iconPath;
    platform::Subscription _subscription;
};

}  // namespace precinct::framework
