/*
 * Applies the player's queued decisions to the state of the running tick. A mark ties an officer
 * to a call index; a dispatch turns officers into the crew of a new car and takes the call's
 * entity away. The outcome is then either evaluated and reported at once or left open behind a
 * waiting entity. Refusals are exceptions, which the queue loop catches for each record.
 */
#include "patrol/actions/DispatchActions.h"

#include <fmt/format.h>

#include <algorithm>

#include "ecs/EcsErrors.h"
#include "patrol/systems/DaySystems.h"

namespace precinct::patrol {

using namespace ecs;

void SelectForPatrolAction::Execute(GameState& state, const model::MatchParameters& parameters, float timeFromStart,
                                    const SelectForPatrolActionDTO& dto) {
    const int callIndex = parameters.GetCallIndex(dto.CallId);
    if (callIndex < 0) throw ArgumentError("CallId", "the day has no call " + dto.CallId);
    const model::CallConfig& call = parameters.GetCallConfig(callIndex);
    const auto callEntity = EcsExtension::GetCallEntity(state, callIndex);
    if (!callEntity || !state.Has(*callEntity, ActiveIncidentComponent::Default))
        throw InvalidOperationError("Incident is rotten");
    if (EcsExtension::GetCarEntity(state, callIndex)) throw InvalidOperationError("Incident is rotten");
    if (dto.CopsIndices.empty()) throw ArgumentError("CopsIndices", "no officer is sent to " + dto.CallId);
    // Entities are resolved and checked in full first, so the loop that changes them needs no
    // further lookup.
    std::vector<EntityId> officers;
    officers.reserve(dto.CopsIndices.size());
    for (const int index : dto.CopsIndices) {
        const auto officer = EcsExtension::GetOfficerEntity(state, index);
        if (!officer) throw InvalidOperationError(fmt::format("Can not find cop with index={0}", index));
        if (state.Has(*officer, OfficerInCarComponent::Default)) throw InvalidOperationError("Officer on Call");
        // With indices 2, 5, 2 the third entry finds its entity already collected and throws.
        if (std::find(officers.begin(), officers.end(), *officer) != officers.end())
            throw ArgumentError("CopsIndices", fmt::format("officer {0} is listed twice", index));
        officers.push_back(*officer);
    }
    // Fetched before the car is made: throwing any later would leave a car on the map without a
    // result to fill.
    model::CallResult* record = _data.Result().GetCallResult(call);
    if (!record) throw InvalidOperationError("Call " + call.Id + " has no record");

    const EntityId car = _carFactory.Create(state, callIndex);
    for (const EntityId officer : officers) {
        state.Remove(officer, SelectedForCallComponent::Default);
        // The countdown starts full: a CompleteTime of 30 gives StartValue 30 and TimeLeft 30.
        state.Add(officer, TimerComponent{.StartValue = call.CompleteTime, .TimeLeft = call.CompleteTime});
        state.Add(officer, OfficerInCarComponent{.CarId = static_cast<std::int32_t>(car)});
    }
    // The call is served: officers dropped on it but not sent go back to the hotbar.
    for (const auto [officer, selected] : state.GetAll(SelectedForCallComponent::Default))
        if (selected.IncidentIndex == callIndex) state.Remove(officer, SelectedForCallComponent::Default);
    // Once the entity is gone, a later record for the same call in this tick is refused as well.
    state.RemoveEntity(*callEntity);

    const bool asksQuestions = _isChoicesEnabled && call.HasChoices();
    // The waiting entity carries the call index because the call's own entity no longer exists.
    if (asksQuestions) state.Add(state.CreateEntity(0), WaitForCarIncidentComponent{.CallIndex = callIndex});

    model::PatrolCopList sent;
    for (const int index : dto.CopsIndices) sent.push_back(parameters.Cops()[static_cast<std::size_t>(index)]);
    // The crew is recorded on both paths, before the early return; with questions, State stays as
    // it was and no result is sent here.
    record->PatrolCops.insert(record->PatrolCops.end(), sent.begin(), sent.end());
    if (asksQuestions) return;
    // State is set first, since the record passed to the analytics call has to hold the outcome.
    record->State = _evaluator.EvaluateResult(&call, sent);
    SendCallResult(_analytics, parameters.Config(), *record, _chanceEvaluator, timeFromStart);
}

void SelectCopForPatrolAction::Execute(GameState& state, const model::MatchParameters&, float, const Dto& dto) {
    const auto officer = EcsExtension::GetOfficerEntity(state, dto.CopIndex);
    if (!officer) throw InvalidOperationError("Can not find offficer");
    if (state.Has(*officer, OfficerInCarComponent::Default)) throw InvalidOperationError("Officer on Call");
    // A marked officer cannot be marked again, even for another call: the old mark has to be
    // removed first.
    if (state.Has(*officer, SelectedForCallComponent::Default)) throw InvalidOperationError("Officer selected");
    if (!EcsExtension::GetCallEntity(state, dto.IncidentIndex)) throw InvalidOperationError("Incident is rotten");
    state.Add(*officer, SelectedForCallComponent{.IncidentIndex = dto.IncidentIndex});
    _log.Info(fmt::format("Drop cop {0} to call {1}", dto.CopIndex, dto.IncidentIndex));
}

EcsActionDto EcsActionSystem::DequeueActionDto() {
    if (_queue.empty()) throw InvalidOperationError("Queue Is Empty");
    // Moved out before the pop, which destroys the queue's element.
    EcsActionDto front = std::move(_queue.front());
    _queue.pop_front();
    return front;
}

void EcsActionSystem::Simulate(float) {
    if (_queue.empty()) return;
    GameState& state = Current();
    const float time = TimeFromStart();
    // Each record leaves the queue before it runs, so one that throws is not tried again. Order
    // matters: a mark queued ahead of a dispatch is already visible to it.
    while (!_queue.empty()) {
        const EcsActionDto record = DequeueActionDto();
        try {
            if (const auto* send = std::get_if<SelectForPatrolActionDTO>(&record))
                _sendAction.Execute(state, Parameters(), time, *send);
            else
                _markAction.Execute(state, Parameters(), time, std::get<SelectCopForPatrolAction::Dto>(record));
        } catch (const std::exception& error) {
            Log().Exception(error);
        }
    }
}

}  // namespace precinct::patrol
