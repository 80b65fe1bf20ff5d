/*
 * Turns assignments into saved pairs of ids and back, and answers which group the player has for a
 * test. Lookups walk Model() in order, so the first assignment for a test wins. An assignment
 * points at configuration objects without owning them, so those must outlive it.
 */
#include "framework/abtests/ABTestProvider.h"

#include "framework/save/Errors.h"

namespace precinct::framework {

ABTestEntity::ABTestEntity(std::string id, const ABTestConfig* testConfig, const ABTestGroupConfig* groupConfig)
    : _id(std::move(id)), _testConfig(testConfig), _groupConfig(groupConfig) {
    // The member is tested, not the parameter, which has already been moved from here.
    if (_id.empty()) throw ArgumentNullError("id");
    if (!_groupConfig) throw ArgumentNullError("groupConfig");
    if (!_testConfig) throw ArgumentNullError("testConfig");
}

ABTestProvider::ABTestProvider(const IConfigManager& configManager, platform::ILog& log)
    : GenericDataProvider(std::string(ABTestsSaveKey)), _configManager(configManager), _log(log) {}

const ABTestGroupConfig& ABTestProvider::GetGroup(std::string_view testKey) const {
    if (const ABTestGroupConfig* group = TryGetGroup(testKey)) return *group;
    throw ABTestError("Can't Provide Group By Key " + std::string(testKey));
}

const ABTestGroupConfig* ABTestProvider::TryGetGroup(std::string_view testKey) const {
    if (testKey.empty()) throw ArgumentNullError("testKey");
    for (const auto& assignment : Model())
        if (assignment.TestConfig().Id == testKey) return &assignment.GroupConfig();
    return nullptr;
}

ABTestDto ABTestProvider::Convert(const ABTestEntity& entity) const {
    return {entity.TestConfig().Id, entity.GroupConfig().Id};
}

std::optional<ABTestEntity> ABTestProvider::Convert(const ABTestDto& record) const {
    const auto* test = _configManager.Get<ABTestConfig>(record.TestConfigKey);
    const auto* group = _configManager.Get<ABTestGroupConfig>(record.GroupConfigKey);
    // Both ids can exist and still not belong together: a group whose ABTestId names another test
    // drops the record too. The null checks come first because the later operands dereference both
    // pointers.
    if (!test || !group || group->ABTestId != test->Id || test->Id.empty()) {
        _log.Warning("[ABTests]: dropping the saved assignment of test " + record.TestConfigKey + " to group " +
                     record.GroupConfigKey + ": the configuration no longer has them");
        return std::nullopt;
    }
    return ABTestEntity(test->Id, test, group);
}

}  // namespace precinct::framework
