/*
 * Links an applicant kind to its price, which stays null when the id is empty.
 */
#include "model/config/LaborConfigs.h"

namespace precinct::model {

void ApplicantConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    Price = LinkOptionalPrice(allEntities, PriceConfigId);
}

}  // namespace precinct::model
