// Binds the station screens into the application container: the HUD window, made from its template.
#pragma once

#include "platform/di/Container.h"
#include "platform/scene/Assets.h"

namespace precinct::station {

// assets must outlive the container.
void InstallStation(platform::Container& container, platform::IAssetsFactory& assets);

}  // namespace precinct::station
