#include "patrol/PatrolInstaller.h"

#include "framework/ui/WindowRegistration.h"
#include "patrol/SimulationData.h"
#include "patrol/screens/UiWindowMainMenu.h"

namespace precinct::patrol {

void InstallPatrol(platform::Container& container, platform::IAssetsFactory& assets) {
    framework::RegisterWindows<UiWindowMainMenu>(container, assets);
}

void BindPatrolDay(platform::Container& cityScene) { cityScene.Bind<SimulationData>(); }

}  // namespace precinct::patrol
