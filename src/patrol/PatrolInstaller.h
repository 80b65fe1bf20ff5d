// The patrol day's installers: InstallPatrol binds its windows into the application container,
// BindPatrolDay what one day shares into the city scene's container.
#pragma once

#include "platform/di/Container.h"
#include "platform/scene/Assets.h"

namespace precinct::patrol {

// The pre-patrol window (UiWindowMainMenu), made from its template; assets must outlive the container.
void InstallPatrol(platform::Container& container, platform::IAssetsFactory& assets);

// The day's SimulationData.
void BindPatrolDay(platform::Container& cityScene);

}  // namespace precinct::patrol
