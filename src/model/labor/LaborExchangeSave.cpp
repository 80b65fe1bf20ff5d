/*
 * Converts one applicant to and from its saved JSON object, leaving the appearance and energy
 * records to the officer converters. The two functions mirror each other, so a member renamed or
 * added in one must change in the other too, or its value is lost on the next load.
 */
#include "model/labor/LaborExchangeSave.h"

#include "model/officers/OfficerJson.h"

namespace precinct::model {

chunk_json::OrderedJson ApplicantToJson(const ApplicantData& applicant) {
    chunk_json::OrderedJson json = chunk_json::OrderedJson::object();
    json["Id"] = applicant.Id;
    json["Experience"] = applicant.Experience;
    json["IsHired"] = applicant.IsHired;
    json["MaxExperience"] = applicant.MaxExperience;
    // Only the id of the applicant's kind is saved, not the Config pointer;
    // LaborExchangeProvider::SetData finds the pointer again from this id.
    json["ConfigId"] = applicant.ConfigId;
    json["FluffData"] = FluffToJson(applicant.FluffData);
    json["EnergyData"] = EnergyToJson(applicant.EnergyData);
    return json;
}

ApplicantData ApplicantFromJson(const chunk_json::Json& value) {
    chunk_json::RequireObject(value);
    ApplicantData applicant;
    chunk_json::Read(value, "Id", applicant.Id);
    chunk_json::Read(value, "Experience", applicant.Experience);
    chunk_json::Read(value, "IsHired", applicant.IsHired);
    chunk_json::Read(value, "MaxExperience", applicant.MaxExperience);
    chunk_json::Read(value, "ConfigId", applicant.ConfigId);
    // When no nested object is found, the record keeps the state a new ApplicantData gives it; the
    // same holds for EnergyData below.
    if (const auto* fluff = chunk_json::FindObject(value, "FluffData"))
        applicant.FluffData = chunk_json::InContext("FluffData", [&] { return FluffFromJson(*fluff); });
    if (const auto* energy = chunk_json::FindObject(value, "EnergyData"))
        applicant.EnergyData = chunk_json::InContext("EnergyData", [&] { return EnergyFromJson(*energy); });
    return applicant;
}

}  // namespace precinct::model
