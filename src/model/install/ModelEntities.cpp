#include "model/install/ModelEntities.h"

#include "model/config/ModelEntityTypes.h"
#include "model/patrol/PatrolConfigs.h"

namespace precinct::model {

void RegisterPoliceModelEntities(framework::EntityRegistry& registry) {
    RegisterModelEntities(registry);
    RegisterPatrolEntities(registry);
}

}  // namespace precinct::model
