/*
 * Converts officers, their appearance and their energy to JSON and back. Two tables pair each
 * text's JSON name with its member and drive both directions, so an entry added to a table is
 * written and read alike, while the numbers are listed by hand in each function. The names are the
 * save format: after a rename, the value in an existing save is no longer found under the new
 * name.
 */
#include "model/officers/OfficerJson.h"

namespace precinct::model {

using chunk_json::Json;
using chunk_json::OrderedJson;
using chunk_json::Read;

namespace {

// The text members of the appearance, in their saved order.
constexpr std::pair<const char*, std::string FluffSetData::*> FluffTexts[] = {
    {"Face", &FluffSetData::Face},
    {"Hair", &FluffSetData::Hair},
    {"Eyes", &FluffSetData::Eyes},
    {"Nose", &FluffSetData::Nose},
    {"Mouth", &FluffSetData::Mouth},
    {"Accessory", &FluffSetData::Accessory},
    {"Hat", &FluffSetData::Hat},
    {"NameLocKey", &FluffSetData::NameLocKey},
    {"SurnameLocKey", &FluffSetData::SurnameLocKey},
    {"BiographyLocKey", &FluffSetData::BiographyLocKey},
};

// A path left out here would be neither written nor read, with no error to show it.
constexpr std::pair<const char*, std::string FluffSetSpritesPaths::*> PathTexts[] = {
    {"FacePath", &FluffSetSpritesPaths::FacePath},   {"HairPath", &FluffSetSpritesPaths::HairPath},
    {"EyesPath", &FluffSetSpritesPaths::EyesPath},   {"NosePath", &FluffSetSpritesPaths::NosePath},
    {"MouthPath", &FluffSetSpritesPaths::MouthPath}, {"AccessoryPath", &FluffSetSpritesPaths::AccessoryPath},
    {"HatPath", &FluffSetSpritesPaths::HatPath},
};

}  // namespace

// Members are written in the order of assignment, so moving these lines changes the saved text.
// EnergyFromJson has to use the same three names.
OrderedJson EnergyToJson(const EnergyData& energy) {
    OrderedJson json = OrderedJson::object();
    json["Energy"] = energy.Energy;
    json["MaxEnergy"] = energy.MaxEnergy;
    json["EnergyReplenishTime"] = energy.EnergyReplenishTime;
    return json;
}

OrderedJson FluffToJson(const FluffSetData& fluff) {
    OrderedJson json = OrderedJson::object();
    for (const auto& [name, member] : FluffTexts) json[name] = fluff.*member;
    if (fluff.SpritesPaths) {
        OrderedJson paths = OrderedJson::object();
        for (const auto& [name, member] : PathTexts) paths[name] = (*fluff.SpritesPaths).*member;
        json["SpritesPaths"] = std::move(paths);
    } else {
        // Missing paths are written as an explicit null, so the member is present either way.
        json["SpritesPaths"] = nullptr;
    }
    return json;
}

OrderedJson CopToJson(const CopData& cop) {
    OrderedJson json = OrderedJson::object();
    json["Id"] = cop.Id;
    json["Experience"] = cop.Experience;
    json["MaxExperience"] = cop.MaxExperience;
    json["FluffSetData"] = FluffToJson(cop.FluffSetData);
    json["EnergyData"] = EnergyToJson(cop.EnergyData);
    return json;
}

EnergyData EnergyFromJson(const Json& value) {
    chunk_json::RequireObject(value);
    EnergyData energy;
    Read(value, "Energy", energy.Energy);
    Read(value, "MaxEnergy", energy.MaxEnergy);
    Read(value, "EnergyReplenishTime", energy.EnergyReplenishTime);
    return energy;
}

FluffSetData FluffFromJson(const Json& value) {
    chunk_json::RequireObject(value);
    FluffSetData fluff;
    for (const auto& [name, member] : FluffTexts) Read(value, name, fluff.*member);
    // Without such an object the optional stays empty, which differs from paths that are present
    // but blank.
    if (const Json* paths = chunk_json::FindObject(value, "SpritesPaths")) {
        FluffSetSpritesPaths read;
        // Contexts nest: for the first officer of a loaded chunk they are "Chunk OFFICERS", "[0]",
        // "FluffSetData" and "SpritesPaths".
        chunk_json::InContext("SpritesPaths", [&] {
            for (const auto& [name, member] : PathTexts) Read(*paths, name, read.*member);
        });
        fluff.SpritesPaths = std::move(read);
    }
    return fluff;
}

CopData CopFromJson(const Json& value) {
    chunk_json::RequireObject(value);
    CopData cop;
    Read(value, "Id", cop.Id);
    Read(value, "Experience", cop.Experience);
    Read(value, "MaxExperience", cop.MaxExperience);
    // Without this object the appearance keeps its empty names, and the FillPaths call in
    // CopsProvider::SetData then fails the load.
    if (const Json* fluff = chunk_json::FindObject(value, "FluffSetData"))
        cop.FluffSetData = chunk_json::InContext("FluffSetData", [&] { return FluffFromJson(*fluff); });
    // Without this object the officer keeps the default energy, which is 0 for all three numbers.
    if (const Json* energy = chunk_json::FindObject(value, "EnergyData"))
        cop.EnergyData = chunk_json::InContext("EnergyData", [&] { return EnergyFromJson(*energy); });
    return cop;
}

}  // namespace precinct::model
