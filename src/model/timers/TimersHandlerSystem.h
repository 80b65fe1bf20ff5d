// The one listener of finished named timers: tells from the form of a timer's id what ended and runs
// the matching command through the command bus, or the matching refresh.
//
// Forms, tested in this order (the first that matches decides):
//   a RoomConfig id                         -> CompleteUpgradeRoomCommand
//   "Rest_" + officer id                    -> CompleteCopRestCommand (refills the energy)
//   the current LaborExchangeConfig id      -> ILaborFeature::Refresh(false)
//   "FBI:inv:action:officer[:room]"         -> the investigation's finish, when its stage waits for it
// Anything else, such as "Investigation_" + officer id and "ads_labor_update_" + exchange id, only
// logs "Unknown timer <id>": those end by their time alone.
#pragma once

#include <string>
#include <string_view>

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/update/TimerService.h"
#include "model/labor/LaborController.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/timers/InvestigationHooks.h"
#include "platform/di/Disposable.h"
#include "platform/log/Log.h"
#include "platform/scene/Signal.h"

namespace precinct::model {

class TimersHandlerSystem final : public platform::IDisposable {
public:
    // Subscribes to the timer service's finish event at once.
    TimersHandlerSystem(framework::ITimerService& timerService, const framework::IConfigManager& configManager,
                        framework::ICommandsProcessor& commandsProcessor,
                        const ILaborExchangeProvider& laborExchangeProvider, ILaborFeature& laborFeature,
                        IInvestigationHooks& investigations, platform::ILog& log);
    ~TimersHandlerSystem() override { Dispose(); }
    TimersHandlerSystem(const TimersHandlerSystem&) = delete;
    TimersHandlerSystem& operator=(const TimersHandlerSystem&) = delete;

    // Unsubscribes; later calls do nothing.
    void Dispose() override;

    // Dispatches one finished timer. Every failure on the way is logged and goes no further.
    void OnTimerFinish(const std::string& timerId);

    bool IsRoomUpgradeTimer(std::string_view timerId) const;
    static bool IsFinishOfficerRestTimer(std::string_view timerId);
    bool IsLaborExchangeTimer(std::string_view timerId) const;
    static bool IsInvestigationTimer(std::string_view timerId) { return IsInvestigationTimerId(timerId); }
    void FinishInvestigationTimer(const std::string& timerId);

private:
    void Dispatch(const std::string& timerId);

    framework::ITimerService& _timerService;
    const framework::IConfigManager& _configManager;
    framework::ICommandsProcessor& _commandsProcessor;
    const ILaborExchangeProvider& _laborExchangeProvider;
    ILaborFeature& _laborFeature;
    IInvestigationHooks& _investigations;
    platform::ILog& _log;
    platform::Subscription _subscription;
};

}  // namespace precinct::model
