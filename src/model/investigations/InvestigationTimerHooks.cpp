/*
 * Answers the timer side from the investigation service and turns a finished stage into a command.
 */
#include "model/investigations/InvestigationTimerHooks.h"

#include "model/ModelCommands.h"
#include "model/config/ModelExtension.h"
#include "model/investigations/InvestigationCommands.h"

namespace precinct::model {

bool InvestigationTimerHooks::IsWaitingForTimer(const std::string& investigationId, const std::string& timerId) const {
    const InvestigationState* state = _feature.FindState(investigationId);
    // An idle case holds no timer id at all, and an empty optional equals no string, not even an
    // empty one.
    return state && state->timerId == timerId;
}

void InvestigationTimerHooks::FinishInvestigationAction(const InvestigationTimerParts& parts,
                                                        framework::ICommandsProcessor& commands) {
    SendCommand(commands,
                FinishInvestigationActionCommand{parts.InvestigationId, parts.ActionId, parts.CopId, parts.RoomId});
}

void InvestigationTimerHooks::CreateStartingStates() {
    // The returned state is ignored; the call is made only so that the state exists afterwards.
    for (const auto* config : ModelExtension::GetOrderedInvestigations<InvestigationConfig>(_configManager))
        _feature.GetState(config->Id);
}

}  // namespace precinct::model
