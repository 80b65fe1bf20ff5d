/*
 * Finds the drivable path of a leg and builds the patrol car for a call. Create puts the car at
 * the station and lets Fill ask TryCreatePath for the way out; the result decides whether the car
 * starts out to the call or already on its way home.
 */
#include "patrol/cars/CarFactory.h"

#include "platform/log/Log.h"

namespace precinct::patrol {

const NavPath* BaseCarEntityFactory::TryCreatePath(int pathId, platform::Vec3 from, platform::Vec3 to) {
    try {
        const NavPath& path = _paths.CreatePath(pathId, from, to);
        // Any status other than None passes as long as there are corners to follow.
        if (path.Status != PathStatus::None && !path.Corners.empty()) return &path;
        _paths.RemovePath(pathId);
        _log.Error("Can't Get Valid Path from " + FormatPoint(from) + " to " + FormatPoint(to));
    } catch (const PathSnapError& error) {
        _log.Error(error.what());
    }
    return nullptr;
}

ecs::EntityId CarFactory::Create(ecs::GameState& currentState, int callIndex) {
    const model::CallConfig& call = _data.Parameters().GetCallConfig(callIndex);
    const ecs::EntityId car = currentState.CreateEntity(0);
    currentState.Add(car, ecs::CarComponent{.IncidentIndex = callIndex});
    const platform::Vec3 start = _sceneInfo.SpawnPoint();
    MissionPointBehaviour& point = _data.GetCallPosition(callIndex);
    const bool drives = Fill(currentState, car, start, point.Position(), _sceneInfo.CarTemplate(),
                             [this, &call](const NavPath& path) { return _speed.Evaluate(&call, &path); });
    if (drives) {
        currentState.Add(car, ecs::OnWayToCallComponent{});
    } else {
        _log.Warning("Car for call " + call.Id + " cannot reach " + call.Point + " and is sent back");
        // PatrolCarStateProcessor puts out the point's light on arrival, and this car never
        // arrives, so it is done here.
        point.SetLightVisibility(false);
        currentState.Add(car, ecs::OnWayToDepartmentComponent{});
        currentState.Add(car, ecs::MovementCompletedComponent{});
    }
    return car;
}

}  // namespace precinct::patrol
