/*
 * Turns the text cells of imported sheet columns into the list fields of three configuration
 * types. Each parser first casts the given entity to its own type, then picks the field by column
 * name and appends to it. Plain text lists are copied cell by cell, while applicant groups are
 * split into an id and a count and checked. Since parsers append and never clear, parsing the same
 * column twice doubles its entries.
 */
#include "model/config/ListColumnParsers.h"

#include <stdexcept>

#include "framework/config/NumberStyles.h"
#include "model/config/LaborConfigs.h"
#include "model/config/ModelEntityTypes.h"
#include "model/config/OfficerConfigs.h"

namespace precinct::model {

namespace {

// The cast happens before the column name is looked at, so a wrong entity throws even for a column
// that would be ignored. The expected name serves only the error text.
template <class T>
T& As(framework::EntityWithId& origin, const std::string& expected) {
    auto* typed = dynamic_cast<T*>(&origin);
    if (!typed) throw std::invalid_argument("The parser of " + expected + " was given " + origin.ToString());
    return *typed;
}

void AppendCells(std::vector<std::string>& field, const SheetRows& data) {
    for (const auto& row : data) field.insert(field.end(), row.begin(), row.end());
}

}  // namespace

// The loop runs one step past the last character to close the final part: "a=3" gives "a" and "3",
// "a=" gives "a" and "", and an empty cell gives one empty part. The parts are views, so the
// cell's text must outlive them.
std::vector<std::string_view> SplitAtSeparators(std::string_view cell) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= cell.size(); ++i) {
        if (i == cell.size() || cell[i] == '=' || cell[i] == ':' || cell[i] == ',') {
            parts.push_back(cell.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

void ApplicantParser::ParseComplexList(framework::EntityWithId& origin, std::string_view name, const SheetRows& data) {
    auto& config = As<ApplicantConfig>(origin, GetBaseType());
    if (name == "FluffSet") AppendCells(config.FluffSet, data);
}

std::string ApplicantParser::GetBaseType() const { return std::string(ConfigTypeNames::Namespace) + "ApplicantConfig"; }

void FluffSetParser::ParseComplexList(framework::EntityWithId& origin, std::string_view name, const SheetRows& data) {
    auto& config = As<FluffSetConfig>(origin, GetBaseType());
    const std::pair<std::string_view, std::vector<std::string> FluffSetConfig::*> columns[] = {
        {"FaceFilename", &FluffSetConfig::FaceFilename},   {"HairFilename", &FluffSetConfig::HairFilename},
        {"EyesFilename", &FluffSetConfig::EyesFilename},   {"NoseFilename", &FluffSetConfig::NoseFilename},
        {"MouthFilename", &FluffSetConfig::MouthFilename}, {"AccessoryFilename", &FluffSetConfig::AccessoryFilename},
        {"HatFilename", &FluffSetConfig::HatFilename},     {"NameLocKey", &FluffSetConfig::NameLocKey},
        {"SurnameLocKey", &FluffSetConfig::SurnameLocKey}, {"BiographyLocKey", &FluffSetConfig::BiographyLocKey},
    };
    // A name that matches no column leaves the entity unchanged.
    for (const auto& [column, field] : columns)
        if (name == column) AppendCells(config.*field, data);
}

std::string FluffSetParser::GetBaseType() const { return std::string(ConfigTypeNames::Namespace) + "FluffSetConfig"; }

void LaborExchangeParser::ParseComplexList(framework::EntityWithId& origin, std::string_view name,
                                           const SheetRows& data) {
    auto& config = As<LaborExchangeConfig>(origin, GetBaseType());
    if (name != "ApplicantGroups") return;
    // Rows are collected here first, so a bad row throws before the entity's own list is touched.
    std::vector<ApplicantGroup> parsed;
    for (const auto& row : data) {
        if (row.empty()) throw ListColumnError(config.Id + ": ApplicantGroups has a row without cells");
        // Only the first cell counts, and parts after the second are ignored: "a=3:9" gives id "a"
        // with count 3.
        const auto parts = SplitAtSeparators(row.front());
        if (parts.size() < 2)
            throw ListColumnError(config.Id + ": ApplicantGroups cell \"" + row.front() + "\" has no count");
        const auto count = framework::ParseInt32IntegerStyle(parts[1]);
        if (!count)
            throw ListColumnError(config.Id + ": ApplicantGroups count \"" + std::string(parts[1]) +
                                  "\" is not a whole number");
        parsed.push_back({std::string(parts[0]), *count});
    }
    config.ApplicantGroups.insert(config.ApplicantGroups.end(), parsed.begin(), parsed.end());
}

// This constant is returned as it stands, without the namespace prefix the other two parsers add.
std::string LaborExchangeParser::GetBaseType() const { return ConfigTypeNames::LaborExchangeConfig; }

}  // namespace precinct::model
