/*
 * Turns finished timers into game actions. The constructor subscribes, OnTimerFinish logs the id
 * and contains failures, and Dispatch tries the id tests in turn and acts on the first match.
 * Nothing is remembered between timers, so the id alone must carry all that the action needs.
 */
#include "model/timers/TimersHandlerSystem.h"

#include "model/ModelCommands.h"
#include "model/busy/BusyCommands.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/LaborConfigs.h"
#include "model/config/StationConfigs.h"
#include "model/station/StationCommands.h"

namespace precinct::model {

namespace {

// Used both to recognise a rest timer and to measure what is cut off its id, so the two cannot
// drift apart.
std::string RestTimerPrefix() { return std::string(OfficerBusyTypeName(OfficerBusyType::Rest)) + "_"; }

}  // namespace

TimersHandlerSystem::TimersHandlerSystem(framework::ITimerService& timerService,
                                         const framework::IConfigManager& configManager,
                                         framework::ICommandsProcessor& commandsProcessor,
                                         const ILaborExchangeProvider& laborExchangeProvider,
                                         ILaborFeature& laborFeature, IInvestigationHooks& investigations,
                                         platform::ILog& log)
    : _timerService(timerService),
      _configManager(configManager),
      _commandsProcessor(commandsProcessor),
      _laborExchangeProvider(laborExchangeProvider),
      _laborFeature(laborFeature),
      _investigations(investigations),
      _log(log) {
    // Subscribed last, when the members the callback uses are set. The callback captures this, so
    // the subscription must be released before the object goes.
    _subscription = _timerService.OnTimerFinish().Subscribe([this](const std::string& id) { OnTimerFinish(id); });
}

void TimersHandlerSystem::Dispose() { _subscription.Release(); }

void TimersHandlerSystem::OnTimerFinish(const std::string& timerId) {
    _log.Info("Handle finish timer " + timerId);
    // Exceptions stop here, so a failing command does not reach the timer service that raised the
    // event.
    try {
        Dispatch(timerId);
    } catch (const std::exception& error) {
        _log.Exception(error);
    } catch (...) {
        // Catches thrown values that do not derive from std::exception.
        _log.Exception(std::current_exception());
    }
}

void TimersHandlerSystem::Dispatch(const std::string& timerId) {
    if (IsRoomUpgradeTimer(timerId)) {
        SendCommand(_commandsProcessor, CompleteUpgradeRoomCommand{timerId});
    } else if (IsFinishOfficerRestTimer(timerId)) {
        // The rest after the prefix is the officer id: "Rest_cop1" gives "cop1".
        SendCommand(_commandsProcessor, CompleteCopRestCommand{timerId.substr(RestTimerPrefix().size())});
    } else if (IsLaborExchangeTimer(timerId)) {
        _laborFeature.Refresh(false);
    } else if (IsInvestigationTimer(timerId)) {
        FinishInvestigationTimer(timerId);
    } else {
        _log.Warning("Unknown timer " + timerId);
    }
}

bool TimersHandlerSystem::IsRoomUpgradeTimer(std::string_view timerId) const {
    // Through the id map, so that the many ids that are no room draw no not-found warning.
    return _configManager.GetAll().FindAs<RoomConfig>(timerId) != nullptr;
}

bool TimersHandlerSystem::IsFinishOfficerRestTimer(std::string_view timerId) {
    return timerId.starts_with(RestTimerPrefix());
}

bool TimersHandlerSystem::IsLaborExchangeTimer(std::string_view timerId) const {
    const LaborExchangeConfig* config = _laborExchangeProvider.Config();
    // Without a current exchange configuration no id matches, and the later tests still run.
    return config && config->Id == timerId;
}

void TimersHandlerSystem::FinishInvestigationTimer(const std::string& timerId) {
    // Throws on an id with too few parts. OnTimerFinish logs that when the call came through
    // Dispatch; a direct caller gets the exception.
    const InvestigationTimerParts parts = ParseInvestigationTimerId(timerId);
    // A stage that was replaced or ended otherwise no longer waits for this timer.
    if (_investigations.IsWaitingForTimer(parts.InvestigationId, timerId))
        _investigations.FinishInvestigationAction(parts, _commandsProcessor);
}

}  // namespace precinct::model
