#include "model/reward/GrantPatrolReward.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "framework/save/Errors.h"
#include "model/ModelErrors.h"
#include "model/analytics/AnalyticExtensions.h"
#include "model/config/Constants.h"
#include "model/patrol/MatchAnalytics.h"
#include "platform/log/Check.h"

namespace precinct::model {

namespace {

constexpr std::int64_t IntMax = std::numeric_limits<std::int32_t>::max();

// What the day does to one of the player's officers, worked out before anything changes.
struct OfficerChange {
    std::string Id;
    std::int32_t Energy = 0;
    std::int64_t Experience = 0;
};

class OfficerChanges {
public:
    explicit OfficerChanges(const ICopsProvider& cops) : _cops(cops) {}

    // The change of the player's officer of that id, or null when the player has none.
    OfficerChange* For(const std::string& id) {
        for (auto& change : _changes)
            if (change.Id == id) return &change;
        const CopData* officer = _cops.GetOfficer(id);
        if (!officer) return nullptr;
        _changes.push_back({id, officer->EnergyData.Energy, officer->Experience});
        return &_changes.back();
    }

private:
    const ICopsProvider& _cops;
    std::deque<OfficerChange> _changes;  // a deque keeps the pointers handed out valid
};

// One record's changes, applied in the record's turn.
struct RecordStep {
    // Each officer's energy after this record (repeated ids included, in order).
    std::vector<std::pair<std::string, std::int32_t>> Energy;
    std::int32_t Amount = 0;  // 0 credits nothing
    std::int32_t Exp = 0;     // 0 adds no experience
    std::vector<std::string> ExpOfficers;
};

// Falls by the cost, stops at 0 and never rises: a negative cost, or an officer already at 0 or below,
// keeps the energy.
std::int32_t SpendEnergy(std::int32_t energy, std::int32_t cost) {
    if (energy <= 0) return energy;
    const std::int64_t left = static_cast<std::int64_t>(energy) - cost;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, energy));
}

bool IsRewarded(const CallResult& record) {
    return record.State == CallState::Completed || (record.Config().IsFake && record.State != CallState::Fake);
}

}  // namespace

std::optional<std::int32_t> CallReward(const CallResult& record, const PatrolPoolConfig& pool,
                                       const IRewardBonusEvaluator& bonus) {
    if (!IsRewarded(record)) return std::nullopt;
    return bonus.ApplyBonus(pool.GetReward(record.Config().Difficulty));
}

std::int64_t DayReward(const MatchResult& result, const IRewardBonusEvaluator& bonus) {
    std::int64_t total = 0;
    for (const auto& record : result.FinishedMissions)
        if (record)
            if (const auto amount = CallReward(*record, result.Pool(), bonus)) total += *amount;
    return total;
}

void to_json(nlohmann::ordered_json& json, const GrantPatrolRewardCommand& command) {
    json = nlohmann::ordered_json::object();
    json["DayNumber"] = command.DayNumber;
    json["PatrolConfig"] = command.PatrolConfig ? nlohmann::ordered_json(command.PatrolConfig->Id) : nullptr;
    json["Calls"] = command.Result ? command.Result->TotalCallsCount() : 0;
    json["Cops"] = command.Cops.size();
}

