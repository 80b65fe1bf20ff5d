// One A/B assignment: in memory (the test and the rolled group) and as saved (their ids).
#pragma once

#include <string>

#include "framework/abtests/ABTestConfigs.h"
#include "framework/save/GenericSaveDataProvider.h"

namespace precinct::framework {

class ABTestEntity {
public:
    // Every argument is required: an empty id names "id", then a missing group "groupConfig", then a
    // missing test "testConfig" in an ArgumentNullError.
    ABTestEntity(std::string id, const ABTestConfig* testConfig, const ABTestGroupConfig* groupConfig);

    const std::string& Id() const { return _id; }
    const ABTestConfig& TestConfig() const { return *_testConfig; }
    const ABTestGroupConfig& GroupConfig() const { return *_groupConfig; }

    bool operator==(const ABTestEntity&) const = default;

private:
    std::string _id;
    const ABTestConfig* _testConfig;
    const ABTestGroupConfig* _groupConfig;
};

struct ABTestDto {
    std::string TestConfigKey;   // the test's id
    std::string GroupConfigKey;  // the group's id
    bool operator==(const ABTestDto&) const = default;
};

PRECINCT_JSON_RECORD(ABTestDto, TestConfigKey, GroupConfigKey)

}  // namespace precinct::framework
