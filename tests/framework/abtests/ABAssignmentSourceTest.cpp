/*
 * Checks that ABAssignmentSource reports a provider's current tests as pairs of test name and
 * group name, in the order the models were added, and that AbGroupLabel joins these into one
 * string.
 */
#include <gtest/gtest.h>

#include "framework/abtests/ABAssignmentSource.h"
#include "framework/abtests/ABTestProvider.h"
#include "framework/config/ConfigManager.h"

namespace precinct::framework {
namespace {

ABTestConfig TestNamed(std::string id, std::string name) {
    ABTestConfig test;
    test.Id = std::move(id);
    test.Name = std::move(name);
    return test;
}

ABTestGroupConfig GroupNamed(std::string id, std::string testId, std::string name) {
    ABTestGroupConfig group;
    group.Id = std::move(id);
    group.ABTestId = std::move(testId);
    group.Name = std::move(name);
    return group;
}

TEST(ABAssignmentSourceTest, ReportsTheNamesOfTheAssignmentsInModelOrder) {
    EntityRegistry registry;
    platform::NullLog log;
    ConfigManager config{registry, log};
    ABTestProvider provider{config, log};
    const ABAssignmentSource source(provider);
    EXPECT_TRUE(source.Assignments().empty());
    // With no assignments the label is an empty string, without separators.
    EXPECT_EQ(AbGroupLabel(source.Assignments()), "");

    // Names, not ids, and the order of the model: the label analytics builds from them.
    const ABTestConfig second = TestNamed("t2", "Shop"), first = TestNamed("t1", "Tutorial");
    // Test t2 is added before t1, so sorting by id or returning ids would both change the label.
    // The configs are passed by address and live until the test ends.
    const ABTestGroupConfig secondGroup = GroupNamed("t2_a", "t2", "Cheap"),
                            firstGroup = GroupNamed("t1_b", "t1", "Short");
    provider.AddModel(ABTestEntity("t2", &second, &secondGroup));
    provider.AddModel(ABTestEntity("t1", &first, &firstGroup));
    const auto assignments = source.Assignments();
    ASSERT_EQ(assignments.size(), 2u);
    EXPECT_EQ(assignments[0].TestName, "Shop");
    EXPECT_EQ(assignments[0].GroupName, "Cheap");
    EXPECT_EQ(AbGroupLabel(assignments), "Shop:Cheap/Tutorial:Short");

    // The same source object must now report nothing, so it has to read the provider on each call
    // and not keep an earlier result.
    provider.ClearAll();
    EXPECT_TRUE(source.Assignments().empty());
}

}  // namespace
}  // namespace precinct::framework
