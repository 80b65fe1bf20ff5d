// Puts the player into one group of every A/B test that applies to them, once, by a weighted roll.
#pragma once

#include "framework/abtests/ABTestEntity.h"
#include "framework/config/ConfigManager.h"
#include "framework/save/DataProvider.h"
#include "platform/random/Random.h"

namespace precinct::framework {

class ABTestService {
public:
    ABTestService(IDataEditor<ABTestEntity>& abDataEditor, const IConfigManager& configManager,
                  platform::IRandom& random);

    // Rolls every active test that has not been rolled for this player and allows this kind of player
    // (isNewPlayer: this start found no save), then copies the assignments into what is saved.
    // A test that cannot be rolled is an ABTestError "Can't Roll Group For Test: " + id, thrown
    // before any assignment of this call is made.
    void ResolveGroups(bool isNewPlayer);

private:
    IDataEditor<ABTestEntity>& _editor;
    const IConfigManager& _configManager;
    platform::IRandom& _random;
};

}  // namespace precinct::framework
