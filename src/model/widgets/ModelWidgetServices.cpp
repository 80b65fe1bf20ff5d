/*
 * Serves the widget interfaces from the configuration, the wallet and the feature resolver.
 * Prices, balances, icons and switches are looked up on each call rather than cached; the state
 * kept here is the relay's subscriptions and the set of switches already reported missing.
 * BindWidgetServices ties the adapters to their interfaces and lets the factories take the
 * services from the container.
 */
#include "model/widgets/ModelWidgetServices.h"

#include <exception>
#include <memory>

namespace precinct::model {

namespace {

// The entity behind a handle made as any of these classes.
template <class... Known>
const EntityWithId* AsEntity(const platform::ObjectHandle& handle) {
    // The fold tries the classes in the order given and keeps the first hit, so once one answers
    // the handle is not asked again. No hit leaves null.
    const EntityWithId* entity = nullptr;
    ((entity = entity ? entity : handle.Get<const Known>()), ...);
    return entity;
}

using platform::Get;

}  // namespace

std::optional<framework::CostDescription> CostRecordDescriber::Describe(const platform::ObjectHandle& cost) const {
    using framework::CostKind;
    // A new price kind needs an entry in this list as well as a cast below, or handles made with
    // its own class end as nullopt.
    const EntityWithId* entity =
        AsEntity<EntityWithId, CostConfig, CurrencyCostConfig, AdsCostConfig, IapCostConfig, EmptyCostConfig>(cost);
    if (!entity) return std::nullopt;
    if (dynamic_cast<const AdsCostConfig*>(entity)) return framework::CostDescription{CostKind::Ads, {}, 0};
    if (const auto* currency = dynamic_cast<const CurrencyCostConfig*>(entity))
        return framework::CostDescription{CostKind::Currency, currency->CurrencyId, currency->Amount};
    if (dynamic_cast<const EmptyCostConfig*>(entity)) return framework::CostDescription{CostKind::Empty, {}, 0};
    if (dynamic_cast<const IapCostConfig*>(entity)) return framework::CostDescription{CostKind::Iap, {}, 0};
    // A plain CostConfig or some other entity gets the same answer as a handle that was not
    // recognised.
    return std::nullopt;
}

WalletCurrencyBalances::WalletCurrencyBalances(IWallet& wallet, platform::ILog& log) : _wallet(wallet), _log(log) {
    _walletWatch = _wallet.OnCurrencyChanged().Subscribe([this](const std::string& currencyId) {
        _changed.RaiseIsolated([this](std::exception_ptr error) { _log.Exception(error); }, currencyId);
    });
}

WalletCurrencyBalances::~WalletCurrencyBalances() = default;

framework::CurrencyAmount WalletCurrencyBalances::GetCurrencyAmount(std::string_view currencyId) const {
    return _wallet.GetCurrencyAmount(std::string(currencyId));
}

platform::Subscription WalletCurrencyBalances::SubscribeCurrencyChanged(
    std::function<void(const std::string& currencyId)> listener) {
    return _changed.Subscribe(std::move(listener));
}

std::optional<std::string> ConfigCurrencyCatalog::FindIconPath(std::string_view currencyId) const {
    // The first record with the id wins. An unknown currency gives nullopt.
    for (const CurrencyConfig* currency : _config.Get<CurrencyConfig>())
        if (currency->Id == currencyId) return currency->IconPath;
    return std::nullopt;
}

bool ConfigFeatureFlags::IsEnabled(std::string_view featureId) const {
    // For a switch that stays missing, the first call adds it to the set and goes on to the
    // resolver, and the second finds it there and returns false at once. The set is changed inside
    // a const method, so asking has a side effect.
    if (!_config.GetAll().Contains(featureId)) {
        // The resolver's lookup reports the missing switch; once is enough.
        if (!_reportedMissing.emplace(featureId).second) return false;
    } else if (auto it = _reportedMissing.find(featureId); it != _reportedMissing.end()) {
        _reportedMissing.erase(it);
    }
    return _features.IsEnabled(featureId);
}

void BindWidgetServices(platform::Container& container) {
    container.Bind<CostRecordDescriber>().As<framework::ICostDescriber>();
    container.Bind<WalletCurrencyBalances>().As<framework::ICurrencyBalances>().FromFactory(
        [](platform::Container& c) { return std::make_shared<WalletCurrencyBalances>(Get<IWallet>(c), c.Log()); });
    container.Bind<ConfigCurrencyCatalog>().As<framework::ICurrencyCatalog>().FromFactory([](platform::Container& c) {
        return std::make_shared<ConfigCurrencyCatalog>(Get<framework::IConfigManager>(c));
    });
    container.Bind<ConfigFeatureFlags>().As<framework::IFeatureFlags>().FromFactory([](platform::Container& c) {
        return std::make_shared<ConfigFeatureFlags>(Get<IFeatureConfigResolver>(c), Get<framework::IConfigManager>(c));
    });
}

}  // namespace precinct::model
