// The player's A/B assignments, saved under "AB_TESTS", and the queries features ask of them.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/abtests/ABTestEntity.h"
#include "framework/config/ConfigManager.h"
#include "framework/save/GenericDataProvider.h"
#include "platform/log/Log.h"

namespace precinct::framework {

// The player has no assignment for the test asked about, or a test cannot be rolled.
class ABTestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IABTestProvider {
public:
    virtual ~IABTestProvider() = default;

    // The group assigned for the test; an ABTestError "Can't Provide Group By Key " + testKey when none.
    virtual const ABTestGroupConfig& GetGroup(std::string_view testKey) const = 0;
    // The group of the first assignment for the test; null when none. An empty key is an ArgumentNullError.
    virtual const ABTestGroupConfig* TryGetGroup(std::string_view testKey) const = 0;

    // As TryGetGroup, but only a group that is a T.
    template <class T>
    const T* TryGetGroup(std::string_view testKey) const {
        return dynamic_cast<const T*>(TryGetGroup(testKey));
    }
    template <class T>
    const T& GetGroup(std::string_view testKey) const {
        if (const T* group = TryGetGroup<T>(testKey)) return *group;
        throw ABTestError("Can't Provide Group By Key " + std::string(testKey));
    }
};

inline constexpr std::string_view ABTestsSaveKey = "AB_TESTS";

class ABTestProvider final : public GenericDataProvider<ABTestEntity, ABTestDto>, public IABTestProvider {
public:
    ABTestProvider(const IConfigManager& configManager, platform::ILog& log);

    using IABTestProvider::GetGroup;
    using IABTestProvider::TryGetGroup;
    const ABTestGroupConfig& GetGroup(std::string_view testKey) const override;
    const ABTestGroupConfig* TryGetGroup(std::string_view testKey) const override;

protected:
    ABTestDto Convert(const ABTestEntity& entity) const override;
    // A record whose test or group the configuration no longer has is dropped with a warning.
    std::optional<ABTestEntity> Convert(const ABTestDto& record) const override;

private:
    const IConfigManager& _configManager;
    platform::ILog& _log;
};

}  // namespace precinct::framework
