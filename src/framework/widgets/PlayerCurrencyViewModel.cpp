/*
 * Shows one currency's balance as a number and as text, together with its icon. Awake subscribes
 * to balance changes and fills the values once; after that, change events and each enable lead to
 * Refresh, which reads everything anew from the services.
 */
#include "framework/widgets/PlayerCurrencyViewModel.h"

#include <limits>

namespace precinct::framework {

std::int64_t SaturatedCount(const CurrencyAmount& balance) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    // The comparison is made on the wide value, so the conversion is reached only when the number
    // fits. A balance of 2^63 gives 2^63 - 1.
    if (balance > max) return max;
    if (balance < min) return min;
    return balance.convert_to<std::int64_t>();
}

void PlayerCurrencyViewModel::DescribeBindings(platform::BindingTypeBuilder<PlayerCurrencyViewModel>& b) {
    b.Property("Count", &PlayerCurrencyViewModel::Count)
        .Property("StrCount", &PlayerCurrencyViewModel::StrCount)
        .Property("IconPath", &PlayerCurrencyViewModel::IconPath);
}

void PlayerCurrencyViewModel::Awake() {
    _subscription = _balances.SubscribeCurrencyChanged([this](const std::string& id) { Refresh(id); });
    Refresh(_currencyId);
}

void PlayerCurrencyViewModel::Refresh(const std::string& currencyId) {
    // Change events arrive for other currencies as well; those are dropped here.
    if (currencyId != _currencyId) return;
    SetProperty(_count, SaturatedCount(_balances.GetCurrencyAmount(currencyId)), "Count");
    SetProperty(_iconPath, _currencies.FindIconPath(currencyId).value_or(std::string()), "IconPath");
    // Built from _count, so it must come after the count is updated.
    SetProperty(_strCount, std::to_string(_count), "StrCount");
}

}  // namespace precinct::framework
