/*
 * Moves each patrol car through its trip, with marker components on the car as its state: on the
 * way to the call, on the call, on the way to the department. Simulate picks the step from the
 * marker and from whether the movement or the timer is finished; Arrive, Depart and Return then
 * swap the markers. Return closes the trip by reporting the outcome, releasing the officers and
 * removing the car. The car's entity id also serves as the key of its path.
 */
#include "patrol/cars/PatrolCarStateProcessor.h"

#include <fmt/format.h>

#include "ecs/EcsErrors.h"
#include "model/signals/GenericSignal.h"
#include "patrol/movement/MovementSystems.h"

namespace precinct::patrol {

using namespace ecs;
using model::GenericSignal;

void ReportCallOutcome(const model::CallResult& record, const model::PatrolPoolConfig& pool,
                       platform::SignalBus& signals, platform::ILog& log) {
    const model::CallConfig& call = record.Config();
    switch (record.State) {
        case model::CallState::Completed: {
            signals.Fire(GenericSignal::CallComplete(call));
            signals.Fire(GenericSignal::CallCompleteGeneric());
            // The amount depends on the call's difficulty and is not shared out: at 10 points,
            // three officers get 10 each. A second report of the same call would add it again.
            const std::int32_t exp = pool.GetExp(call.Difficulty);
            for (const auto& cop : record.PatrolCops) {
                cop->Experience += exp;
                log.Info(fmt::format("Add {0} exp to {1}", exp, cop->Id));
            }
            break;
        }
        case model::CallState::Failed:
            signals.Fire(GenericSignal::CallFailed(call));
            signals.Fire(GenericSignal::CallFailedGeneric());
            break;
        case model::CallState::Fake:
            signals.Fire(GenericSignal::CallFake(call));
            signals.Fire(GenericSignal::CallFakeGeneric());
            break;
        case model::CallState::Active:
        case model::CallState::Ignored:
            break;
    }
}

void PatrolCarStateProcessor::Simulate(float) {
    GameState& state = Current();
    for (const auto [car, component] : state.GetAll(CarComponent::Default)) {
        const int callIndex = component.IncidentIndex;
        // The branches exclude each other, so a car takes one branch a tick. A car that arrives
        // now has its timer looked at on the next tick at the earliest, even when its time at the
        // point is zero.
        if (state.Has(car, OnWayToCallComponent::Default)) {
            if (state.Has(car, MovementCompletedComponent::Default)) Arrive(state, car, callIndex);
        } else if (state.Has(car, OnCallComponent::Default)) {
            const auto* timer = state.TryGet(car, TimerComponent::Default);
            if (!timer) throw InvalidOperationError("TimerComponent Must Be Present If You Use OnCallComponent");
            // The comparison is exact: the car leaves only if the countdown stops at precisely
            // zero.
            if (timer->TimeLeft == 0.0f) Depart(state, car, callIndex);
        } else if (state.Has(car, OnWayToDepartmentComponent::Default)) {
            if (state.Has(car, MovementCompletedComponent::Default)) Return(state, car, callIndex);
        }
    }
}

void PatrolCarStateProcessor::Arrive(GameState& state, EntityId car, int callIndex) {
    const model::CallConfig& call = Parameters().GetCallConfig(callIndex);
    state.Remove(car, OnWayToCallComponent::Default);
    if (auto* point = Data().FindPoint(call.Point)) point->SetLightVisibility(false);
    state.Add(car, OnCallComponent{});
    _signals.Fire(GenericSignal::OnPoint(call));
    _signals.Fire(GenericSignal::OnPointGeneric());
    state.Add(car, TimerComponent{.StartValue = call.TimeOnPoint, .TimeLeft = call.TimeOnPoint});
    // Incidents waiting for this call become choices with the call's full time to decide. Dropping
    // the waiting marker keeps Return from opening the same choice a second time.
    for (const auto [entity, waiting] : state.GetAll(WaitForCarIncidentComponent::Default)) {
        if (waiting.CallIndex != callIndex) continue;
        Log().Info(
            fmt::format("[CHOICE] car came to call {0}, start choice timer={1:.1f}", call.Id, call.TimeUntilSolution));
        state.Add(entity, ChoiseCallComponent{.CallIndex = callIndex, .TimeToChoise = call.TimeUntilSolution});
        state.Remove(entity, WaitForCarIncidentComponent::Default);
    }
}

void PatrolCarStateProcessor::Depart(GameState& state, EntityId car, int callIndex) {
    const model::CallConfig& call = Parameters().GetCallConfig(callIndex);
    // Both components are checked before anything is changed, so a throw here leaves the car's
    // markers as they were.
    if (!state.Has(car, MovementParametersComponent::Default))
        throw InvalidOperationError(
            "MovementParametersComponent Must Be Present If You Use OnWayToDepartmentComponent");
    const auto* position = state.TryGet(car, PositionComponent::Default);
    if (!position)
        throw InvalidOperationError("PositionComponent Must Be Present If You Use OnWayToDepartmentComponent");

    state.Remove(car, TimerComponent::Default);
    state.Remove(car, OnCallComponent::Default);
    if (!_useOldNotificationsTime) _controller().NotifyCallFinished(call.Id);
    // The marker has to be on before Return can run, even for a car without a way back, because
    // Return counts the cars that carry it to decide about the station's light.
    state.Add(car, OnWayToDepartmentComponent{});
    _sceneInfo.SetLightVisibility(true);

    const platform::Vec3 from{position->x, position->y, position->z};
    const platform::Vec3 to = _sceneInfo.SpawnPoint();
    const NavPath* path = nullptr;
    try {
        const NavPath& created = _paths.CreatePath(static_cast<int>(car), from, to);
        if (created.Status != PathStatus::None && !created.Corners.empty())
            path = &created;
        else
            _paths.RemovePath(static_cast<int>(car));
    } catch (const PathSnapError& error) {
        Log().Error(error.what());
    }
    if (!path) {
        // No way back: the car is home at once rather than standing at the point for ever.
        Log().Warning("Car for call " + call.Id + " has no way back from " + call.Point + " and returns at once");
        Return(state, car, callIndex);
        return;
    }
    // The speed still belongs to the way out, so it is worked out again for the path home.
    state.Get(car, MovementParametersComponent::Default).MoveSpeed = _speed.Evaluate(&call, path);
    state.Add(car, FollowPathComponent{.PathIndex = static_cast<int>(car), .CurrentSegment = 0});
}

// Ends the trip, whether the car drove home, had no way back or never had a way out. The car must
// still carry its markers here, and it is removed last because the steps before depend on it.
void PatrolCarStateProcessor::Return(GameState& state, EntityId car, int callIndex) {
    const model::CallConfig& call = Parameters().GetCallConfig(callIndex);
    // Once per call whichever way the car came back: at the point, here, or never at the point.
    _controller().NotifyCallFinished(call.Id);

    // A call without a record is not reported, but the rest of the return goes on.
    if (const model::CallResult* record = Data().Result().GetCallResult(call))
        ReportCallOutcome(*record, Parameters().Config(), _signals, Log());

    // A car that never reached its point still has its questions to ask.
    for (const auto [entity, waiting] : state.GetAll(WaitForCarIncidentComponent::Default)) {
        if (waiting.CallIndex != callIndex) continue;
        // Only incidents that Arrive has not handled still carry the waiting marker. Their choice
        // starts with no time left to wait.
        state.Add(entity, ChoiseCallComponent{.CallIndex = callIndex, .TimeToChoise = 0});
        state.Remove(entity, WaitForCarIncidentComponent::Default);
    }

    int returning = 0;
    for (const auto [other, tag] : state.GetAll(OnWayToDepartmentComponent::Default)) {
        static_cast<void>(tag);
        if (state.Has(other, CarComponent::Default)) ++returning;
    }
    // The count includes this car, so 1 means it is the last one and the light goes off. With a
    // second car still on its way the count is 2 and the light stays on.
    if (returning <= 1) _sceneInfo.SetLightVisibility(false);

    if (!state.Has(car, ViewComponent::Default))
        throw InvalidOperationError("ViewComponent Must Be Present If You Use OnWayToDepartmentComponent");
    // Officers are matched by the car's id and released before the entity goes, so that none is
    // left pointing at a removed car.
    for (const auto [officer, inCar] : state.GetAll(OfficerInCarComponent::Default)) {
        if (inCar.CarId != static_cast<std::int32_t>(car)) continue;
        state.Remove(officer, OfficerInCarComponent::Default);
        state.Remove(officer, TimerComponent::Default);
    }
    RemoveVehicle(state, car, _paths, _views);
}

}  // namespace precinct::patrol
