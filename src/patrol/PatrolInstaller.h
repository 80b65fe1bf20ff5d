// The patrol day's installers: InstallPatrol binds into the application container what outlives days
// (the pre-patrol window, the simulation speed); BindPatrolDay builds one day in the city scene's
// container.
#pragma once

#include "platform/di/Container.h"
#include "platform/scene/Assets.h"

namespace precinct::patrol {

// The pre-patrol window (UiWindowMainMenu), made from its template, and the run's SimulationSpeed;
// assets must outlive the container.
void InstallPatrol(platform::Container& container, platform::IAssetsFactory& assets);

// One patrol day, in the order it is built: lighting, parameters, world, shared day state, systems,
// simulation service, controller (made when the container starts, which starts the day's systems),
// paths, views, cars, the outcome roll, the dispatch actions, traffic, weather and the day's screen
// models. The city scene binds its ISceneInfo and platform::nav::INavMesh before calling this; the
// application container provides the model, the framework's services and SimulationSpeed.
void BindPatrolDay(platform::Container& cityScene);

}  // namespace precinct::patrol
