// An applicant of the labour exchange: a possible officer, with the appearance and energy a hired
// officer takes over. Kept with the officers so that an officer can be made from it.
#pragma once

#include <cstdint>
#include <string>

#include "model/officers/OfficerData.h"

namespace precinct::model {

class ApplicantConfig;

struct ApplicantData {
    std::string Id;  // GUID text
    std::int32_t Experience = 0;
    bool IsHired = false;  // a hired applicant stays in the batch
    std::int32_t MaxExperience = 0;
    std::string ConfigId;
    const ApplicantConfig* Config = nullptr;  // linked by ConfigId, not saved
    FluffSetData FluffData;
    model::EnergyData EnergyData;

    // floor(Experience / 10).
    std::int32_t Skill() const;
};

}  // namespace precinct::model
