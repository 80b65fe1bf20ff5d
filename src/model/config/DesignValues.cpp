/*
 * Reads single tuning numbers and texts from the configuration by fixed id, and supplies a
 * fallback for each. Most functions are one-line calls into the local Float and Int helpers, which
 * differ in where the fallback is applied. The functions keep no state and look the entry up on
 * every call, so a caller sees whatever the given manager holds at that moment. The few values
 * that need different fallbacks for a missing and an unreadable entry, or that must exist, handle
 * the entry themselves.
 */
#include "model/config/DesignValues.h"

#include "framework/config/MetaConfig.h"
#include "model/ModelErrors.h"
#include "model/config/Constants.h"
#include "model/config/ModelExtension.h"

namespace precinct::model::DesignValues {

namespace {

using framework::IConfigManager;
using framework::MetaConfig;

// Tells two failures apart: missing is returned when there is no entry at all, while unparsable
// goes to GetFloat for an entry whose text is not a number.
float Float(const IConfigManager& config, std::string_view id, float missing, float unparsable) {
    const auto* value = config.Get<MetaConfig>(id);
    return value ? value->GetFloat(unparsable) : missing;
}

float Float(const IConfigManager& config, std::string_view id, float defaultValue) {
    return Float(config, id, defaultValue, defaultValue);
}

std::int32_t Int(const IConfigManager& config, std::string_view id, std::int32_t defaultValue) {
    return ModelExtension::GetDesignInt(config, id, defaultValue);
}

// Seconds per hour, so 4 * Hours is 14400 and 23 * Hours is 82800.
constexpr float Hours = 3600.0f;

}  // namespace

std::int32_t TrafficCarCount(const IConfigManager& config) { return Int(config, Constants::TrafficCarCountId, 10); }
float TrafficCarSpeed(const IConfigManager& config) { return Float(config, Constants::TrafficCarSpeedId, 1); }
// 28800 s is 8 h and 68400 s is 19 h. These two entries are separate from the day and night phase
// starts below, whose ids differ only in the case of the first letter.
float DayStartTime(const IConfigManager& config) { return Float(config, Constants::DayStartTimeId, 28800); }
float NightStartTime(const IConfigManager& config) { return Float(config, Constants::NightStartTimeId, 68400); }
float MorningPhaseStart(const IConfigManager& config) {
    return Float(config, Constants::MorningPhaseStartId, 4 * Hours);
}
float DayPhaseStart(const IConfigManager& config) { return Float(config, Constants::DayPhaseStartId, 12 * Hours); }
float EveningPhaseStart(const IConfigManager& config) {
    return Float(config, Constants::EveningPhaseStartId, 17 * Hours);
}
float NightPhaseStart(const IConfigManager& config) { return Float(config, Constants::NightPhaseStartId, 23 * Hours); }
float CallMarkThresholdRed(const IConfigManager& config) { return Float(config, Constants::CallMarkThresholdRedId, 1); }
float CallMarkThresholdYellow(const IConfigManager& config) {
    // The only float here with two fallbacks: no entry gives 2, an entry that is not a number
    // gives 1.
    return Float(config, Constants::CallMarkThresholdYellowId, 2, 1);
}
float CallLowChanceThreshold(const IConfigManager& config) {
    return Float(config, Constants::CallLowChanceThresholdId, 0);
}
float CallMediumChanceThreshold(const IConfigManager& config) {
    return Float(config, Constants::CallMediumChanceThresholdId, 0);
}
std::int32_t NoNeedOfficersToStartTutorial(const IConfigManager& config) {
    return Int(config, Constants::NoNeedOfficersToStartTutorialId, 0);
}

std::vector<std::string> CrimeIconsCollection(const IConfigManager& config) {
    const auto* value = config.Get<MetaConfig>(Constants::CrimeIconsCollectionId);
    // An entry without a value is treated like no entry, so the dereference below is always valid.
    if (!value || !value->Value)
        throw MissingConfigError("Design value " + std::string(Constants::CrimeIconsCollectionId) + " is missing");
    std::vector<std::string> paths;
    std::string_view rest = *value->Value;
    // Cuts one path per turn: "a;b" gives "a" and then, with no separator left, "b". Empty pieces
    // are kept, so "a;" gives "a" and "", and an empty value gives one empty path.
    while (true) {
        const auto separator = rest.find(';');
        // Without a separator the length is npos, which takes all the remaining text.
        paths.emplace_back(rest.substr(0, separator));
        if (separator == std::string_view::npos) break;
        rest.remove_prefix(separator + 1);
    }
    return paths;
}

std::int32_t MaxOwnedCops(const IConfigManager& config) { return Int(config, Constants::MaxOwnedCopsId, 0); }
std::int32_t MaxCopEnergy(const IConfigManager& config) { return Int(config, Constants::MaxCopEnergyId, 0); }
std::int32_t MaxCopExperience(const IConfigManager& config) { return Int(config, Constants::MaxCopExperienceId, 0); }
std::int32_t EnergyReplenishTime(const IConfigManager& config) {
    return Int(config, Constants::EnergyReplenishTimeId, 0);
}
std::int32_t MedianCopExperience(const IConfigManager& config) {
    return Int(config, Constants::MedianCopExperienceId, 0);
}

std::int32_t ServerLaborExchangeUpdateTime(const IConfigManager& config) {
    const auto* value = config.Get<MetaConfig>(Constants::ServerLaborExchangeUpdateTimeId);
    // Read directly because the two fallbacks differ: 72000 s is 20:00, while an unreadable entry
    // gives 0, which is midnight.
    return value ? value->GetInt(0) : 72000;
}

std::int32_t LowExpThreshold(const IConfigManager& config) {
    return Int(config, Constants::LowExpThresholdId, Constants::LowThresholdDefault);
}
std::int32_t MediumExpThreshold(const IConfigManager& config) {
    return Int(config, Constants::MediumExpThresholdId, Constants::MediumThresholdDefault);
}
// The entry's id is the text "MinCopCountName", not the function's name.
std::int32_t MinCopCount(const IConfigManager& config) { return Int(config, Constants::MinCopCountName, 6); }
std::int32_t MaxPossibleInvestigationActions(const IConfigManager& config) {
    return Int(config, Constants::Design::MaxPossibleInvestigationActions, 2);
}
std::optional<std::string> OutsideDepartmentIconPath(const IConfigManager& config) {
    // The nullopt default lets the caller tell a missing path from one that is set.
    return ModelExtension::GetDesignString(config, Constants::Design::OutsideDepartmentIconPath, std::nullopt);
}

}  // namespace precinct::model::DesignValues
