// The end-of-day reward: one command that writes a finished patrol day into the player's model. It
// takes the officers' energy for every call they were sent to, pays soft currency and experience per
// rewarded call, moves the player to the next pool when the day's granted reward reaches the pool's
// threshold, reports the day and counts it as finished.
//
// All or nothing without undoing anything: every figure is worked out and checked first, then applied
// record by record (energy without an event, the record's credit, its officers' experience), with the
// day's first credit ahead of everything, the one step that may still fail; a refusal or that failure
// leaves the model as it was (and the bus saves nothing).
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "framework/commands/CommandHandler.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "model/officers/CopsProvider.h"
#include "model/patrol/MatchParameters.h"
#include "model/patrol/PatrolPoolConfigResolver.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/station/RewardBonusEvaluator.h"
#include "model/wallet/IWallet.h"
#include "platform/log/Log.h"

namespace precinct::model {

struct GrantPatrolRewardCommand {
    std::int32_t DayNumber = 0;
    // The day's result; rewards and experience are read from its pool.
    std::shared_ptr<const MatchResult> Result;
    // The day's pool: its threshold and its next pool.
    const PatrolPoolConfig* PatrolConfig = nullptr;
    // The officers' day copies as they stand at the end of the day.
    PatrolCopList Cops;
};

// What one record pays: the pool's reward for its difficulty with the station's bonus, or nothing when
// the record earns none (a call completed, or a false alarm the player did not fall for). The reward
// command grants exactly this per record, and the day's result shows the sum, so the two agree.
std::optional<std::int32_t> CallReward(const CallResult& record, const PatrolPoolConfig& pool,
                                       const IRewardBonusEvaluator& bonus);
// The sum of CallReward over the day's records, with the result's own pool.
std::int64_t DayReward(const MatchResult& result, const IRewardBonusEvaluator& bonus);

// The day number, the pool and the call counts, for the bus's log lines.
void to_json(nlohmann::ordered_json& json, const GrantPatrolRewardCommand& command);

class GrantPatrolRewardHandler final : public framework::CommandHandler<GrantPatrolRewardCommand> {
public:
    GrantPatrolRewardHandler(IPlayerGlobalParameters& globalParameters, framework::IAnalyticsService& analytics,
                             IWallet& wallet, ICopsProvider& copsProvider,
                             const IPatrolPoolConfigResolver& patrolPoolConfigResolver,
                             const IRewardBonusEvaluator& bonusEvaluator, platform::ILog& log)
        : _globalParameters(globalParameters),
          _analytics(analytics),
          _wallet(wallet),
          _copsProvider(copsProvider),
          _resolver(patrolPoolConfigResolver),
          _bonusEvaluator(bonusEvaluator),
          _log(log) {}

    // Refuses, changing nothing, without a result or a pool (a missing profile is a broken invariant);
    // when an officer to be paid experience is gone ("Officer with id:<id> does not exist"); when a table
    // pays negative experience ("You trying to add negative experience amount") or a negative reward;
    // and when an officer's experience or the finished days would pass the int range.
    void Process(GrantPatrolRewardCommand& command, framework::CommandContext& context) override;

private:
    IPlayerGlobalParameters& _globalParameters;
    framework::IAnalyticsService& _analytics;
    IWallet& _wallet;
    ICopsProvider& _copsProvider;
    const IPatrolPoolConfigResolver& _resolver;
    const IRewardBonusEvaluator& _bonusEvaluator;
    platform::ILog& _log;
};

}  // namespace precinct::model
