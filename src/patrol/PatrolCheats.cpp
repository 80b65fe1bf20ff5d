#include "patrol/PatrolCheats.h"

#include "framework/cheats/CheatClassEntry.h"
#include "patrol/GameplaySimulationCheats.h"

namespace precinct::patrol {

void InstallPatrolCheats(platform::Container& c) {
    framework::AddCheatClass<GameplaySimulationCheats>(c, [](platform::Container& r) {
        return std::make_shared<GameplaySimulationCheats>(platform::Get<SimulationSpeed>(r));
    });
}

}  // namespace precinct::patrol
