// The design values of the fixed-id table, each read with its default. Values missing from the
// configuration read as the default; a value that is not a number reads as the same default, except
// where a function says otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"

namespace precinct::model::DesignValues {

std::int32_t TrafficCarCount(const framework::IConfigManager& config);  // 10
float TrafficCarSpeed(const framework::IConfigManager& config);         // 1
float DayStartTime(const framework::IConfigManager& config);            // 28800 s
float NightStartTime(const framework::IConfigManager& config);          // 68400 s
float MorningPhaseStart(const framework::IConfigManager& config);       // 4 h in seconds
float DayPhaseStart(const framework::IConfigManager& config);           // 12 h
float EveningPhaseStart(const framework::IConfigManager& config);       // 17 h
float NightPhaseStart(const framework::IConfigManager& config);         // 23 h
float CallMarkThresholdRed(const framework::IConfigManager& config);    // 1
// 2 when missing, 1 when present but not a number.
float CallMarkThresholdYellow(const framework::IConfigManager& config);
float CallLowChanceThreshold(const framework::IConfigManager& config);                // 0
float CallMediumChanceThreshold(const framework::IConfigManager& config);             // 0
std::int32_t NoNeedOfficersToStartTutorial(const framework::IConfigManager& config);  // 0
// The ";"-separated icon paths; the entry must exist (MissingConfigError otherwise).
std::vector<std::string> CrimeIconsCollection(const framework::IConfigManager& config);
std::int32_t MaxOwnedCops(const framework::IConfigManager& config);         // 0
std::int32_t MaxCopEnergy(const framework::IConfigManager& config);         // 0
std::int32_t MaxCopExperience(const framework::IConfigManager& config);     // 0
std::int32_t EnergyReplenishTime(const framework::IConfigManager& config);  // 0 s
std::int32_t MedianCopExperience(const framework::IConfigManager& config);  // 0
// Seconds after midnight UTC: 72000 when missing, 0 when present but not a whole number.
std::int32_t ServerLaborExchangeUpdateTime(const framework::IConfigManager& config);
std::int32_t LowExpThreshold(const framework::IConfigManager& config);                  // 10
std::int32_t MediumExpThreshold(const framework::IConfigManager& config);               // 20
std::int32_t MinCopCount(const framework::IConfigManager& config);                      // 6
std::int32_t MaxPossibleInvestigationActions(const framework::IConfigManager& config);  // 2
// None when missing.
std::optional<std::string> OutsideDepartmentIconPath(const framework::IConfigManager& config);

}  // namespace precinct::model::DesignValues
