// The base of the day's per-tick systems: the day's shared state, the log, and the scratch state of
// the running tick, which is the only state a system reads and writes.
#pragma once

#include "ecs/Systems.h"
#include "ecs/state/GameState.h"
#include "model/patrol/MatchParameters.h"
#include "patrol/SimulationData.h"
#include "patrol/systems/EcsExtension.h"
#include "platform/log/Log.h"

namespace precinct::patrol {

class BaseSimulationSystem : public ecs::IEcsSimulationSystem {
public:
    BaseSimulationSystem(SimulationData& simulationData, platform::ILog& log) : _data(simulationData), _log(log) {}

protected:
    ecs::GameState& Current() { return ecs::AsGameState(_data.World().CurrentSimulating()); }
    const model::MatchParameters& Parameters() const { return _data.Parameters(); }
    SimulationData& Data() { return _data; }
    platform::ILog& Log() { return _log; }
    float TimeFromStart() { return EcsExtension::GetTimeFromStart(Current()); }

private:
    SimulationData& _data;
    platform::ILog& _log;
};

}  // namespace precinct::patrol
