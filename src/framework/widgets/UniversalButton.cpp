/*
 * Turns a price record into the flags and amount a button template binds to, and passes presses
 * on. SetCost has the describer classify the record, then ShowKind switches the five flags so that
 * one is left on. OnClick is a separate path: it raises the code listeners first and the template
 * event second, without looking at the price.
 */
#include "framework/widgets/UniversalButton.h"

#include <stdexcept>

#include "platform/scene/JsonCodec.h"

namespace precinct::framework {

void UniversalButton::DescribeBindings(platform::BindingTypeBuilder<UniversalButton>& b) {
    b.Property("IsSoft", &UniversalButton::IsSoft)
        .Property("IsHard", &UniversalButton::IsHard)
        .Property("IsIap", &UniversalButton::IsIap)
        .Property("IsAds", &UniversalButton::IsAds)
        .Property("IsFree", &UniversalButton::IsFree)
        .Property("Price", &UniversalButton::Price)
        .Property("IsButtonVisible", &UniversalButton::IsButtonVisible, &UniversalButton::SetIsButtonVisible)
        .Property("IsButtonInteractive", &UniversalButton::IsButtonInteractive,
                  &UniversalButton::SetIsButtonInteractive)
        .Property("Cost", &UniversalButton::Cost, &UniversalButton::SetCost)
        .Method("OnClick", &UniversalButton::OnClick);
}

void UniversalButton::SetCost(const platform::ObjectHandle& cost) {
    const auto description = _costs.Describe(cost);
    // Checking before any write means a refused cost leaves the former price, flags and stored
    // record as they were.
    if (!description)
        throw std::out_of_range("costConfig: " +
                                std::string(cost.IsNull() ? "no price was given" : "not a price kind"));
    _cost = cost;
    switch (description->Kind) {
        case CostKind::Ads:
            ShowKind(PurchaseType::Ads);
            break;
        case CostKind::Currency:
            // A currency id of "HardCurrency" shows as Hard; any other id shows as Soft. Price is
            // written in this case alone, so the other kinds leave its text untouched.
            ShowKind(description->CurrencyId == HardCurrencyId ? PurchaseType::Hard : PurchaseType::Soft);
            SetProperty(_price, std::to_string(description->Amount), "Price");
            break;
        case CostKind::Empty:
            ShowKind(PurchaseType::Free);
            break;
        case CostKind::Iap:
            ShowKind(PurchaseType::Iap);
            break;
    }
}

// The flags that turn off go first, in their order, then the kind's own: a price of the kind already
// shown raises nothing.
void UniversalButton::ShowKind(PurchaseType type) {
    // Stored before the flags change, so a listener woken by a flag already reads the new kind.
    _purchaseType = type;
    // Field refers to the button's own member, so writing through the table changes the real flag.
    struct Flag {
        PurchaseType Type;
        bool& Field;
        const char* Name;
    };
    const Flag flags[] = {{PurchaseType::Soft, _isSoft, "IsSoft"},
                          {PurchaseType::Hard, _isHard, "IsHard"},
                          {PurchaseType::Iap, _isIap, "IsIap"},
                          {PurchaseType::Ads, _isAds, "IsAds"},
                          {PurchaseType::Free, _isFree, "IsFree"}};
    // Going from Soft to Iap turns IsSoft off before IsIap turns on, so two flags are not on
    // together at any moment of the change.
    for (const auto& flag : flags)
        if (flag.Type != type) SetProperty(flag.Field, false, flag.Name);
    for (const auto& flag : flags)
        if (flag.Type == type) SetProperty(flag.Field, true, flag.Name);
}

void UniversalButton::OnClick() {
    if (!_onClick.Empty()) {
        // The button's log is used only while it is attached; otherwise the listeners are raised
        // without one.
        if (Attached())
            _onClick.RaiseLogged(Log());
        else
            _onClick.Raise();
    }
    OnClicked.Invoke();
}

}  // namespace precinct::framework
