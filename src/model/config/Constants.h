// The fixed ids of the game: feature flags, design values, currencies and other names the code
// looks up in the configuration. Text constants only.
#pragma once

#include <array>
#include <string_view>

namespace precinct::model::Constants {

// Feature flags (FeatureConfig ids); a missing flag is off.
inline constexpr std::string_view EnergyFeatureId = "Energy";
inline constexpr std::string_view InvestigationFeatureId = "InvestigationFeature";
inline constexpr std::string_view GangFeatureId = "GangFeature";
inline constexpr std::string_view LaborExchangeFeatureId = "LaborExchange";

namespace Features {
inline constexpr std::string_view StationFeature = "StationFeature";
inline constexpr std::string_view MainScreenFeature = "MainScreenFeature";
inline constexpr std::string_view NewUiDesignFeature = "NewUiDesignFeature";
inline constexpr std::string_view TrafficFeature = "TrafficCarsFeature";
inline constexpr std::string_view CallNotificationsTime = "UseOldCallNotificationsTime";
inline constexpr std::string_view CallChoiceFeature = "CallChoisesFeature";
inline constexpr std::string_view ProbabilityBarDisableFeature = "ProbabilityDisableFeature";
}  // namespace Features

// Design values (MetaConfig ids).
inline constexpr std::string_view TrafficCarCountId = "TrafficCarCount";
inline constexpr std::string_view TrafficCarSpeedId = "TrafficCarSpeed";
// Seconds at which a patrol day's daylight starts; differs from the clock phase "startDayTime" in case only.
inline constexpr std::string_view DayStartTimeId = "StartDayTime";
inline constexpr std::string_view NightStartTimeId = "StartNightTime";
inline constexpr std::string_view MorningPhaseStartId = "startMorningTime";
inline constexpr std::string_view DayPhaseStartId = "startDayTime";
inline constexpr std::string_view EveningPhaseStartId = "startEveningTime";
inline constexpr std::string_view NightPhaseStartId = "startNightTime";
inline constexpr std::string_view CallMarkThresholdRedId = "CallMarkThresholdRed";
inline constexpr std::string_view CallMarkThresholdYellowId = "CallMarkThresholdYellow";
inline constexpr std::string_view CallLowChanceThresholdId = "CallLowChanceThreshold";
inline constexpr std::string_view CallMediumChanceThresholdId = "CallMediumChanceThreshold";
inline constexpr std::string_view NoNeedOfficersToStartTutorialId = "NoNeedOfficersToStartTutorial";
inline constexpr std::string_view CrimeIconsCollectionId = "CrimeIconsCollection";
inline constexpr std::string_view MaxOwnedCopsId = "MaxOwnedCops";
inline constexpr std::string_view MaxCopEnergyId = "MaxCopEnergy";
inline constexpr std::string_view MaxCopExperienceId = "MaxCopExperience";
inline constexpr std::string_view EnergyReplenishTimeId = "EnergyReplenishTime";
inline constexpr std::string_view MedianCopExperienceId = "MedianCopExperience";
inline constexpr std::string_view ServerLaborExchangeUpdateTimeId = "ServerLaborExchangeUpdateTime";
inline constexpr std::string_view LowExpThresholdId = "lowExpThreshold";
inline constexpr std::string_view MediumExpThresholdId = "midExpThreshold";
inline constexpr int LowThresholdDefault = 10;
inline constexpr int MediumThresholdDefault = 20;
inline constexpr std::string_view MinCopCountName = "MinCopCountName";

namespace Design {
inline constexpr std::string_view MaxPossibleInvestigationActions = "MaxPossibleInvestigationActions";
inline constexpr std::string_view OutsideDepartmentIconPath = "OutsideDepartmentIconPath";
}  // namespace Design

// Currencies (CurrencyConfig ids).
inline constexpr std::string_view SoftCurrencyId = "SoftCurrency";
inline constexpr std::string_view HardCurrencyId = "HardCurrency";

// The container id of the patrol scene's main camera.
inline constexpr std::string_view CameraMainId = "main";
// Localisation keys of why an officer cannot be sent to a call.
inline constexpr std::string_view OfficerLidOnCallBusyReason = "LidBusyOnCall";
inline constexpr std::string_view OfficerLidBusyNoEnergyReason = "LidBusyNoEnergy";
// Prefix of the labour exchange's advertisement cool-down timer.
inline constexpr std::string_view LaborAdsTimerPrefix = "ads_labor_update_";

// The resource folders of the seven portrait parts, in the order Face, Hair, Eyes, Nose, Mouth,
// Accessory, Hat.
namespace FluffSetPath {
inline constexpr std::string_view Face = "PolicePortrait/Face";
inline constexpr std::string_view Hair = "PolicePortrait/Hair";
inline constexpr std::string_view Eyes = "PolicePortrait/Eyes";
inline constexpr std::string_view Nose = "PolicePortrait/Nose";
inline constexpr std::string_view Mouth = "PolicePortrait/Mouth";
inline constexpr std::string_view Accessory = "PolicePortrait/Accessory";
inline constexpr std::string_view Hat = "PolicePortrait/Hat";
inline constexpr std::array<std::string_view, 7> All = {Face, Hair, Eyes, Nose, Mouth, Accessory, Hat};
}  // namespace FluffSetPath

}  // namespace precinct::model::Constants
