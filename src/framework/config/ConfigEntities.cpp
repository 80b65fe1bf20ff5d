/*
 * Adds MetaConfig to the given registry, directly under EntityWithId, with its own field table.
 */
#include "framework/config/ConfigEntities.h"

#include "framework/config/EntityFields.h"
#include "framework/config/MetaConfig.h"

namespace precinct::framework {

void RegisterConfigEntities(EntityRegistry& registry) { registry.Register<MetaConfig>(); }

}  // namespace precinct::framework
