// The records of an officer: energy, appearance and the saved officer with its patrol-day copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/random/Random.h"

namespace precinct::model {

class PoliceOfficerConfig;

struct ApplicantData;

struct EnergyData {
    std::int32_t Energy = 0;
    std::int32_t MaxEnergy = 0;
    std::int32_t EnergyReplenishTime = 0;  // rest duration, seconds
    bool operator==(const EnergyData&) const = default;
};

// Resource paths of the seven portrait sprites.
struct FluffSetSpritesPaths {
    std::string FacePath;
    std::string HairPath;
    std::string EyesPath;
    std::string NosePath;
    std::string MouthPath;
    std::string AccessoryPath;
    std::string HatPath;
    bool operator==(const FluffSetSpritesPaths&) const = default;
};

// An officer's appearance: sprite file names, name keys and the paths made from the file names.
struct FluffSetData {
    std::string Face;
    std::string Hair;
    std::string Eyes;
    std::string Nose;
    std::string Mouth;
    std::string Accessory;
    std::string Hat;
    std::string NameLocKey;
    std::string SurnameLocKey;
    std::string BiographyLocKey;
    // Present once FillPaths has run.
    std::optional<FluffSetSpritesPaths> SpritesPaths;

    // Sets SpritesPaths to each part's portrait folder, "/" and its file name. A part without a file name
    // is a ModelError "One of the cop's appearance sprites has no name or null" and changes nothing.
    void FillPaths();
    bool operator==(const FluffSetData&) const = default;
};

// What every officer view reads: the saved officer and its patrol-day copy alike.
class ICopViewData {
public:
    virtual ~ICopViewData() = default;

    std::string Id;  // GUID text
    std::int32_t Experience = 0;
    std::int32_t MaxExperience = 0;  // recorded at creation; shown, not enforced
    model::FluffSetData FluffSetData;
    model::EnergyData EnergyData;

    // floor(Experience / 10).
    std::int32_t Skill() const;

protected:
    ICopViewData() = default;
    ICopViewData(const ICopViewData&) = default;
    ICopViewData& operator=(const ICopViewData&) = default;
};

// A saved officer.
class CopData final : public ICopViewData {
public:
    CopData() = default;
    // A new officer from a starting row: a new id from idRandom, the row's start experience.
    CopData(platform::IRandom& idRandom, const PoliceOfficerConfig& copConfig, const model::FluffSetData& fluffSetData,
            const model::EnergyData& energyData, std::int32_t maxExperience);
    // A hired applicant: a new id (not the applicant's), its experience, appearance and energy.
    CopData(platform::IRandom& idRandom, const ApplicantData& applicant, std::int32_t maxExperience);
};

// An officer's copy for one patrol day: changes to it never reach the saved officer.
class PatrolCopData final : public ICopViewData {
public:
    explicit PatrolCopData(const CopData& cop);
};

}  // namespace precinct::model
