#include "cheats/CheatsInstaller.h"

#include "cheats/InitializeCheatsCommandHandler.h"

namespace precinct::cheats {

void InstallCheats(platform::Container& container) {
    container.Bind<InitializeCheatsCommandHandler>().As<framework::ICommandHandler>();
}

}  // namespace precinct::cheats
