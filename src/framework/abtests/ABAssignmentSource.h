// The player's A/B assignments as analytics reports them: the names of each test and its group.
#pragma once

#include <vector>

#include "framework/abtests/ABTestEntity.h"
#include "framework/save/DataProvider.h"
#include "framework/services/analytics/GlobalParameters.h"

namespace precinct::framework {

class ABAssignmentSource final : public IAbAssignmentSource {
public:
    // The provider must outlive the source (both are single instances of the application container).
    explicit ABAssignmentSource(const IDataProvider<ABTestEntity>& assignments) : _assignments(assignments) {}

    // Read afresh on every call, so an event sees the assignments as they are when it is sent.
    std::vector<AbAssignment> Assignments() const override;

private:
    const IDataProvider<ABTestEntity>& _assignments;
};

}  // namespace precinct::framework
