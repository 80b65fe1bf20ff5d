// Registers the common widgets' view models: the scene view models as component types named after
// their classes (with the template settings below), the plain ones for their binding tables.
//   UniversalButton                 "purchaseType" ("Soft", "Hard", "Iap", "Ads", "Free"), "onClicked"
//   PlayerCurrencyViewModel         "currencyId"
//   FeatureViewModel                "featureName"
//   ProbabilityBarDisableViewModel, PatrolVersionSwitcherViewModel   (no settings)
//   PositionSmallerViewModel        "lookOn" (a node path), "yThreshold"
//   ListCountViewModel, ListCounterViewModel   (plain view models, set by code through a DataContext)
#pragma once

#include "framework/update/Updatable.h"
#include "framework/widgets/WidgetServices.h"
#include "platform/binding/BindingType.h"
#include "platform/scene/ComponentRegistry.h"

namespace precinct::framework {

// The game model's side; each part must outlive every component made.
struct WidgetServices {
    const ICostDescriber& Costs;
    ICurrencyBalances& Balances;
    const ICurrencyCatalog& Currencies;
    const IFeatureFlags& Features;
    // The general update queue.
    IUpdateService& Updates;
};

void RegisterCommonWidgets(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                           const WidgetServices& services);

}  // namespace precinct::framework
