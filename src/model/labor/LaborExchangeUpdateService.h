// The labour exchange's timers: the daily refresh at a fixed time of day (UTC), named by the current
// configuration's id, and the advertisement cool-down, "ads_labor_update_" and that id.
#pragma once

#include "framework/config/ConfigManager.h"
#include "framework/update/GTime.h"
#include "framework/update/TimerService.h"
#include "model/labor/LaborExchangeProvider.h"
#include "platform/time/Clock.h"

namespace precinct::model {

class ILaborExchangeUpdateService {
public:
    virtual ~ILaborExchangeUpdateService() = default;
    // The daily timer's remaining time; zero without it.
    virtual platform::TimeSpan GetLaborExchangeUpdateTimer() const = 0;
    // The advertisement timer's remaining time; zero without it.
    virtual platform::TimeSpan GetAdsUpdateTimer() const = 0;
    // (Re)sets the daily timer; an InvalidOperationError "Timer has no id" without a configuration.
    virtual void StartNewLaborExchangeTimer() = 0;
    // (Re)sets the advertisement timer for the configuration's cool-down; "Timer has no id" without one.
    virtual void StartNewAdsTimer() = 0;
    // Seconds until the next daily refresh: always more than 0 and at most a day, so that a refresh
    // at the refresh time itself waits for the next day's.
    virtual float GetUpdateTimeValue() const = 0;
};

class LaborExchangeUpdateService final : public ILaborExchangeUpdateService {
public:
    static constexpr int DefaultUpdateTime = 72000;
    static constexpr int SecondsInDay = 86400;

    LaborExchangeUpdateService(framework::ITimerService& timerService,
                               const ILaborExchangeProvider& laborExchangeProvider,
                               const framework::IConfigManager& configManager, const framework::GTime& time)
        : _timerService(timerService), _provider(laborExchangeProvider), _configManager(configManager), _time(time) {}

    platform::TimeSpan GetLaborExchangeUpdateTimer() const override;
    platform::TimeSpan GetAdsUpdateTimer() const override;
    void StartNewLaborExchangeTimer() override;
    void StartNewAdsTimer() override;
    float GetUpdateTimeValue() const override;

private:
    platform::TimeSpan Remaining(const std::string& id) const;

    framework::ITimerService& _timerService;
    const ILaborExchangeProvider& _provider;
    const framework::IConfigManager& _configManager;
    const framework::GTime& _time;
};

}  // namespace precinct::model
