// Lookups over the configuration store: feature flags, the owned-officer limit and the experience
// thresholds. Each reads the store on every call and caches nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/config/ConfigManager.h"

namespace precinct::model {

class FeatureConfig;

class IFeatureConfigResolver {
public:
    virtual ~IFeatureConfigResolver() = default;
    // The flag's row, or null. Obsolete: kept for old callers; new ones use IsEnabled.
    virtual const FeatureConfig* GetFeatureConfigById(std::string_view id) const = 0;
    // True only when the flag exists and is on.
    virtual bool IsEnabled(std::string_view featureId) const = 0;
};

class FeatureConfigResolver final : public IFeatureConfigResolver {
public:
    explicit FeatureConfigResolver(const framework::IConfigManager& configManager) : _configManager(configManager) {}
    const FeatureConfig* GetFeatureConfigById(std::string_view id) const override;
    bool IsEnabled(std::string_view featureId) const override;

private:
    const framework::IConfigManager& _configManager;
};

class IDesignDataResolver {
public:
    virtual ~IDesignDataResolver() = default;
    // The design value "MaxOwnedCops"; 0 when missing or not a whole number.
    virtual std::int32_t GetMaxOwnedCopsValue() const = 0;
};

class DesignDataResolver final : public IDesignDataResolver {
public:
    explicit DesignDataResolver(const framework::IConfigManager& configManager) : _configManager(configManager) {}
    std::int32_t GetMaxOwnedCopsValue() const override;

private:
    const framework::IConfigManager& _configManager;
};

// How an officer card bands experience.
enum class ExperienceBand { Low, Medium, High };

class IExperienceFeature {
public:
    virtual ~IExperienceFeature() = default;
    // The flag "Energy".
    virtual bool IsEnabled() const = 0;
    virtual std::int32_t LowExpThreshold() const = 0;
    virtual std::int32_t MediumExpThreshold() const = 0;
};

class ExperienceFeature final : public IExperienceFeature {
public:
    ExperienceFeature(const framework::IConfigManager& configManager, const IFeatureConfigResolver& features)
        : _configManager(configManager), _features(features) {}
    bool IsEnabled() const override;
    std::int32_t LowExpThreshold() const override;
    std::int32_t MediumExpThreshold() const override;

private:
    const framework::IConfigManager& _configManager;
    const IFeatureConfigResolver& _features;
};

// Low up to and including the low threshold, high above the medium one, medium between.
ExperienceBand GetExperienceBand(std::int32_t experience, const IExperienceFeature& feature);

}  // namespace precinct::model
