// The price button: shows what kind of price a purchase has and its amount, and turns a press into
// events. It does not look at the wallet: the owning screen sets IsButtonInteractive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/ui/ViewModel.h"
#include "framework/widgets/WidgetServices.h"
#include "platform/binding/BindingType.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

enum class PurchaseType : std::int32_t { Soft = 0, Hard = 1, Iap = 2, Ads = 3, Free = 4 };

class UniversalButton final : public SceneViewModel {
public:
    static constexpr std::string_view HardCurrencyId = "HardCurrency";

    explicit UniversalButton(const ICostDescriber& costs) : _costs(costs) {}
    static void DescribeBindings(platform::BindingTypeBuilder<UniversalButton>& b);

    // The kind of the last price shown (templates may set a start value).
    PurchaseType GetPurchaseType() const { return _purchaseType; }
    void SetPurchaseType(PurchaseType type) { _purchaseType = type; }

    bool IsSoft() const { return _isSoft; }
    bool IsHard() const { return _isHard; }
    bool IsIap() const { return _isIap; }
    bool IsAds() const { return _isAds; }
    bool IsFree() const { return _isFree; }
    const std::string& Price() const { return _price; }
    bool IsButtonVisible() const { return _isButtonVisible; }
    void SetIsButtonVisible(bool v) { SetProperty(_isButtonVisible, v, "IsButtonVisible"); }
    bool IsButtonInteractive() const { return _isButtonInteractive; }
    void SetIsButtonInteractive(bool v) { SetProperty(_isButtonInteractive, v, "IsButtonInteractive"); }

    const platform::ObjectHandle& Cost() const { return _cost; }
    // Shows a price: exactly one of the five flags becomes true, and a currency price writes its amount
    // into Price. A cost that is none, or of no price kind, is refused with std::out_of_range naming
    // "costConfig" before anything is stored.
    void SetCost(const platform::ObjectHandle& cost);

    // The press: the code listeners, then the template listeners of OnClicked. It does not consult
    // IsButtonInteractive.
    void OnClick();
    // The listener hears every press until the subscription ends.
    [[nodiscard]] platform::Subscription AddOnClick(std::function<void()> listener) {
        return _onClick.Subscribe(std::move(listener));
    }
    platform::SceneEvent<> OnClicked{*this};

private:
    void ShowKind(PurchaseType type);

    const ICostDescriber& _costs;
    PurchaseType _purchaseType = PurchaseType::Soft;
    bool _isSoft = false;
    bool _isHard = false;
    bool _isIap = false;
    bool _isAds = false;
    bool _isFree = false;
    std::string _price;
    bool _isButtonVisible = true;
    bool _isButtonInteractive = true;
    platform::ObjectHandle _cost;
    platform::Signal<> _onClick;
};

}  // namespace precinct::framework