void GrantPatrolRewardHandler::Process(GrantPatrolRewardCommand& command, framework::CommandContext&) {
    if (!command.Result) throw framework::ArgumentNullError("Result");
    if (!command.PatrolConfig) throw framework::ArgumentNullError("PatrolConfig");
    PlayerGlobalParameters* profile = _globalParameters.Data();
    // A patrol day is only played after the start-up loaded or created the player.
    PRECINCT_CHECK(profile, "The player profile has not been created or loaded");
    const MatchResult& result = *command.Result;
    const PatrolPoolConfig& rewardPool = result.Pool();

    // Check everything first: every record and officer, what the providers would refuse, the pool and
    // the day count. Each record's changes are kept to be applied in its turn.
    OfficerChanges officers(_copsProvider);
    std::vector<RecordStep> steps;
    std::int64_t total = 0;
    for (const auto& record : result.FinishedMissions) {
        if (!record) continue;
        RecordStep& step = steps.emplace_back();
        for (const auto& cop : record->PatrolCops) {
            if (!cop) continue;
            OfficerChange* change = officers.For(cop->Id);
            if (!change) {
                _log.Warning("Can not find officer " + cop->Id + " to remove energy");
                continue;
            }
            change->Energy = SpendEnergy(change->Energy, record->Config().EnergyConsume);
            step.Energy.emplace_back(cop->Id, change->Energy);
        }
        const auto amount = CallReward(*record, rewardPool, _bonusEvaluator);
        if (!amount) continue;

        const std::string& difficulty = record->Config().Difficulty;
        step.Amount = *amount;
        if (step.Amount < 0)
            throw ModelError("Pool " + rewardPool.Id + " pays the negative reward " + std::to_string(step.Amount) +
                             " for " + difficulty);
        total += step.Amount;

        step.Exp = rewardPool.GetExp(difficulty);
        if (step.Exp == 0) continue;
        for (const auto& cop : record->PatrolCops) {
            if (!cop) continue;
            OfficerChange* change = officers.For(cop->Id);
            if (!change) throw ModelError("Officer with id:" + cop->Id + " does not exist");
            if (step.Exp < 0) throw ArgumentError("You trying to add negative experience amount");
            change->Experience += step.Exp;
            if (change->Experience > IntMax) throw ModelError("Officer " + cop->Id + " cannot take more experience");
            step.ExpOfficers.push_back(cop->Id);
        }
    }
    const PatrolPoolConfig* nextPool = nullptr;
    if (_resolver.IsReadyToSwitch(total, command.PatrolConfig)) {
        nextPool = _resolver.GetNextPatrolPoolConfig(command.PatrolConfig);
        if (!nextPool) nextPool = command.PatrolConfig;  // a next pool that is not configured keeps this one
    }
    if (profile->FinishedDays >= IntMax) throw ModelError("The finished days cannot grow any further");
    const std::vector<PatrolCopData> reportedCops = CopyCops(command.Cops);
    const DayTotals totals = MakeDayTotals(result);

    // Then apply, record by record: energy (written without an event), the record's credit, then the
    // experience of each of its officers. The wallet is the one collaborator the checks cannot vouch
    // for, so the day's first credit goes before anything else: the energy writes it overtakes raise
    // nothing, and when it fails nothing has changed. A wallet that took one credit of more than 0
    // takes the others.
    const auto firstCredit =
        std::find_if(steps.begin(), steps.end(), [](const RecordStep& step) { return step.Amount != 0; });
    if (firstCredit != steps.end()) {
        try {
            _wallet.AddCurrency(std::string(Constants::SoftCurrencyId), firstCredit->Amount);
        } catch (...) {
            _log.Warning("[Reward]: the day's reward failed while being applied; every change is undone");
            throw;
        }
    }
    // Each officer exists and each value is one the provider takes, as checked above.
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        for (const auto& [id, energy] : step->Energy) _copsProvider.WriteOfficerEnergyQuietly(id, energy);
        if (step->Amount != 0 && step != firstCredit)
            _wallet.AddCurrency(std::string(Constants::SoftCurrencyId), step->Amount);
        for (const auto& id : step->ExpOfficers) _copsProvider.AddOfficerExperience(id, step->Exp);
    }

    AnalyticExtensions::TrackCurrency(_analytics, Constants::SoftCurrencyId, SpendCurrencyCategory::patrol_reward,
                                      "day" + std::to_string(command.DayNumber), "patrol", total);
    if (nextPool) profile->PatrolPoolId = nextPool->Id;
    AnalyticExtensions::TrackDayEnd(_analytics, reportedCops, command.DayNumber, totals);
    profile->FinishedDays += 1;
}

}  // namespace precinct::model
