/*
 * Starts and reads the refresh and advertisement timers, which live in the timer service under
 * names built from the provider's current configuration. The names are worked out afresh on each
 * call, so once the provider moves to another configuration the getters look for that one's timers
 * and no longer see the old ones. A caller that changes the configuration must therefore do so
 * before starting the timers.
 */
#include "model/labor/LaborExchangeUpdateService.h"

#include <chrono>

#include "model/ModelErrors.h"
#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "model/config/LaborConfigs.h"
#include "model/config/ModelExtension.h"

namespace precinct::model {

namespace {
std::string AdsTimerId(const LaborExchangeConfig& config) {
    return std::string(Constants::LaborAdsTimerPrefix) + config.Id;
}
}  // namespace

// Asks HasTimer first, so that a timer that was never set reads as zero instead of reaching
// GetTimer.
platform::TimeSpan LaborExchangeUpdateService::Remaining(const std::string& id) const {
    return _timerService.HasTimer(id) ? _timerService.GetTimer(id) : platform::TimeSpan::zero();
}

platform::TimeSpan LaborExchangeUpdateService::GetLaborExchangeUpdateTimer() const {
    const LaborExchangeConfig* config = _provider.Config();
    return config && !config->Id.empty() ? Remaining(config->Id) : platform::TimeSpan::zero();
}

platform::TimeSpan LaborExchangeUpdateService::GetAdsUpdateTimer() const {
    const LaborExchangeConfig* config = _provider.Config();
    return config ? Remaining(AdsTimerId(*config)) : platform::TimeSpan::zero();
}

void LaborExchangeUpdateService::StartNewLaborExchangeTimer() {
    const float delay = GetUpdateTimeValue();
    const LaborExchangeConfig* config = _provider.Config();
    if (!config || config->Id.empty()) throw InvalidOperationError("Timer has no id");
    _timerService.SetTimer(config->Id, SecondsToTimeSpan(delay, "The labour exchange refresh"));
}

void LaborExchangeUpdateService::StartNewAdsTimer() {
    const LaborExchangeConfig* config = _provider.Config();
    if (!config || config->Id.empty()) throw InvalidOperationError("Timer has no id");
    _timerService.SetTimer(AdsTimerId(*config), std::chrono::seconds(config->AdsUpdateTimer));
}

float LaborExchangeUpdateService::GetUpdateTimeValue() const {
    const std::int64_t refreshAt = DesignValues::ServerLaborExchangeUpdateTime(_configManager);
    const platform::UtcTime now = _time.Now();
    const auto sinceMidnight =
        std::chrono::floor<std::chrono::seconds>(now - std::chrono::floor<std::chrono::days>(now));
    // With a refresh at 72000 and the time at 75600, the delay is -3600; -delay / 86400 is 0, so
    // one day is added and 82800 seconds remain. At exactly 72000 the delay of 0 becomes 86400.
    std::int64_t delay = refreshAt - sinceMidnight.count();
    // A refresh due now (or earlier today) waits for the next day's, so that it never fires twice in a row.
    if (delay <= 0) delay += ((-delay) / SecondsInDay + 1) * SecondsInDay;
    // A float holds whole numbers up to 16777216 exactly, so a delay of up to a day loses no
    // seconds.
    return static_cast<float>(delay);
}

}  // namespace precinct::model
