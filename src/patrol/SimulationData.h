// The patrol day's shared switches, one per day: bound in the city scene's container (BindPatrolDay).
#pragma once

namespace precinct::patrol {

struct SimulationData {
    bool IsPaused = false;
    bool IsHudVisible = true;
};

}  // namespace precinct::patrol
