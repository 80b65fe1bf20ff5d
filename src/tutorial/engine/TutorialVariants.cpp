/*
 * Each Run looks at the game state once, before the first step, and from it either completes the
 * script or picks the index at which RunSteps begins.
 */
#include "tutorial/engine/TutorialVariants.h"

#include <algorithm>
#include <memory>

#include "framework/routing/FlowExtensions.h"

namespace precinct::tutorial {

platform::Task<> FirstPatrolTutorial::Run(platform::CancellationToken token) {
    const model::PlayerGlobalParameters* profile = _profile.Data();
    if (profile && profile->FinishedDays == 1) {
        Complete();
        co_return;
    }
    co_await RunSteps(0, token);
}

platform::Task<> TutorialBuildStep::Run(platform::CancellationToken token) {
    const auto& rooms = _station.Rooms();
    const bool upgraded = std::any_of(rooms.begin(), rooms.end(), [](const auto& room) {
        return std::any_of(room->Items.begin(), room->Items.end(), [](const auto& item) { return item->Level > 1; });
    });
    const std::size_t steps = StepCount();
    // With 4 steps and an upgraded item the run begins at index 3. The test on steps keeps the
    // unsigned subtraction from wrapping when there are none.
    co_await RunSteps(upgraded && steps > 0 ? steps - 1 : 0, token);
}

platform::Task<> TutorialInvestigationStep::Run(platform::CancellationToken token) {
    const std::size_t steps = StepCount();
    if (steps == 0) {
        Complete();
        co_return;
    }
    const model::InvestigationState* state = _investigations.FindState(CaseId);
    if (state && !state->Steps.empty()) {
        // Awaited, so the last step begins only after the route's run has finished.
        co_await framework::FlowExtensions::Run(*Services().Router, InfoRoute);
        co_await RunSteps(steps - 1, token);
    } else {
        co_await RunSteps(0, token);
    }
}

}  // namespace precinct::tutorial
