// The patrol day's installers: InstallPatrol binds into the application container what outlives days
// (the pre-patrol window, the simulation speed); BindPatrolDay builds one day in the city scene's
// container.
#pragma once

#include <functional>

#include "platform/binding/BindingType.h"
#include "platform/di/Container.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentRegistry.h"

namespace precinct::patrol {

// The day's windows (the hotbar, the pre-patrol window UiWindowMainMenu, the call window, the choice
// popup and the result, in drawing order), made from their templates, and the run's SimulationSpeed;
// assets must outlive the container.
void InstallPatrol(platform::Container& container, platform::IAssetsFactory& assets);

// One patrol day, in the order it is built: lighting, parameters, world, shared day state, systems,
// simulation service, controller (made when the container starts, which starts the day's systems),
// paths, views, cars, the outcome roll, the dispatch actions, traffic, weather and the day's screen
// models. The city scene binds its ISceneInfo and platform::nav::INavMesh before calling this; the
// application container provides the model, the framework's services and SimulationSpeed.
void BindPatrolDay(platform::Container& cityScene);

// The component types of the day's windows and of the drag-and-drop kit; current gives the run's
// application container when a window is made. The officer card types are registered by the station.
void RegisterPatrolScreenTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                               std::function<platform::Container&()> current);

}  // namespace precinct::patrol
