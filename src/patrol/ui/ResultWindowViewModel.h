// The end-of-day result drawn (GameplayIncidentMatchResultViewModel): the day's totals and what the
// reward command granted, over the day's MatchResultModel; its three buttons go on through the model.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/ui/UiWindowBase.h"
#include "patrol/ui/DayScreens.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::patrol {

class GameplayIncidentMatchResultViewModel final : public framework::UiWindowBase {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<GameplayIncidentMatchResultViewModel>& b);

    // Follows that day's result from now on; null lets go.
    void Attach(std::shared_ptr<MatchResultModel> result);
    const MatchResultModel* Model() const { return _model.get(); }

    std::int32_t TotalIncidents() const { return _totalIncidents; }
    std::int32_t CompletedIncidents() const { return _completedIncidents; }
    // What the reward command granted.
    std::int32_t Reward() const { return _reward; }
    bool IsRewardGranted() const { return _rewardGranted; }
    std::int32_t CurrentDay() const { return _currentDay; }
    bool IsVisible() const { return _isVisible; }

    // Each hides the window and starts its flow; a failure of the flow is logged.
    void NextDay();
    void MainMenu();
    void ReturnToStation();

    void Refresh();
    void Dispose() override;

private:
    void Leave(platform::Task<> (MatchResultModel::*flow)());

    std::shared_ptr<MatchResultModel> _model;
    platform::Subscription _modelWatch;
    std::int32_t _totalIncidents = 0, _completedIncidents = 0, _reward = 0, _currentDay = 0;
    bool _rewardGranted = false, _isVisible = false;
};

}  // namespace precinct::patrol
