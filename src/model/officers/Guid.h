// GUID texts for officer and applicant ids: 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
#pragma once

#include <string>

#include "platform/random/Random.h"

namespace precinct::model {

// A random (version 4) GUID drawn from random.
std::string NewGuidText(platform::IRandom& random);

}  // namespace precinct::model
