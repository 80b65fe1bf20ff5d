/*
 * Drives the day frame by frame, lighting first and then the world.
 */
#include "patrol/GameplaySimulationService.h"

namespace precinct::patrol {

void GameplaySimulationService::Begin() {
    if (IsRunning()) return;
    _log.Info("[GAME] Starting simulation");
    UpdatableService::Begin();
}

void GameplaySimulationService::DoUpdate(float delta) {
    _lighting.Update(delta);
    if (_data.IsPaused()) return;
    ecs::World& world = _data.World();
    world.LastSimulated().ProcessRemoved();
    // Speed stretches the tick, not the count: at 50, a 0.02 s frame is one 1 s tick.
    world.Simulate(_data.GetSimulationSpeed() * delta);
    ++_ticks;
}

}  // namespace precinct::patrol
