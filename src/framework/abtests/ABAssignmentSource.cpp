/*
 * Turns the player's stored test assignments into pairs of test name and group name, one per
 * assignment in the model's order.
 */
#include "framework/abtests/ABAssignmentSource.h"

namespace precinct::framework {

std::vector<AbAssignment> ABAssignmentSource::Assignments() const {
    const auto& model = _assignments.Model();
    std::vector<AbAssignment> result;
    result.reserve(model.size());
    for (const auto& assignment : model)
        result.push_back({assignment.TestConfig().Name, assignment.GroupConfig().Name});
    return result;
}

}  // namespace precinct::framework
