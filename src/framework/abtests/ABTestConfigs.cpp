#include "framework/abtests/ABTestConfigs.h"

#include <algorithm>

namespace precinct::framework {

bool ABTestConfig::Validate(const EntityMap& allEntities) const {
    if (!EntityWithId::Validate(allEntities) || (IsOnlyNewPlayers && IsOnlyOldPlayers)) return false;
    return std::any_of(allEntities.begin(), allEntities.end(), [this](const EntityWithId* entity) {
        const auto* group = dynamic_cast<const ABTestGroupConfig*>(entity);
        return group && group->ABTestId == Id;
    });
}

void RegisterABTestEntities(EntityRegistry& registry) {
    registry.Register<ABTestConfig>();
    registry.Register<ABTestGroupConfig>();
    registry.Register<ABTestGroupExample1, ABTestGroupConfig>();
    registry.Register<ABTestGroupExample2, ABTestGroupConfig>();
}

}  // namespace precinct::framework
