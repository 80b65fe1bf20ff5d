/*
 * Ties the fields of the A/B test and group configs to their names in the configuration, checks a
 * test against the other entities and registers the types.
 */
#include "framework/abtests/ABTestConfigs.h"

#include <algorithm>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityRegistry.h"

namespace precinct::framework {

void ABTestConfig::DescribeFields(EntityFields<ABTestConfig>& fields) {
    fields.Field("Name", &ABTestConfig::Name)
        .Field("IsActive", &ABTestConfig::IsActive)
        .Field("IsOnlyNewPlayers", &ABTestConfig::IsOnlyNewPlayers)
        .Field("IsOnlyOldPlayers", &ABTestConfig::IsOnlyOldPlayers);
}

void ABTestGroupConfig::DescribeFields(EntityFields<ABTestGroupConfig>& fields) {
    fields.Field("Weight", &ABTestGroupConfig::Weight)
        .Field("ABTestId", &ABTestGroupConfig::ABTestId)
        .Field("Name", &ABTestGroupConfig::Name);
}

void ABTestGroupExample1::DescribeFields(EntityFields<ABTestGroupExample1>& fields) {
    fields.Field("Example1IntValue", &ABTestGroupExample1::Example1IntValue);
}

void ABTestGroupExample2::DescribeFields(EntityFields<ABTestGroupExample2>& fields) {
    fields.Field("Example2IntValue", &ABTestGroupExample2::Example2IntValue);
}

bool ABTestConfig::Validate(const EntityMap& allEntities) const {
    // A start either has a save or has none, so a test with both limits could never be rolled.
    if (!EntityWithId::Validate(allEntities) || (IsOnlyNewPlayers && IsOnlyOldPlayers)) return false;
    return std::any_of(allEntities.begin(), allEntities.end(), [this](const EntityWithId* entity) {
        // The cast also accepts subclasses, so a test whose only groups are example groups passes.
        // Other entities give null and are skipped.
        const auto* group = dynamic_cast<const ABTestGroupConfig*>(entity);
        return group && group->ABTestId == Id;
    });
}

void RegisterABTestEntities(EntityRegistry& registry) {
    registry.Register<ABTestConfig>();
    registry.Register<ABTestGroupConfig>();
    // The second type argument names the base class, whose fields the example's own DescribeFields
    // leaves out.
    registry.Register<ABTestGroupExample1, ABTestGroupConfig>();
    registry.Register<ABTestGroupExample2, ABTestGroupConfig>();
}

}  // namespace precinct::framework
