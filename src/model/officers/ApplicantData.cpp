/*
 * Derives an applicant's skill from experience, rounding down: 59 gives 5.
 */
#include "model/officers/ApplicantData.h"

#include <cmath>

namespace precinct::model {

std::int32_t ApplicantData::Skill() const { return static_cast<std::int32_t>(std::floor(Experience / 10.0)); }

}  // namespace precinct::model
