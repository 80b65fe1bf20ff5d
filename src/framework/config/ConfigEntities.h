// Registers the configuration entities of the framework's configuration store.
#pragma once

#include "framework/config/EntityRegistry.h"

namespace precinct::framework {

// MetaConfig.
void RegisterConfigEntities(EntityRegistry& registry);

}  // namespace precinct::framework
