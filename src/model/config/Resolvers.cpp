/*
 * Answers questions about flags, limits and experience by going to the configuration store at the
 * time of the call. ExperienceFeature combines two sources: its switch comes from the flag
 * resolver, its thresholds from design values.
 */
#include "model/config/Resolvers.h"

#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "model/config/FeatureConfigs.h"

namespace precinct::model {

const FeatureConfig* FeatureConfigResolver::GetFeatureConfigById(std::string_view id) const {
    return _configManager.Get<FeatureConfig>(id);
}

bool FeatureConfigResolver::IsEnabled(std::string_view featureId) const {
    const FeatureConfig* flag = _configManager.Get<FeatureConfig>(featureId);
    // An unknown id reads as off, so a missing row never turns a feature on.
    return flag && flag->IsEnabled;
}

std::int32_t DesignDataResolver::GetMaxOwnedCopsValue() const { return DesignValues::MaxOwnedCops(_configManager); }

bool ExperienceFeature::IsEnabled() const { return _features.IsEnabled(Constants::EnergyFeatureId); }

std::int32_t ExperienceFeature::LowExpThreshold() const { return DesignValues::LowExpThreshold(_configManager); }

std::int32_t ExperienceFeature::MediumExpThreshold() const { return DesignValues::MediumExpThreshold(_configManager); }

ExperienceBand GetExperienceBand(std::int32_t experience, const IExperienceFeature& feature) {
    // With thresholds 10 and 20, 10 is Low, 11 and 20 are Medium, and 21 is High.
    if (experience <= feature.LowExpThreshold()) return ExperienceBand::Low;
    if (experience <= feature.MediumExpThreshold()) return ExperienceBand::Medium;
    return ExperienceBand::High;
}

}  // namespace precinct::model
