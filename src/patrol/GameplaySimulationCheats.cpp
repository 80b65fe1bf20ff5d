/*
 * Maps a slider position onto the speed value that the day reads, and gives the menu the method
 * ids through which it reads that value back. Both writes set the speed first and then invoke the
 * refresh list, so a subscriber that reads the position gets the new one.
 */
#include "patrol/GameplaySimulationCheats.h"

#include <algorithm>
#include <cmath>

namespace precinct::patrol {

framework::CheatClass<GameplaySimulationCheats> GameplaySimulationCheats::DescribeCheats() {
    using C = GameplaySimulationCheats;
    const framework::CheatGroupMarker group{"simulationSpeedGroup", "Simulation speed"};
    return {.Name = "Simulation settings",
            .Methods = {{&C::SetCurrentSimulationSpeed,
                         "simSpeed_set",
                         "Speed",
                         {.Kind = framework::CheatMethodTypes::Range,
                          .Group = group,
                          .Order = 10,
                          .DependsOn = {"simSpeed_get", "simSpeed_update"},
                          .Parameters = {{"value", {}}}}},
                        {&C::GetCurrentSimulationSpeed_Range, "simSpeed_get", "", {.Group = group, .Hidden = true}},
                        {&C::UpdateCurrentSimulationSpeed, "simSpeed_update", "", {.Group = group}},
                        {&C::ResetSimulationSpeed, "simSpeedReset", "Reset", {.Group = group}}}};
}

void GameplaySimulationCheats::SetCurrentSimulationSpeed(float value) {
    // std::clamp would let NaN through, so a non-finite value becomes position 0, the slowest
    // speed. A value of 0.5 gives 0.2 + 49.8 * 0.5 = 25.1.
    const float position = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    _speed.Set(MinSpeed + (MaxSpeed - MinSpeed) * position);
    _onSliderChange.Invoke();
}

void GameplaySimulationCheats::ResetSimulationSpeed() {
    _speed.Set(1.0f);
    _onSliderChange.Invoke();
}

}  // namespace precinct::patrol
