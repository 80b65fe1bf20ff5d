// The JSON form of officers, their energy and their appearance, shared by the "OFFICERS" and
// "LABOR_EXCHANGE" chunks.
#pragma once

#include "model/officers/OfficerData.h"
#include "model/save/ChunkJson.h"

namespace precinct::model {

chunk_json::OrderedJson EnergyToJson(const EnergyData& energy);
chunk_json::OrderedJson FluffToJson(const FluffSetData& fluff);
// Id, Experience, MaxExperience, FluffSetData, EnergyData; Skill is not written.
chunk_json::OrderedJson CopToJson(const CopData& cop);

EnergyData EnergyFromJson(const chunk_json::Json& value);
// SpritesPaths is read as written; callers recompute it with FillPaths.
FluffSetData FluffFromJson(const chunk_json::Json& value);
CopData CopFromJson(const chunk_json::Json& value);

}  // namespace precinct::model
