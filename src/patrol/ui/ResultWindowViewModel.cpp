/*
 * Copies the day's result model into bound properties and passes the window's buttons on to the
 * model's flows. Attach subscribes to the model's change signal, each signal runs Refresh, and
 * Refresh also closes the window once the model is no longer visible. The buttons share Leave,
 * which starts the chosen flow without waiting for it. Dispose ends the subscription before it
 * drops the model.
 */
#include "patrol/ui/ResultWindowViewModel.h"

#include <algorithm>
#include <limits>

#include "platform/tasks/RunDetached.h"

namespace precinct::patrol {

namespace {
// The model's reward is wider than the bound property, so a value out of range stops at the limit
// instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
std::int32_t Clamped(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void GameplayIncidentMatchResultViewModel::DescribeBindings(
    platform::BindingTypeBuilder<GameplayIncidentMatchResultViewModel>& b) {
    using C = GameplayIncidentMatchResultViewModel;
    UiWindowBase::DescribeBindings(b);
    // Refresh announces changes under these same names, so a rename has to be made in both places.
    b.Property("TotalIncidents", &C::TotalIncidents)
        .Property("CompletedIncidents", &C::CompletedIncidents)
        .Property("Reward", &C::Reward)
        .Property("IsRewardGranted", &C::IsRewardGranted)
        .Property("CurrentDay", &C::CurrentDay)
        .Property("IsVisible", &C::IsVisible)
        .Method("NextDay", &C::NextDay)
        .Method("MainMenu", &C::MainMenu)
        .Method("ReturnToStation", &C::ReturnToStation);
}

// The old subscription goes first, so the previous model can no longer trigger a refresh. Attach
// does not call Refresh itself, and after a null the properties keep their last values.
void GameplayIncidentMatchResultViewModel::Attach(std::shared_ptr<MatchResultModel> result) {
    _modelWatch = {};
    _model = std::move(result);
    if (_model) _modelWatch = _model->Changed.Subscribe([this] { Refresh(); });
}

void GameplayIncidentMatchResultViewModel::Refresh() {
    if (!_model) return;
    SetProperty(_totalIncidents, _model->TotalIncidents, "TotalIncidents");
    SetProperty(_completedIncidents, _model->CompletedIncidents, "CompletedIncidents");
    SetProperty(_reward, Clamped(_model->Reward), "Reward");
    SetProperty(_rewardGranted, _model->RewardGranted, "IsRewardGranted");
    SetProperty(_currentDay, _model->CurrentDay, "CurrentDay");
    SetProperty(_isVisible, _model->IsVisible, "IsVisible");
    // The active check keeps a repeated change signal from closing a window that is already
    // closed. The properties are set before this, so bindings already hold the final values.
    if (!_model->IsVisible && GetNode().ActiveSelf()) HandleClose();
}

void GameplayIncidentMatchResultViewModel::Leave(platform::Task<> (MatchResultModel::*flow)()) {
    if (!_model) return;
    // The flow ends this day's scene: the window lets go of its model first.
    auto model = _model;
    // The local pointer keeps the model alive through this call even if starting the flow leads to
    // Dispose, which resets the member.
    platform::RunDetached(((*model).*flow)(), Log());
}

void GameplayIncidentMatchResultViewModel::NextDay() { Leave(&MatchResultModel::NextDay); }
void GameplayIncidentMatchResultViewModel::MainMenu() { Leave(&MatchResultModel::MainMenu); }
void GameplayIncidentMatchResultViewModel::ReturnToStation() { Leave(&MatchResultModel::ReturnToStation); }

void GameplayIncidentMatchResultViewModel::Dispose() {
    _modelWatch = {};
    _model.reset();
    UiWindowBase::Dispose();
}

}  // namespace precinct::patrol
