/*
 * Gives testers two shortcuts that change a case in place and then save. Both end a stage through
 * EndStageNow, which moves the stage's timer instead of finishing the stage itself. Where there is
 * nothing to end, they only log a line and save nothing.
 */
#include "model/investigations/InvestigationCheats.h"

#include <string>

#include "model/busy/OfficerBusy.h"
#include "model/timers/InvestigationHooks.h"

namespace precinct::model {

framework::CheatClass<InvestigationCheats> InvestigationCheats::DescribeCheats() {
    using C = InvestigationCheats;
    const framework::CheatGroupMarker group{"Investigations", "Investigations"};
    return {.Name = "Investigations",
            .Methods = {{&C::FinishInvestigation, "finish_investigation", "Finish investigation", {.Group = group}},
                        {&C::FinishStage, "finish_stage", "Finish stage", {.Group = group}}}};
}

// Looks at the first active case alone, with or without a running stage. An empty list and a case
// without state end the same way.
void InvestigationCheats::FinishInvestigation() {
    const auto active = _feature.GetActiveInvestigations();
    InvestigationState* state = active.empty() ? nullptr : _feature.GetState(active.front());
    if (!state) {
        _log.Info("[CHEATS]: No active investigation to finish.");
        return;
    }
    if (state->IsInProgress()) EndStageNow(*state);
    // The stage's finish comes after this: when its conditions no longer hold it is dropped without a
    // result, so the case ends as a success either way.
    state->Variables[std::string(InvestigationVariableNames::Success)] = "";
    _log.Info("[CHEATS]: Investigation " + state->Id + " finished with success.");
    Save();
}

void InvestigationCheats::FinishStage() {
    // Walks past active cases that are idle: with the first case idle and the second running, the
    // second one's stage ends.
    for (const auto& id : _feature.GetActiveInvestigations()) {
        const InvestigationState* state = _feature.FindState(id);
        if (!state || !state->IsInProgress()) continue;
        EndStageNow(*state);
        _log.Info("[CHEATS]: The stage of investigation " + id + " ends now.");
        Save();
        return;
    }
    _log.Info("[CHEATS]: No investigation stage is running.");
}

// The state must be in progress, as the timer id is read here without a check; both callers test
// that first.
void InvestigationCheats::EndStageNow(const InvestigationState& state) {
    const std::string timerId = *state.timerId;
    _timers.SetTimer(timerId, platform::TimeSpan::zero());
    // Another kind of timer names no officer, so there is no busy period to drop.
    if (!IsInvestigationTimerId(timerId)) return;
    try {
        const InvestigationTimerParts parts = ParseInvestigationTimerId(timerId);
        _timers.RemoveTimer(OfficerBusyService::GetBusyTimerId(parts.CopId, OfficerBusyType::Investigation));
    } catch (const InvestigationTimerIdError&) {
        // No officer to free: the stage itself still ends.
    }
}

// A failed save does not undo the change: it stays in memory and the error is logged.
void InvestigationCheats::Save() {
    const auto saved = _saver.Save();
    if (!saved.Ok()) _log.Error("[CHEATS] The investigations were changed but not saved: " + saved.Error);
}

}  // namespace precinct::model
