// Every configuration class of the game model, registered in one call: the economy's entities,
// the patrol entities, the investigations, the gangs and the tutorial scripts. The framework's own
// classes (MetaConfig) are registered by the framework.
#pragma once

#include "framework/config/EntityRegistry.h"

namespace precinct::model {

void RegisterPoliceModelEntities(framework::EntityRegistry& registry);

}  // namespace precinct::model
