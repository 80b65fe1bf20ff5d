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
    // Attached before the run starts: the windows made while it starts wake their widgets then, and a
    // counter that subscribed to nothing would never follow the wallet. The run's services are taken
    // once, at the first use or at Take, and stay reachable while its container is torn down.
    void Attach(platform::Container& run) {
        Detach();
        _run = &run;
    }
    void Take() const {
        if (!_run || _costs) return;
        _costs = _run->Resolve<framework::ICostDescriber>().get();
        _balances = _run->Resolve<framework::ICurrencyBalances>().get();
        _currencies = _run->Resolve<framework::ICurrencyCatalog>().get();
        _features = _run->Resolve<framework::IFeatureFlags>().get();
        _updates = _run->Resolve<framework::GeneralUpdateService>().get();
    }
    void Detach() { *this = RunWidgetServices(); }

    framework::WidgetServices Services() { return {*this, *this, *this, *this, *this}; }

    std::optional<framework::CostDescription> Describe(const platform::ObjectHandle& cost) const override {
        Take();
        return _costs ? _costs->Describe(cost) : std::nullopt;
    }
    framework::CurrencyAmount GetCurrencyAmount(std::string_view currencyId) const override {
        Take();
        return _balances ? _balances->GetCurrencyAmount(currencyId) : framework::CurrencyAmount(0);
    }
    [[nodiscard]] platform::Subscription SubscribeCurrencyChanged(
        std::function<void(const std::string& currencyId)> listener) override {
        Take();
        return _balances ? _balances->SubscribeCurrencyChanged(std::move(listener)) : platform::Subscription();
    }
    std::optional<std::string> FindIconPath(std::string_view currencyId) const override {
        Take();
        return _currencies ? _currencies->FindIconPath(currencyId) : std::nullopt;
    }
    bool IsEnabled(std::string_view featureId) const override {
        Take();
        return _features && _features->IsEnabled(featureId);
    }
    void AddToUpdateQueue(framework::IUpdatable& up) override {
        Take();
        if (_updates) _updates->AddToUpdateQueue(up);
    }
    void RemoveFromUpdateQueue(framework::IUpdatable& up) override {
        Take();
        if (_updates) _updates->RemoveFromUpdateQueue(up);
    }
    void Update(float delta) override {
        Take();
        if (_updates) _updates->Update(delta);
    }

private:
    platform::Container* _run = nullptr;
    mutable framework::ICostDescriber* _costs = nullptr;
    mutable framework::ICurrencyBalances* _balances = nullptr;
    mutable framework::ICurrencyCatalog* _currencies = nullptr;
    mutable framework::IFeatureFlags* _features = nullptr;
    mutable framework::GeneralUpdateService* _updates = nullptr;
};

}  // namespace precinct::startup
