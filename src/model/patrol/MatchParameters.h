// What a patrol day receives (MatchParameters: the pool, the officers' day copies, the calls and
// weathers) and what it returns (MatchResult: one CallResult per call that appeared, with the totals).
// Both belong to one day and live on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "model/officers/OfficerData.h"
#include "model/patrol/PatrolConfigs.h"
#include "platform/log/Log.h"

namespace precinct::model {

// The officers' day copies. A call's record shares the copies of the officers sent to it, so the
// experience the day adds to a copy shows in both.
using PatrolCopList = std::vector<std::shared_ptr<PatrolCopData>>;

enum class CallState : std::int32_t {
    Active = 0,   // appeared, or officers on the way to a call with questions
    Ignored = 1,  // its response time ran out
    Completed = 2,
    Failed = 3,
    Fake = 4,  // officers were sent to a false alarm
};

std::string_view ToString(CallState state);

struct WeatherParametersDefine {
    WeatherParametersDefine(const WeatherConfig& weatherConfig, float timeToAppear, std::int32_t milestone)
        : Weather(&weatherConfig), TimeToAppear(timeToAppear), Milestone(milestone) {}

    const WeatherConfig* Weather;  // never null
    float TimeToAppear;            // simulated seconds after the day's start
    std::int32_t Milestone;        // 0 for the weathers of a pool
};

class MatchParameters {
public:
    // Builds the calls from the pool's NewCallsList and the weathers from its WeatherList. An id the
    // store does not hold is left out of the day with a warning, so every entry is a real entity.
    MatchParameters(const PatrolPoolConfig& config, PatrolCopList patrolCops, std::int32_t dayNumber,
                    const framework::IConfigManager& configManager, float rewardMultiplier, platform::ILog& log);

    std::int32_t DayNumber() const { return _dayNumber; }
    const PatrolPoolConfig& Config() const { return *_config; }
    const PatrolCopList& Cops() const { return _cops; }
    float RewardMultiplier() const { return _rewardMultiplier; }
    // The day's calls; a call's index here is its identity during the day.
    const std::vector<const CallConfig*>& Calls() const { return _calls; }
    const std::vector<WeatherParametersDefine>& Weathers() const { return _weathers; }
    int CallsCount() const { return static_cast<int>(_calls.size()); }

    // std::out_of_range for an index outside the list (so also for an unknown id's -1).
    PatrolCopData& GetCop(int copIndex) const;
    // The first copy of that id; -1 when none.
    int GetCopIndex(std::string_view copId) const;
    PatrolCopData& GetCop(std::string_view copId) const { return GetCop(GetCopIndex(copId)); }
    const CallConfig& GetCallConfig(int index) const;
    int GetCallIndex(std::string_view callId) const;
    const CallConfig& GetCallConfig(std::string_view callId) const { return GetCallConfig(GetCallIndex(callId)); }
    // std::out_of_range naming "index" outside the list.
    const WeatherConfig& GetWeatherConfig(int index) const;

private:
    void BuildCalls(const framework::IConfigManager& configManager, platform::ILog& log);
    void BuildDefinedWeathers(const framework::IConfigManager& configManager, platform::ILog& log);

    std::int32_t _dayNumber;
    const PatrolPoolConfig* _config;
    PatrolCopList _cops;
    float _rewardMultiplier;
    std::vector<const CallConfig*> _calls;
    std::vector<WeatherParametersDefine> _weathers;
};

class CallResult {
public:
    CallResult(const CallConfig& config, std::string id) : _config(&config), _idCall(std::move(id)) {}

    PatrolCopList PatrolCops;  // the day copies of the officers sent, empty until some are
    CallState State = CallState::Active;

    const CallConfig& Config() const { return *_config; }
    // The call's index in MatchParameters::Calls as decimal text.
    const std::string& IdCall() const { return _idCall; }

private:
    const CallConfig* _config;
    std::string _idCall;
};

class MatchResult {
public:
    MatchResult(const PatrolPoolConfig& pool, float rewardMultiplier)
        : _pool(&pool), _rewardMultiplier(rewardMultiplier) {}

    float TotalDayLength = 0;  // simulated seconds so far
    // One record per call that appeared, in that order; records keep their address for the whole day.
    std::vector<std::shared_ptr<CallResult>> FinishedMissions;

    const PatrolPoolConfig& Pool() const { return *_pool; }
    float RewardMultiplier() const { return _rewardMultiplier; }

    int TotalCallsCount() const { return static_cast<int>(FinishedMissions.size()); }
    int CompletedCallsCount() const { return Count(CallState::Completed); }
    int FailedCallsCount() const { return Count(CallState::Failed); }
    int IgnoredCallsCount() const { return Count(CallState::Ignored); }
    int FakeCallsCount() const { return Count(CallState::Fake); }
    // The reward shown for the day: floor(RewardMultiplier x pool reward) per completed call and per
    // ignored fake call. Summed in 64 bits, so no day overflows it.
    std::int64_t TotalReward() const;
    // The pool experience per officer sent, over the completed calls.
    std::int64_t TotalExperience() const;
    // The first record of that very configuration object; null when none.
    CallResult* GetCallResult(const CallConfig& callConfig) const;

private:
    int Count(CallState state) const;

    const PatrolPoolConfig* _pool;
    float _rewardMultiplier;
};

// floor(value) as a whole number, saturated to the range of 64 bits; NaN gives 0.
std::int64_t FloorToInt64(double value);
// a + b, saturated to the range of 64 bits.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);

}  // namespace precinct::model
