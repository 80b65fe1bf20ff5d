// The model's cheat classes for the cheat menu (builds with PRECINCT_CHEATS only): the wallet's
// "Economics", the patrol pool's "Match parameters" and the cases' "Investigations", in that order on
// the main page.
#pragma once

#include "platform/di/Container.h"

namespace precinct::model {

void InstallModelCheats(platform::Container& container);

}  // namespace precinct::model
