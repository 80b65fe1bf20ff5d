// Every investigation case's state, in creation order, and the save chunk "INVESTIGATION".
//
// Loading reconciles the save with the configuration and the timers (which the save store hands out
// before this chunk): a state whose case is gone is dropped, and a running stage whose action is gone
// or whose timer is missing is ended without result, its room slot freed, so that no case waits for
// a timer that will never finish. Each such repair is a warning line.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "framework/config/ConfigManager.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/update/TimerService.h"
#include "model/investigations/InvestigationState.h"
#include "model/station/PoliceStation.h"
#include "platform/log/Log.h"

namespace precinct::model {

class InvestigationConfig;

class InvestigationsModel final : public framework::ISaveDataProvider {
public:
    InvestigationsModel(const framework::IConfigManager& configManager, framework::ITimerService& timerService,
                        IRoomsProvider& rooms, platform::ILog& log)
        : _configManager(configManager), _timerService(timerService), _rooms(rooms), _log(log) {}

    const InvestigationStateList& Investigations() const { return _investigations; }
    // The state of that case, or null; never creates one.
    InvestigationState* Find(std::string_view id);
    const InvestigationState* Find(std::string_view id) const;
    // Appends the state, whose id must be new.
    InvestigationState& Add(InvestigationState state);

    const std::string& Key() const override { return _key; }
    // The JSON array of the states.
    std::optional<std::string> GetData() const override;
    // Reads the whole chunk first (a bad one is a SaveFormatError and changes nothing), reconciles it
    // and replaces the list; a JSON null empties it.
    void SetData(const std::optional<std::string>& jsonData) override;

    // Frees the slot a stage with that room holds, when the room is built and holds one.
    void FreeRoomSlot(const std::optional<std::string>& roomId);

private:
    // False when the state is dropped.
    bool Reconcile(InvestigationState& state);
    // Why the running stage cannot go on; empty when it can.
    std::string StageProblem(const InvestigationState& state, const InvestigationConfig* config) const;
    // Drops the stage's timer and frees its room slot.
    void EndStageWithoutResult(InvestigationState& state);

    const framework::IConfigManager& _configManager;
    framework::ITimerService& _timerService;
    IRoomsProvider& _rooms;
    platform::ILog& _log;
    const std::string _key = "INVESTIGATION";
    InvestigationStateList _investigations;
};

}  // namespace precinct::model
