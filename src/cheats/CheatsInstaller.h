// Binds the cheat menu into the application container: the registry, the panel with its overlays,
// the handler of the start-up chain's InitializeCheatsCommand, and the cheat classes of the menu
// itself (settings, languages, ads simulation, officers, frame rate). The subsystems add their own
// cheat classes with framework::AddCheatClass.
#pragma once

#include "platform/di/Container.h"

namespace precinct::cheats {

void InstallCheats(platform::Container& container);

}  // namespace precinct::cheats
