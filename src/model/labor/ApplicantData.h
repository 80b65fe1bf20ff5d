// An applicant of the labour exchange and the exchange's saved state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/config/ModelConfigs.h"
#include "model/officers/OfficerData.h"
#include "model/save/ChunkJson.h"

namespace precinct::model {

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

struct LaborExchangeSave {
    std::optional<std::string> LaborExchangeId;  // the current configuration, none before the first refresh
    std::vector<ApplicantData> Applicants;
};

// The saved form: Id, Experience, IsHired, MaxExperience, ConfigId, FluffData, EnergyData.
chunk_json::OrderedJson ApplicantToJson(const ApplicantData& applicant);
// Config is left unlinked and the portrait paths as written.
ApplicantData ApplicantFromJson(const chunk_json::Json& value);

}  // namespace precinct::model
