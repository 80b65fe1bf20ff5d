/*
 * Assembles what a patrol day works with and adds up what it produced. The constructor refuses
 * null officers and then resolves the pool's ids to configuration pointers, so the index lookups
 * can dereference their entries without further checks. Id lookups scan the lists and return -1
 * for no match, which the index getters turn into std::out_of_range. Configurations are held by
 * address, so they must outlive the day. The totals are not cached: each request walks
 * FinishedMissions again.
 */
#include "model/patrol/MatchParameters.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace precinct::model {

std::string_view ToString(CallState state) {
    switch (state) {
        case CallState::Active:
            return "Active";
        case CallState::Ignored:
            return "Ignored";
        case CallState::Completed:
            return "Completed";
        case CallState::Failed:
            return "Failed";
        case CallState::Fake:
            return "Fake";
    }
    // Reached for a number outside the enumeration, for example one cast from an integer.
    return "Unknown";
}

// Rounds towards minus infinity, unlike a plain cast: -2.5 gives -3, not -2. NaN and values out of
// range are sorted out before the cast, because converting them is undefined behaviour.
std::int64_t FloorToInt64(double value) {
    if (std::isnan(value)) return 0;
    const double floored = std::floor(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double Limit = 9223372036854775808.0;
    if (floored >= Limit) return std::numeric_limits<std::int64_t>::max();
    // The lower test is strict because -2^63 itself fits, while +2^63 does not.
    if (floored < -Limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(floored);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

MatchParameters::MatchParameters(const PatrolPoolConfig& config, PatrolCopList patrolCops, std::int32_t dayNumber,
                                 const framework::IConfigManager& configManager, float rewardMultiplier,
                                 platform::ILog& log)
    : _dayNumber(dayNumber), _config(&config), _cops(std::move(patrolCops)), _rewardMultiplier(rewardMultiplier) {
    // GetCop and GetCopIndex dereference the copies unchecked and rely on this test.
    for (const auto& cop : _cops)
        if (!cop) throw std::invalid_argument("MatchParameters: an officer copy is null");
    BuildCalls(configManager, log);
    BuildDefinedWeathers(configManager, log);
}

void MatchParameters::BuildCalls(const framework::IConfigManager& configManager, platform::ILog& log) {
    log.Info("Filling calls with defined values");
    // Skipping an unknown id moves the later calls up: if the second of three is missing, the
    // third gets index 1. Positions in NewCallsList are therefore not call indices.
    for (const auto& id : _config->NewCallsList) {
        if (const auto* call = configManager.Get<CallConfig>(id))
            _calls.push_back(call);
        else
            log.Warning("Pool " + _config->Id + " names the call " + id +
                        ", which is not configured; the day goes without it");
    }
    log.Info("Filled " + std::to_string(_calls.size()) + " calls");
}

void MatchParameters::BuildDefinedWeathers(const framework::IConfigManager& configManager, platform::ILog& log) {
    log.Info("Filling weathers with defined values");
    // The value of each pair becomes the weather's time to appear. The entries keep the order of
    // the pool and are not sorted by that time.
    for (const auto& pair : _config->WeatherList) {
        if (const auto* weather = configManager.Get<WeatherConfig>(pair.Key))
            _weathers.emplace_back(*weather, pair.Value, 0);
        else
            log.Warning("Pool " + _config->Id + " names the weather " + pair.Key +
                        ", which is not configured; the day goes without it");
    }
    log.Info("Filled " + std::to_string(_weathers.size()) + " weathers");
}

// The method is const but hands out a mutable copy, which is shared with the call records, so a
// change made through it shows there too.
PatrolCopData& MatchParameters::GetCop(int copIndex) const {
    if (copIndex < 0 || static_cast<std::size_t>(copIndex) >= _cops.size())
        throw std::out_of_range("copIndex " + std::to_string(copIndex) + " is outside the day's " +
                                std::to_string(_cops.size()) + " officers");
    return *_cops[static_cast<std::size_t>(copIndex)];
}

int MatchParameters::GetCopIndex(std::string_view copId) const {
    for (std::size_t i = 0; i < _cops.size(); ++i)
        if (_cops[i]->Id == copId) return static_cast<int>(i);
    return -1;
}

const CallConfig& MatchParameters::GetCallConfig(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _calls.size())
        throw std::out_of_range("index " + std::to_string(index) + " is outside the day's " +
                                std::to_string(_calls.size()) + " calls");
    return *_calls[static_cast<std::size_t>(index)];
}

int MatchParameters::GetCallIndex(std::string_view callId) const {
    for (std::size_t i = 0; i < _calls.size(); ++i)
        if (_calls[i]->Id == callId) return static_cast<int>(i);
    return -1;
}

const WeatherConfig& MatchParameters::GetWeatherConfig(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _weathers.size())
        throw std::out_of_range("index " + std::to_string(index) + " is outside the day's " +
                                std::to_string(_weathers.size()) + " weathers");
    return *_weathers[static_cast<std::size_t>(index)].Weather;
}

// Active records are part of TotalCallsCount but of none of the four public state counts, so those
// can add up to less than the total during a day.
int MatchResult::Count(CallState state) const {
    int count = 0;
    for (const auto& record : FinishedMissions)
        if (record && record->State == state) ++count;
    return count;
}

std::int64_t MatchResult::TotalReward() const {
    std::int64_t total = 0;
    for (const auto& record : FinishedMissions) {
        if (!record) continue;
        // Ignoring a false alarm pays like completing a call, while sending officers to one (state
        // Fake) pays nothing.
        const bool counts =
            record->State == CallState::Completed || (record->State == CallState::Ignored && record->Config().IsFake);
        if (!counts) continue;
        // Each call is rounded down before it is added: with a multiplier of 1.5 and a reward of
        // 25, two calls give 37 + 37 = 74, not 75.
        const float product = _rewardMultiplier * static_cast<float>(_pool->GetReward(record->Config().Difficulty));
        total = SaturatingAdd(total, FloorToInt64(product));
    }
    return total;
}

// The reward multiplier plays no part here. A completed call worth 100 experience with 3 officers
// adds 300.
std::int64_t MatchResult::TotalExperience() const {
    std::int64_t total = 0;
    for (const auto& record : FinishedMissions) {
        if (!record || record->State != CallState::Completed) continue;
        // At most 2^31 times the number of officers: no overflow short of 2^32 officers on one call.
        total = SaturatingAdd(total, static_cast<std::int64_t>(_pool->GetExp(record->Config().Difficulty)) *
                                         static_cast<std::int64_t>(record->PatrolCops.size()));
    }
    return total;
}

// Compares addresses, so an equal copy of the configuration finds nothing. The record stays owned
// by FinishedMissions; the caller gets a plain pointer to it.
CallResult* MatchResult::GetCallResult(const CallConfig& callConfig) const {
    for (const auto& record : FinishedMissions)
        if (record && &record->Config() == &callConfig) return record.get();
    return nullptr;
}

}  // namespace precinct::model
