// The day's controller: the route controller "Gameplay" and the IGameplayController of the systems and
// screens. It starts the day (StartGame), opens the call window, checks and queues dispatches, resolves
// questions and shows the day's result.
#pragma once

#include <string>
#include <vector>

#include "framework/routing/BaseController.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/Resolvers.h"
#include "model/patrol/CallResultEvaluator.h"
#include "model/station/RewardBonusEvaluator.h"
#include "patrol/GameplaySimulationService.h"
#include "patrol/IGameplayController.h"
#include "patrol/actions/DispatchActions.h"
#include "patrol/systems/SystemsInstaller.h"
#include "patrol/ui/CallWindowModel.h"
#include "patrol/ui/ChoicePopupModel.h"
#include "patrol/ui/DayScreens.h"
#include "platform/di/SignalBus.h"
#include "platform/random/Random.h"

namespace precinct::patrol {

// The screens the controller drives.
struct DayScreens {
    CallWindowModel& CallWindow;
    ChoicePopupModel& ChoicePopup;
    NotificationListModel& Notifications;
    MatchResultModel& Result;
    HudModel& Hud;
};

// What the controller reads of the model.
struct DayServices {
    framework::IAnalyticsService& Analytics;
    platform::SignalBus& Signals;
    const model::IOfficerBusyService& Busy;
    const model::IFeatureConfigResolver& Features;
    const framework::IConfigManager& Config;
    const model::CallResultEvaluator& Chance;
    const model::IRewardBonusEvaluator& Bonus;
    platform::IRandom& Random;
    platform::ILog& Log;
};

class GameplayController final : public framework::RouteController<GameplayController>, public IGameplayController {
public:
    static framework::ActionTable Actions();

    GameplayController(SimulationData& data, SystemsInstaller& systems, GameplaySimulationService& simulation,
                       IEcsActionSystem& actions, DayScreens screens, DayServices services);

    // Installs the systems into the day's world (once) and starts the simulation service. The day still
    // waits for its start to be decided: whoever decides removes the Loading pause.
    void StartGame();

    void ShowHud() override;
    framework::ActionResultPtr ShowCall(int incidentId) override;
    void ShowResult(const framework::CommandOutcome& reward) override;
    void NotifyCallFinished(const std::string& callConfigId) override;
    DispatchResult SendToCall(const std::string& incidentId, const std::vector<std::string>& officerIds) override;
    void ResolveCallProblems(const model::CallConfig& callConfig, const std::vector<int>& responses) override;
    void StartChoiceForCall(const std::string& callId) override;

    // Route actions.
    framework::ActionResultPtr ShowCallById(const std::string& callId);
    framework::ActionResultPtr ShowIgnoredNotification();
    framework::ActionResultPtr SelectOfficer(std::int32_t index);
    framework::ActionResultPtr SendSelected();
    framework::ActionResultPtr ReadResult();
    framework::ActionResultPtr ClickNotification(const std::string& callId);

    // The choice roll's chance: the officers' experience against the call's requirement and against
    // each chosen answer, averaged. Never NaN: a requirement of 0 counts as met.
    static double ChoiceChance(const model::CallConfig& call, const model::CallResult& record,
                               const std::vector<const model::ChoiceCallConfig*>& questions,
                               const std::vector<int>& responses);

private:
    DispatchResult CheckDispatch(const std::string& callId, const std::vector<std::string>& officerIds,
                                 std::vector<int>& indices) const;
    framework::ActionResultPtr ClickMark(int callIndex, const std::string& idForMessage);

    SimulationData& _data;
    SystemsInstaller& _systems;
    GameplaySimulationService& _simulation;
    IEcsActionSystem& _actions;
    DayScreens _screens;
    DayServices _services;
    std::vector<bool> _notified;
};

}  // namespace precinct::patrol
