/*
 * Makes the shared widgets available to templates. Each scene view model becomes a component type
 * with the settings a template may give it, while the two list view models are registered under
 * plain names. Types that need the game model get a factory, which passes parts of the given
 * services to the constructor of every component made.
 */
#include "framework/widgets/CommonWidgets.h"

#include "framework/ui/WindowRegistration.h"
#include "framework/widgets/FeatureViewModels.h"
#include "framework/widgets/ListCountViewModel.h"
#include "framework/widgets/PlayerCurrencyViewModel.h"
#include "framework/widgets/UniversalButton.h"
#include "platform/binding/BindingSetup.h"
#include "platform/scene/ComponentTypeBuilder.h"

namespace precinct::framework {

void RegisterCommonWidgets(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                           const WidgetServices& services) {
    // The factory outlives this call, so it captures a pointer to the part it needs and not the
    // services struct, which is only borrowed here. The part itself must still exist whenever a
    // component is made.
    const ICostDescriber* costs = &services.Costs;
    // The purchaseType setting stores the kind alone; the five flags that bindings read stay false
    // until SetCost shows a price.
    RegisterSceneViewModel<UniversalButton>(types, registry,
                                            [costs] { return std::make_unique<UniversalButton>(*costs); })
        .Enum("purchaseType", &UniversalButton::SetPurchaseType, &UniversalButton::GetPurchaseType,
              {{"Soft", PurchaseType::Soft},
               {"Hard", PurchaseType::Hard},
               {"Iap", PurchaseType::Iap},
               {"Ads", PurchaseType::Ads},
               {"Free", PurchaseType::Free}})
        .Event("onClicked", &UniversalButton::OnClicked);

    ICurrencyBalances* balances = &services.Balances;
    const ICurrencyCatalog* currencies = &services.Currencies;
    RegisterSceneViewModel<PlayerCurrencyViewModel>(types, registry, [balances, currencies] {
        return std::make_unique<PlayerCurrencyViewModel>(*balances, *currencies);
    }).Property("currencyId", &PlayerCurrencyViewModel::SetCurrencyId, &PlayerCurrencyViewModel::CurrencyId);

    // Both flag view models share these two parts: one to read switches, the other to be updated
    // by.
    const IFeatureFlags* features = &services.Features;
    IUpdateService* updates = &services.Updates;
    RegisterSceneViewModel<FeatureViewModel>(types, registry, [features, updates] {
        return std::make_unique<FeatureViewModel>(*features, *updates);
    }).Property("featureName", &FeatureViewModel::SetFeatureName, &FeatureViewModel::FeatureName);
    RegisterSceneViewModel<ProbabilityBarDisableViewModel>(types, registry, [features, updates] {
        return std::make_unique<ProbabilityBarDisableViewModel>(*features, *updates);
    });

    // No factory is passed, as this type is built without services.
    RegisterSceneViewModel<PositionSmallerViewModel>(types, registry)
        .Reference("lookOn", &PositionSmallerViewModel::SetLookOn)
        .Property("yThreshold", &PositionSmallerViewModel::SetYThreshold, &PositionSmallerViewModel::YThreshold);
    RegisterSceneViewModel<PatrolVersionSwitcherViewModel>(types, registry);

    platform::RegisterViewModel<ListCountViewModel>(types, registry, "ListCountViewModel");
    platform::RegisterViewModel<ListCounterViewModel>(types, registry, "ListCounterViewModel");
}

}  // namespace precinct::framework
