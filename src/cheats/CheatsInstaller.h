// Binds the cheats into the application container: the handler of InitializeCheatsCommand (as a
// framework::ICommandHandler, for the command bus).
#pragma once

#include "platform/di/Container.h"

namespace precinct::cheats {

void InstallCheats(platform::Container& container);

}  // namespace precinct::cheats
