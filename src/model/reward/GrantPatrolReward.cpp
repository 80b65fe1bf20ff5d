#include "model/reward/GrantPatrolReward.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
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
    std::int32_t OldEnergy = 0;
    std::int32_t Energy = 0;
    std::int32_t OldExperience = 0;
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
        _changes.push_back(
            {id, officer->EnergyData.Energy, officer->EnergyData.Energy, officer->Experience, officer->Experience});
        return &_changes.back();
    }
    std::vector<OfficerChange>& All() { return _changes; }

private:
    const ICopsProvider& _cops;
    std::vector<OfficerChange> _changes;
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

    // Check everything first: every record and officer, what the providers would refuse, the wallet's
    // credit, the pool and the day count.
    OfficerChanges officers(_copsProvider);
    std::int64_t total = 0;
    CurrencyAmount currency = 0;
    for (const auto& record : result.FinishedMissions) {
        if (!record) continue;
        for (const auto& cop : record->PatrolCops) {
            if (!cop) continue;
            OfficerChange* change = officers.For(cop->Id);
            if (!change) {
                _log.Warning("Can not find officer " + cop->Id + " to remove energy");
                continue;
            }
            change->Energy = SpendEnergy(change->Energy, record->Config().EnergyConsume);
        }
        if (!IsRewarded(*record)) continue;

        const std::string& difficulty = record->Config().Difficulty;
        const std::int32_t amount = _bonusEvaluator.ApplyBonus(rewardPool.GetReward(difficulty));
        if (amount < 0)
            throw ModelError("Pool " + rewardPool.Id + " pays the negative reward " + std::to_string(amount) + " for " +
                             difficulty);
        total += amount;
        currency += amount;

        const std::int32_t exp = rewardPool.GetExp(difficulty);
        if (exp == 0) continue;
        for (const auto& cop : record->PatrolCops) {
            if (!cop) continue;
            OfficerChange* change = officers.For(cop->Id);
            if (!change) throw ModelError("Officer with id:" + cop->Id + " does not exist");
            if (exp < 0) throw ArgumentError("You trying to add negative experience amount");
            change->Experience += exp;
            if (change->Experience > IntMax) throw ModelError("Officer " + cop->Id + " cannot take more experience");
        }
    }
    // The provider takes each officer's gain as one int: a gain beyond it (only from a saved negative
    // experience) would come out negative, which it refuses.
    for (const auto& change : officers.All())
        if (change.Experience - change.OldExperience > IntMax)
            throw ArgumentError("You trying to add negative experience amount");
    const PatrolPoolConfig* nextPool = nullptr;
    if (_resolver.IsReadyToSwitch(total, command.PatrolConfig)) {
        nextPool = _resolver.GetNextPatrolPoolConfig(command.PatrolConfig);
        if (!nextPool) nextPool = command.PatrolConfig;  // a next pool that is not configured keeps this one
    }
    if (profile->FinishedDays >= IntMax) throw ModelError("The finished days cannot grow any further");
    const std::vector<PatrolCopData> reportedCops = CopyCops(command.Cops);
    const DayTotals totals = MakeDayTotals(result);

    // Then apply. The wallet goes first: it is the one step the checks cannot vouch for (an amount of 0
    // or more is always credited by the player's wallet), and when it fails nothing else has changed.
    try {
        if (currency != 0) _wallet.AddCurrency(std::string(Constants::SoftCurrencyId), currency);
    } catch (...) {
        _log.Warning("[Reward]: the day's reward failed while being applied; every change is undone");
        throw;
    }
    // Each officer exists and each value is one the provider takes, as checked above.
    for (const auto& change : officers.All())
        if (change.Energy != change.OldEnergy) _copsProvider.SetOfficerEnergy(change.Id, change.Energy);
    for (const auto& change : officers.All())
        if (change.Experience != change.OldExperience)
            _copsProvider.AddOfficerExperience(change.Id,
                                               static_cast<std::int32_t>(change.Experience - change.OldExperience));
    if (nextPool) profile->PatrolPoolId = nextPool->Id;

    AnalyticExtensions::TrackCurrency(_analytics, Constants::SoftCurrencyId, SpendCurrencyCategory::patrol_reward,
                                      "day" + std::to_string(command.DayNumber), "patrol", total);
    AnalyticExtensions::TrackDayEnd(_analytics, reportedCops, command.DayNumber, totals);
    profile->FinishedDays += 1;
}

}  // namespace precinct::model
