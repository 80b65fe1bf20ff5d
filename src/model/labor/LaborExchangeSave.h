// The labour exchange's saved state and an applicant's saved form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/officers/ApplicantData.h"
#include "model/save/ChunkJson.h"

namespace precinct::model {

struct LaborExchangeSave {
    std::optional<std::string> LaborExchangeId;  // the current configuration, none before the first refresh
    std::vector<ApplicantData> Applicants;
};

// The saved form: Id, Experience, IsHired, MaxExperience, ConfigId, FluffData, EnergyData.
chunk_json::OrderedJson ApplicantToJson(const ApplicantData& applicant);
// Config is left unlinked and the portrait paths as written.
ApplicantData ApplicantFromJson(const chunk_json::Json& value);

}  // namespace precinct::model
