// The model's side of the common widgets: the price kinds of the cost records, the wallet's balances
// with their change event, the currency records' icons and the feature switches, each adapted to the
// small interface the widgets ask for; and their bindings in the application's container.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "framework/config/ConfigManager.h"
#include "framework/widgets/WidgetServices.h"
#include "model/config/CurrencyConfigs.h"
#include "model/config/Resolvers.h"
#include "model/wallet/IWallet.h"
#include "platform/binding/Value.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/Signal.h"

namespace precinct::model {

// A price record as an object value for a binding (a price button's "Cost"). An object handle answers
// only for the class it was made with, so a record of a class the describer does not know (a subclass
// of a price kind) is recognised only when handed over through a base: use this.
inline platform::ObjectHandle CostHandle(const CostConfig& cost) {
    return platform::ObjectHandle::Unowned(static_cast<const EntityWithId&>(cost));
}

// Recognises handles made as a configuration entity, a CostConfig or one of the four price kinds; the
// record's own class decides its kind, a subclass counting as the kind it derives from.
class CostRecordDescriber final : public framework::ICostDescriber {
public:
    std::optional<framework::CostDescription> Describe(const platform::ObjectHandle& cost) const override;
};

// The wallet's balances. Listeners hear the wallet's changes through one handler of its own; a listener
// ended during a change is not called for the rest of it, and a failing listener is logged without
// keeping the others from hearing the change. Subscriptions may outlive this object.
class WalletCurrencyBalances final : public framework::ICurrencyBalances {
public:
    WalletCurrencyBalances(IWallet& wallet, platform::ILog& log);
    ~WalletCurrencyBalances() override;
    WalletCurrencyBalances(const WalletCurrencyBalances&) = delete;
    WalletCurrencyBalances& operator=(const WalletCurrencyBalances&) = delete;

    framework::CurrencyAmount GetCurrencyAmount(std::string_view currencyId) const override;
    [[nodiscard]] platform::Subscription SubscribeCurrencyChanged(
        std::function<void(const std::string& currencyId)> listener) override;

private:
    IWallet& _wallet;
    platform::ILog& _log;
    platform::Signal<const std::string&> _changed;
    platform::Subscription _walletWatch;  // ends first: no relay into a signal that is gone
};

// The currency records of the configuration, read on every call.
class ConfigCurrencyCatalog final : public framework::ICurrencyCatalog {
public:
    explicit ConfigCurrencyCatalog(const framework::IConfigManager& config) : _config(config) {}
    std::optional<std::string> FindIconPath(std::string_view currencyId) const override;

private:
    const framework::IConfigManager& _config;
};

// The feature switches through the feature resolver. Widgets ask every frame: a switch that the
// configuration lacks is reported by the store the first time it is asked for, and read as off without
// a further report until it appears (after a reload) and goes again.
class ConfigFeatureFlags final : public framework::IFeatureFlags {
public:
    ConfigFeatureFlags(const IFeatureConfigResolver& features, const framework::IConfigManager& config)
        : _features(features), _config(config) {}
    bool IsEnabled(std::string_view featureId) const override;

private:
    const IFeatureConfigResolver& _features;
    const framework::IConfigManager& _config;
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

// Binds the four adapters above, each a single instance, to framework::ICostDescriber,
// framework::ICurrencyBalances, framework::ICurrencyCatalog and framework::IFeatureFlags. The container
// must bind IWallet, framework::IConfigManager and IFeatureConfigResolver.
void BindWidgetServices(platform::Container& container);

}  // namespace precinct::model
