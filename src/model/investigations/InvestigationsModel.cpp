/*
 * Keeps the case states in a list searched by id, and writes and reads that list as one save
 * chunk. Loading parses into a local list, drops repeated ids, passes each remaining state through
 * Reconcile and only then replaces the member list. Reconcile may also change the timer service
 * and the rooms, so loading has effects outside this class.
 */
#include "model/investigations/InvestigationsModel.h"

#include <set>

#include "model/investigations/InvestigationConfigs.h"
#include "model/timers/InvestigationHooks.h"
#include "platform/log/Check.h"

namespace precinct::model {

InvestigationState* InvestigationsModel::Find(std::string_view id) {
    for (auto& state : _investigations)
        if (state.Id == id) return &state;
    return nullptr;
}

const InvestigationState* InvestigationsModel::Find(std::string_view id) const {
    for (const auto& state : _investigations)
        if (state.Id == id) return &state;
    return nullptr;
}

InvestigationState& InvestigationsModel::Add(InvestigationState state) {
    // The check and its message read state.Id, so they have to come before the move below.
    PRECINCT_CHECK(!Find(state.Id), "Investigation " + state.Id + " has a state already");
    return _investigations.emplace_back(std::move(state));
}

std::optional<std::string> InvestigationsModel::GetData() const { return WriteInvestigationStates(_investigations); }

void InvestigationsModel::SetData(const std::optional<std::string>& jsonData) {
    InvestigationStateList loaded = chunk_json::InContext("Chunk " + _key, [&] {
        // An absent chunk counts as empty, just like the exact text null; other text goes to the
        // reader.
        if (!jsonData || *jsonData == "null") return InvestigationStateList();
        return ReadInvestigationStates(*jsonData);
    });
    InvestigationStateList kept;
    std::set<std::string, std::less<>> ids;
    for (auto& state : loaded) {
        // The first state of an id wins: saved ids a, b, a leave a and b. An id counts as seen
        // even if Reconcile then drops its state.
        if (!ids.insert(state.Id).second) {
            _log.Warning("[Investigations] dropped a second saved state of investigation " + state.Id);
            continue;
        }
        if (Reconcile(state)) kept.push_back(std::move(state));
    }
    _investigations = std::move(kept);
}

bool InvestigationsModel::Reconcile(InvestigationState& state) {
    const auto* config = _configManager.GetAll().FindAs<InvestigationConfig>(state.Id);
    // The stage is ended before the state is dropped, so a case without configuration still gives
    // back its timer and room slot. That is why config may be null here.
    if (state.IsInProgress()) {
        const std::string problem = StageProblem(state, config);
        if (!problem.empty()) {
            // The warning must come first, because ending the stage clears the timer id it prints.
            _log.Warning("[Investigations] ended the stage " + *state.timerId + " of investigation " + state.Id +
                         " without result: " + problem);
            EndStageWithoutResult(state);
        }
    }
    if (config) return true;
    _log.Warning("[Investigations] dropped the saved state of investigation " + state.Id +
                 ": no such investigation is configured");
    return false;
}

std::string InvestigationsModel::StageProblem(const InvestigationState& state,
                                              const InvestigationConfig* config) const {
    // The tests build on each other: config is used by FindAction, and parsing needs an id of the
    // right kind. The first failing test gives the reason.
    if (!config) return "no such investigation is configured";
    const std::string& timerId = *state.timerId;
    if (!IsInvestigationTimerId(timerId)) return "it is no stage timer id";
    InvestigationTimerParts parts;
    try {
        parts = ParseInvestigationTimerId(timerId);
    } catch (const InvestigationTimerIdError& error) {
        return error.what();
    }
    if (parts.InvestigationId != state.Id) return "it belongs to another investigation";
    if (!config->FindAction(parts.ActionId)) return "the investigation has no action " + parts.ActionId + " any more";
    if (!_timerService.HasTimer(timerId)) return "its timer is gone";
    return {};
}

void InvestigationsModel::EndStageWithoutResult(InvestigationState& state) {
    // A copy, because the reset on the next line destroys the string that is still needed to
    // remove the timer and find the room.
    const std::string timerId = *state.timerId;
    state.timerId.reset();
    _timerService.RemoveTimer(timerId);
    if (!IsInvestigationTimerId(timerId)) return;
    // An id that cannot be parsed names no room to free, so the error is swallowed and the stage
    // still counts as ended.
    try {
        FreeRoomSlot(ParseInvestigationTimerId(timerId).RoomId);
    } catch (const InvestigationTimerIdError&) {
    }
}

void InvestigationsModel::FreeRoomSlot(const std::optional<std::string>& roomId) {
    if (!roomId || roomId->empty()) return;
    // The guard keeps the count from going below zero: 1 becomes 0, and 0 stays 0.
    if (RoomData* room = _rooms.GetRoom(*roomId); room && room->BusySlots > 0) --room->BusySlots;
}

}  // namespace precinct::model
