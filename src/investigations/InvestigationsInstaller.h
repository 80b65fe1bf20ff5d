// The investigation screens in the application container: their windows, the services they share and
// the route controller "Investigation"; and their component types for the templates.
#pragma once

#include <functional>

#include "platform/binding/BindingSetup.h"
#include "platform/di/Container.h"
#include "platform/scene/Assets.h"

namespace precinct::investigations {

void InstallInvestigations(platform::Container& container, platform::IAssetsFactory& assets);

// current gives the run's container when a template's view model is made.
void RegisterInvestigationTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                                std::function<platform::Container&()> current);

}  // namespace precinct::investigations
