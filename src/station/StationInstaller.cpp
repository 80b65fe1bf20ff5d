#include "station/StationInstaller.h"

#include "framework/ui/WindowRegistration.h"
#include "station/screens/StationHudViewModel.h"

namespace precinct::station {

void InstallStation(platform::Container& container, platform::IAssetsFactory& assets) {
    framework::RegisterWindows<StationHudViewModel>(container, assets);
}

}  // namespace precinct::station
