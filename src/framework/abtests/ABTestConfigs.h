// The configuration of A/B tests: the tests and their weighted groups.
#pragma once

#include <cstdint>
#include <string>

#include "framework/config/EntityField.h"
#include "framework/config/EntityWithId.h"

namespace precinct::framework {

class EntityRegistry;

class ABTestConfig : public EntityWithId {
public:
    std::string Name;  // as reported to analytics
    bool IsActive = false;
    bool IsOnlyNewPlayers = false;  // rolled only at a start without a save
    bool IsOnlyOldPlayers = false;  // rolled only at a start with a save

    // The base check, not both player limits, and at least one group of this test.
    bool Validate(const EntityMap& allEntities) const override;

    static void DescribeFields(EntityFields<ABTestConfig>& fields);
};

// One group of a test; subclasses carry parameters for the feature under test.
class ABTestGroupConfig : public EntityWithId {
public:
    std::int32_t Weight = 0;  // the group's share of the roll
    std::string ABTestId;
    std::string Name;  // as reported to analytics

    static void DescribeFields(EntityFields<ABTestGroupConfig>& fields);
};

class ABTestGroupExample1 : public ABTestGroupConfig {
public:
    std::int32_t Example1IntValue = 0;
    static void DescribeFields(EntityFields<ABTestGroupExample1>& fields);
};

class ABTestGroupExample2 : public ABTestGroupConfig {
public:
    std::int32_t Example2IntValue = 0;
    static void DescribeFields(EntityFields<ABTestGroupExample2>& fields);
};

// ABTestConfig, ABTestGroupConfig and the two example groups.
void RegisterABTestEntities(EntityRegistry& registry);

}  // namespace precinct::framework
