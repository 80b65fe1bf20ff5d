/*
 * Compares the configured tests with the assignments already held, rolls a group for each test
 * that is still open and suits the player, and hands the results to the editor. Rolling and
 * storing are separate passes, and UpdateModel runs once, after the last AddModel.
 */
#include "framework/abtests/ABTestService.h"

#include <algorithm>

#include "framework/abtests/ABTestProvider.h"
#include "framework/abtests/RandomExtensions.h"

namespace precinct::framework {

ABTestService::ABTestService(IDataEditor<ABTestEntity>& abDataEditor, const IConfigManager& configManager,
                             platform::IRandom& random)
    : _editor(abDataEditor), _configManager(configManager), _random(random) {}

void ABTestService::ResolveGroups(bool isNewPlayer) {
    const auto tests = _configManager.Get<ABTestConfig>();
    if (tests.empty()) return;
    const auto groups = _configManager.Get<ABTestGroupConfig>();
    const auto& assigned = _editor.Model();

    std::vector<ABTestEntity> rolled;
    for (const ABTestConfig* test : tests) {
        const bool alreadyRolled = std::any_of(assigned.begin(), assigned.end(),
                                               [&](const ABTestEntity& a) { return a.TestConfig().Id == test->Id; });
        // A test with both player flags set qualifies for nobody: a new player fails the second
        // condition, an old one the first.
        const bool qualifies = test->IsActive && !alreadyRolled && (!test->IsOnlyNewPlayers || isNewPlayer) &&
                               (!test->IsOnlyOldPlayers || !isNewPlayer);
        if (!qualifies) continue;
        std::vector<const ABTestGroupConfig*> own;
        for (const ABTestGroupConfig* group : groups)
            if (group->ABTestId == test->Id) own.push_back(group);
        // Weights 1 and 3 with a draw of 0.5 give r = 2; subtracting 1 leaves 1, subtracting 3
        // leaves -2, so the second group is chosen. A test without groups gives null.
        const ABTestGroupConfig* const* group = WeightedRandom(
            own, [](const ABTestGroupConfig* g) { return g->Weight; }, _random);
        if (!group) throw ABTestError("Can't Roll Group For Test: " + test->Id);
        rolled.emplace_back(test->Id, test, *group);
    }
    if (rolled.empty()) return;
    for (auto& assignment : rolled) _editor.AddModel(std::move(assignment));
    _editor.UpdateModel();
}

}  // namespace precinct::framework
