// The common widgets' services for the whole application. Widget types are registered once, but the
// model behind them belongs to one run and is rebuilt by a reload: this object forwards to the run it
// is attached to, and answers "nothing" between runs (no price, no balance, no icon, switches off,
// no update queue), so a widget made or destroyed then touches no service of a finished run.
#pragma once

#include "framework/update/UpdateService.h"
#include "framework/widgets/CommonWidgets.h"
#include "platform/di/Container.h"

namespace precinct::startup {

class RunWidgetServices final : public framework::ICostDescriber,
                                public framework::ICurrencyBalances,
                                public framework::ICurrencyCatalog,
                                public framework::IFeatureFlags,
                                public framework::IUpdateService {
public:
    // The run's services, taken once: they stay reachable while its container is torn down.
    void Attach(platform::Container& run) {
        _costs = run.Resolve<framework::ICostDescriber>().get();
        _balances = run.Resolve<framework::ICurrencyBalances>().get();
        _currencies = run.Resolve<framework::ICurrencyCatalog>().get();
        _features = run.Resolve<framework::IFeatureFlags>().get();
        _updates = run.Resolve<framework::GeneralUpdateService>().get();
    }
    void Detach() { *this = RunWidgetServices(); }

    framework::WidgetServices Services() { return {*this, *this, *this, *this, *this}; }

    std::optional<framework::CostDescription> Describe(const platform::ObjectHandle& cost) const override {
        return _costs ? _costs->Describe(cost) : std::nullopt;
    }
    framework::CurrencyAmount GetCurrencyAmount(std::string_view currencyId) const override {
        return _balances ? _balances->GetCurrencyAmount(currencyId) : framework::CurrencyAmount(0);
    }
    [[nodiscard]] platform::Subscription SubscribeCurrencyChanged(
        std::function<void(const std::string& currencyId)> listener) override {
        return _balances ? _balances->SubscribeCurrencyChanged(std::move(listener)) : platform::Subscription();
    }
    std::optional<std::string> FindIconPath(std::string_view currencyId) const override {
        return _currencies ? _currencies->FindIconPath(currencyId) : std::nullopt;
    }
    bool IsEnabled(std::string_view featureId) const override { return _features && _features->IsEnabled(featureId); }
    void AddToUpdateQueue(framework::IUpdatable& up) override {
        if (_updates) _updates->AddToUpdateQueue(up);
    }
    void RemoveFromUpdateQueue(framework::IUpdatable& up) override {
        if (_updates) _updates->RemoveFromUpdateQueue(up);
    }
    void Update(float delta) override {
        if (_updates) _updates->Update(delta);
    }

private:
    framework::ICostDescriber* _costs = nullptr;
    framework::ICurrencyBalances* _balances = nullptr;
    framework::ICurrencyCatalog* _currencies = nullptr;
    framework::IFeatureFlags* _features = nullptr;
    framework::GeneralUpdateService* _updates = nullptr;
};

}  // namespace precinct::startup
