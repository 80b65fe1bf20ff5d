// The patrol day's cheat classes for the cheat menu (builds with PRECINCT_CHEATS only).
#pragma once

#include "platform/di/Container.h"

namespace precinct::patrol {

void InstallPatrolCheats(platform::Container& container);

}  // namespace precinct::patrol
