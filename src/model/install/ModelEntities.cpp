/*
 * Fills the registry by calling the register function of each part of the model in turn, so a new
 * entity family needs one more call here.
 */
#include "model/install/ModelEntities.h"

#include "model/config/ModelEntityTypes.h"
#include "model/gangs/GangConfig.h"
#include "model/investigations/InvestigationConfigs.h"
#include "model/patrol/PatrolConfigs.h"
#include "model/tutorial/TutorialConfigs.h"

namespace precinct::model {

void RegisterPoliceModelEntities(framework::EntityRegistry& registry) {
    RegisterModelEntities(registry);
    RegisterPatrolEntities(registry);
    RegisterInvestigationEntities(registry);
    RegisterGangEntities(registry);
    RegisterTutorialEntities(registry);
}

}  // namespace precinct::model
