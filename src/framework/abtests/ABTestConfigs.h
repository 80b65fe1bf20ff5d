// The configuration of A/B tests: the tests and their weighted groups.
#pragma once

#include <cstdint>
#include <string>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityRegistry.h"
#include "framework/config/EntityWithId.h"

namespace precinct::framework {

class ABTestConfig : public EntityWithId {
public:
    std::string Name;  // as reported to analytics
    bool IsActive = false;
    bool IsOnlyNewPlayers = false;  // rolled only at a start without a save
    bool IsOnlyOldPlayers = false;  // rolled only at a start with a save

    // The base check, not both player limits, and at least one group of this test.
    bool Validate(const EntityMap& allEntities) const override;

    static void DescribeFields(EntityFields<ABTestConfig>& fields) {
        fields.Field("Name", &ABTestConfig::Name)
            .Field("IsActive", &ABTestConfig::IsActive)
            .Field("IsOnlyNewPlayers", &ABTestConfig::IsOnlyNewPlayers)
            .Field("IsOnlyOldPlayers", &ABTestConfig::IsOnlyOldPlayers);
    }
};

// One group of a test; subclasses carry parameters for the feature under test.
class ABTestGroupConfig : public EntityWithId {
public:
    std::int32_t Weight = 0;  // the group's share of the roll
    std::string ABTestId;
    std::string Name;  // as reported to analytics

    static void DescribeFields(EntityFields<ABTestGroupConfig>& fields) {
        fields.Field("Weight", &ABTestGroupConfig::Weight)
            .Field("ABTestId", &ABTestGroupConfig::ABTestId)
            .Field("Name", &ABTestGroupConfig::Name);
    }
};

class ABTestGroupExample1 : public ABTestGroupConfig {
public:
    std::int32_t Example1IntValue = 0;
    static void DescribeFields(EntityFields<ABTestGroupExample1>& fields) {
        fields.Field("Example1IntValue", &ABTestGroupExample1::Example1IntValue);
    }
};

class ABTestGroupExample2 : public ABTestGroupConfig {
public:
    std::int32_t Example2IntValue = 0;
    static void DescribeFields(EntityFields<ABTestGroupExample2>& fields) {
        fields.Field("Example2IntValue", &ABTestGroupExample2::Example2IntValue);
    }
};

// ABTestConfig, ABTestGroupConfig and the two example groups.
void RegisterABTestEntities(EntityRegistry& registry);

}  // namespace precinct::framework
