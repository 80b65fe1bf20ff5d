// The starting officers and the pools officers' appearances and biographies are drawn from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityWithId.h"

namespace precinct::model {

using framework::EntityFields;
using framework::EntityWithId;

// A starting officer; the energy and experience limits come from design values instead of the
// columns kept here.
class PoliceOfficerConfig : public EntityWithId {
public:
    // The bool and integer members have initialisers because they would otherwise be indeterminate
    // in a default-initialised object; the strings start out empty by themselves.
    bool IsAvailableFromStart = false;
    std::int32_t StartExperience = 0;
    // Kept as a plain id: this class has no PostParse and no linked pointer, so code that needs
    // the set has to look it up.
    std::string FluffSet;  // FluffSetConfig id
    // This column and MaxExperience are still described below, so they can hold numbers that
    // differ from the limits in force. Don't take a limit from here.
    std::int32_t MaxEnergy = 0;
    std::int32_t MaxExperience = 0;
    std::int32_t EnergyReplenishTime = 0;
    std::int32_t PowerPoints = 0;  // obsolete
    std::string PortraitPath;
    std::string NameLocalizationKey;

    // Pairs a column name with the member that holds it. The strings are independent of the C++
    // names, so renaming a member must leave its string as it is, or the bundle's column no longer
    // matches.
    static void DescribeFields(EntityFields<PoliceOfficerConfig>& f) {
        f.Field("IsAvailableFromStart", &PoliceOfficerConfig::IsAvailableFromStart)
            .Field("StartExperience", &PoliceOfficerConfig::StartExperience)
            .Field("FluffSet", &PoliceOfficerConfig::FluffSet)
            .Field("MaxEnergy", &PoliceOfficerConfig::MaxEnergy)
            .Field("MaxExperience", &PoliceOfficerConfig::MaxExperience)
            .Field("EnergyReplenishTime", &PoliceOfficerConfig::EnergyReplenishTime)
            .Field("PowerPoints", &PoliceOfficerConfig::PowerPoints)
            .Field("PortraitPath", &PoliceOfficerConfig::PortraitPath)
            .Field("NameLocalizationKey", &PoliceOfficerConfig::NameLocalizationKey);
    }
};

// The pools an officer's appearance and biography are drawn from.
class FluffSetConfig : public EntityWithId {
public:
    // The ten pools are separate vectors, and nothing in this class ties their lengths together or
    // keeps them from being empty. An index drawn for one pool is therefore not valid for another,
    // and code that draws from a pool has to allow for size zero.
    std::vector<std::string> FaceFilename;
    std::vector<std::string> HairFilename;
    std::vector<std::string> EyesFilename;
    std::vector<std::string> NoseFilename;
    std::vector<std::string> MouthFilename;
    std::vector<std::string> AccessoryFilename;
    std::vector<std::string> HatFilename;
    std::vector<std::string> NameLocKey;
    std::vector<std::string> SurnameLocKey;
    std::vector<std::string> BiographyLocKey;

    // Same pairing as for the officers, here with string lists as the members. A new pool needs
    // both a vector above and a line here.
    static void DescribeFields(EntityFields<FluffSetConfig>& f) {
        f.Field("FaceFilename", &FluffSetConfig::FaceFilename)
            .Field("HairFilename", &FluffSetConfig::HairFilename)
            .Field("EyesFilename", &FluffSetConfig::EyesFilename)
            .Field("NoseFilename", &FluffSetConfig::NoseFilename)
            .Field("MouthFilename", &FluffSetConfig::MouthFilename)
            .Field("AccessoryFilename", &FluffSetConfig::AccessoryFilename)
            .Field("HatFilename", &FluffSetConfig::HatFilename)
            .Field("NameLocKey", &FluffSetConfig::NameLocKey)
            .Field("SurnameLocKey", &FluffSetConfig::SurnameLocKey)
            .Field("BiographyLocKey", &FluffSetConfig::BiographyLocKey);
    }
};

}  // namespace precinct::model
