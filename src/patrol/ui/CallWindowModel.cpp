/*
 * Turns one call into a list of officer cards and the figures around them. SetContent picks the
 * mode: an active call lists the day's whole roster and accepts picks, any other state gives a
 * report on the officers sent. A click flips a card and reworks the chance, and Send passes the
 * picked ids to the gameplay controller. Views learn of new state through Changed. SetContent does
 * not show the window, so Send refuses until SetVisible(true) has run too.
 */
#include "patrol/ui/CallWindowModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "ecs/EcsErrors.h"
#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "patrol/systems/EcsExtension.h"

namespace precinct::patrol {

using namespace ecs;

// Keeps the address of the result, not a copy, so the result must outlive its stay here. The mode
// is fixed now: a call that ends later keeps its open list until SetContent runs again.
void CallWindowModel::SetContent(model::CallResult& result) {
    _result = &result;
    _callIndex = _data.Parameters().GetCallIndex(result.Config().Id);
    IsCallFinished = result.State != model::CallState::Active;
    // A refusal left from the previous call must not show up for this one.
    _lastSend = {};
    if (IsCallFinished)
        FillReport();
    else
        FillOpenCall();
    Changed.Raise();
}

void CallWindowModel::SetVisible(bool visible) {
    _visible = visible;
    if (visible)
        _data.Pause(PauseReason::CallWindow);
    else
        _data.Resume(PauseReason::CallWindow);
    Changed.Raise();
}

OfficerCard CallWindowModel::MakeCard(const model::PatrolCopData& cop) const {
    OfficerCard card;
    card.Id = cop.Id;
    card.Experience = cop.Experience;
    card.Energy = cop.EnergyData.Energy;
    card.MaxEnergy = cop.EnergyData.MaxEnergy;
    return card;
}

void CallWindowModel::FillOpenCall() {
    const GameState& snapshot = _data.LastSimulated();
    const auto& cops = _data.Parameters().Cops();
    const bool energyFeature = _features.IsEnabled(model::Constants::EnergyFeatureId);
    std::vector<OfficerCard> cards;
    for (int i = 0; i < static_cast<int>(cops.size()); ++i) {
        const model::PatrolCopData& cop = *cops[static_cast<std::size_t>(i)];
        OfficerCard card = MakeCard(cop);
        // The roster position doubles as the officer's number in the simulation. Without an
        // entity, only low energy or the busy service can make the card busy.
        const auto entity = EcsExtension::GetOfficerEntity(snapshot, i);
        const bool inCar = entity && snapshot.Has(*entity, OfficerInCarComponent::Default);
        const auto* timer = entity ? snapshot.TryGet(*entity, TimerComponent::Default) : nullptr;
        const bool busy = inCar || timer || _busy.IsCopBusy(cop.Id);
        const float span = std::chrono::duration<float>(_busy.GetBusyTimer(cop.Id)).count();
        // Tested first, so an exhausted officer who is also in a car gets the no-energy reason.
        // The timer shows only when the busy service reports time left.
        if (energyFeature && cop.EnergyData.Energy <= 0) {
            card.LidBusyReason = model::Constants::OfficerLidBusyNoEnergyReason;
            card.IsTimerVisible = span > 0;
            card.BusyTime = span > 0 ? span : 0;
            card.IsBusy = true;
            card.IsOnRest = true;
        } else if (inCar) {
            card.BusyTime = timer ? timer->TimeLeft : 0;
            card.LidBusyReason = model::Constants::OfficerLidOnCallBusyReason;
            card.IsTimerVisible = true;
            card.IsBusy = true;
        } else if (busy) {
            card.BusyTime = span;
            card.LidBusyReason = model::Constants::OfficerLidOnCallBusyReason;
            card.IsTimerVisible = true;
            card.IsBusy = true;
        }
        card.IsAvailable = !card.IsBusy;
        cards.push_back(std::move(card));
    }
    // Free officers come first, then higher experience; equals keep roster order. Free officers
    // with 10 and 20 and a busy one with 30 are listed 20, 10, 30. ClickOfficer takes positions in
    // this sorted list.
    std::stable_sort(cards.begin(), cards.end(), [](const OfficerCard& a, const OfficerCard& b) {
        if (a.IsBusy != b.IsBusy) return !a.IsBusy;
        return a.Experience > b.Experience;
    });
    _officers = std::move(cards);
    IsSuccess = IsFailed = IsIgnored = IsFake = false;
    LidResultDesc.clear();
    TotalSoftReward = 0;
    UpdateChance();
}

void CallWindowModel::FillReport() {
    const model::CallResult& result = *_result;
    const model::CallConfig& call = result.Config();
    const auto& pool = _data.Parameters().Config();
    _officers.clear();
    for (const auto& cop : result.PatrolCops) {
        OfficerCard card = MakeCard(*cop);
        card.ExperienceDelta = result.State == model::CallState::Completed ? pool.GetExp(call.Difficulty) : 0;
        // In a report both flags come from energy alone, whether or not the energy feature is on.
        card.IsOnRest = card.IsBusy = card.Energy <= 0;
        card.IsAvailable = !card.IsBusy;
        _officers.push_back(std::move(card));
    }
    IsSuccess = result.State == model::CallState::Completed;
    IsFailed = result.State == model::CallState::Failed;
    IsFake = call.IsFake;
    IsIgnored = result.State == model::CallState::Ignored;
    // A fake call reads "LidFake" whatever its state.
    LidResultDesc = "Lid" + std::string(call.IsFake ? "Fake" : model::ToString(result.State));
    // Rounded down: a reward of 25 with a multiplier of 1.5 is 37.5 and pays 37.
    const auto reward = static_cast<std::int64_t>(
        std::floor(_data.Parameters().RewardMultiplier() * static_cast<float>(pool.GetReward(call.Difficulty))));
    if (IsSuccess) {
        TotalSoftReward = reward;
    } else if (IsFake && IsIgnored) {
        IsIgnored = false;  // a false alarm left alone is the right call
        TotalSoftReward = reward;
    } else {
        TotalSoftReward = 0;
    }
    Probability = 0;
    LidSuccessChance.clear();
}

int CallWindowModel::SelectedCount() const {
    return static_cast<int>(std::count_if(_officers.begin(), _officers.end(),
                                          [](const OfficerCard& c) { return c.IsSelected && c.IsVisible; }));
}

void CallWindowModel::UpdateChance() {
    model::PatrolCopList picked;
    for (const auto& card : _officers) {
        if (!card.IsSelected) continue;
        const int index = _data.Parameters().GetCopIndex(card.Id);
        if (index >= 0) picked.push_back(_data.Parameters().Cops()[static_cast<std::size_t>(index)]);
    }
    const double p = _result ? _evaluator.EvaluateProbability(_result->Config(), picked) : 0.0;
    const auto low = static_cast<double>(model::DesignValues::CallLowChanceThreshold(_config));
    const auto medium = static_cast<double>(model::DesignValues::CallMediumChanceThreshold(_config));
    // With nobody picked the chance is 0/0 for a call that needs nothing: that is no chance either.
    const double chance = std::isnan(p) ? 0.0 : p;
    // The limits are shares, and each belongs to the lower band. With limits 0.3 and 0.6, a chance
    // of 0.3 is Low, 0.6 is Medium and 0.61 is High, kept in Probability as 61.
    LidSuccessChance = chance <= low      ? model::CallSuccessChance::Low
                       : chance <= medium ? model::CallSuccessChance::Medium
                                          : model::CallSuccessChance::High;
    Probability = static_cast<float>(chance * 100.0);
}

bool CallWindowModel::ClickOfficer(int index) {
    // Checked before the mode, so a position outside the list throws on a report too.
    if (index < 0 || index >= static_cast<int>(_officers.size()))
        throw ArgumentOutOfRangeError("index", "is " + std::to_string(index) + ", the window lists " +
                                                   std::to_string(_officers.size()) + " officers");
    OfficerCard& card = _officers[static_cast<std::size_t>(index)];
    if (IsCallFinished || !card.IsVisible || !card.IsAvailable) return false;
    card.IsSelected = !card.IsSelected;
    // Must come before Changed, or listeners would read the chance of the former pick.
    UpdateChance();
    Changed.Raise();
    return true;
}

DispatchResult CallWindowModel::Send() {
    if (!_visible || !_result || IsCallFinished) {
        _lastSend = {DispatchRefusal::CallNotOnMap, "The call window shows no open call"};
        return _lastSend;
    }
    std::vector<std::string> ids;
    for (const auto& card : _officers)
        if (card.IsSelected && card.IsVisible && card.IsAvailable) ids.push_back(card.Id);
    // An empty pick is passed on as well; the answer to it is the controller's.
    _lastSend = _controller().SendToCall(_result->Config().Id, ids);
    // Close raises Changed through SetVisible, so only a refusal needs its own raise. The outcome
    // is already stored by then, and listeners can read it from LastSendResult.
    if (_lastSend.Ok())
        Close();
    else
        Changed.Raise();
    return _lastSend;
}

}  // namespace precinct::patrol
