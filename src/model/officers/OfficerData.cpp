/*
 * Makes portrait paths, the skill value and new officers from their sources. Neither CopData
 * constructor calls FillPaths, so a new officer has sprite paths only if the appearance passed in
 * had them.
 */
#include "model/officers/OfficerData.h"

#include <cmath>

#include "model/ModelErrors.h"
#include "model/config/Constants.h"
#include "model/config/OfficerConfigs.h"
#include "model/officers/ApplicantData.h"
#include "model/officers/Guid.h"

namespace precinct::model {

namespace {
std::string PathOf(std::string_view folder, const std::string& file) { return std::string(folder) + "/" + file; }
}  // namespace

void FluffSetData::FillPaths() {
    // All seven names are checked before the assignment below, so a throw leaves SpritesPaths as
    // it was. The name and biography keys are not checked.
    for (const std::string* part : {&Face, &Hair, &Eyes, &Nose, &Mouth, &Accessory, &Hat})
        if (part->empty()) throw ModelError("One of the cop's appearance sprites has no name or null");
    namespace P = Constants::FluffSetPath;
    // Filled by position: the order must match the fields of FluffSetSpritesPaths, and as all are
    // strings a swap would still compile.
    SpritesPaths = FluffSetSpritesPaths{PathOf(P::Face, Face), PathOf(P::Hair, Hair),   PathOf(P::Eyes, Eyes),
                                        PathOf(P::Nose, Nose), PathOf(P::Mouth, Mouth), PathOf(P::Accessory, Accessory),
                                        PathOf(P::Hat, Hat)};
}

// Same rule as ApplicantData::Skill; changing only one would make the skill jump on hiring.
std::int32_t ICopViewData::Skill() const { return static_cast<std::int32_t>(std::floor(Experience / 10.0)); }

CopData::CopData(platform::IRandom& idRandom, const PoliceOfficerConfig& copConfig,
                 const model::FluffSetData& fluffSetData, const model::EnergyData& energyData,
                 std::int32_t maxExperience) {
    Id = NewGuidText(idRandom);
    Experience = copConfig.StartExperience;
    MaxExperience = maxExperience;
    FluffSetData = fluffSetData;
    EnergyData = energyData;
}

CopData::CopData(platform::IRandom& idRandom, const ApplicantData& applicant, std::int32_t maxExperience) {
    Id = NewGuidText(idRandom);
    Experience = applicant.Experience;
    MaxExperience = maxExperience;
    FluffSetData = applicant.FluffData;
    EnergyData = applicant.EnergyData;
}

// Copies the base part, so the Id stays the officer's own, unlike in the CopData constructors,
// which draw a new one.
PatrolCopData::PatrolCopData(const CopData& cop) : ICopViewData(cop) {}

}  // namespace precinct::model
