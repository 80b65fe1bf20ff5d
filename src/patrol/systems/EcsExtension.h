// Lookups over a patrol day's state that several systems and screens share: the day's clock, and the
// entity of a call, a patrol car or an officer by its index (none is no entity: id 0 is the match).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "ecs/state/GameState.h"
#include "platform/time/Clock.h"

namespace precinct::patrol {

class SimulationData;

namespace EcsExtension {

using ecs::EntityId;
using ecs::GameState;

// Simulated seconds since the day started: the first live match's missionTime. An invalid-operation
// error "Mission was not started" without one.
float GetTimeFromStart(const GameState& state);
float GetTimeFromStart(const SimulationData& data);
// The day's clock: the pool's day start plus missionTime / TimeSpeed hours (missionTime 0 before the
// match exists).
platform::TimeSpan GetDayTime(const SimulationData& data);

std::optional<EntityId> GetCallEntity(const GameState& state, int callIndex);
std::optional<EntityId> GetCarEntity(const GameState& state, int incidentIndex);
std::optional<EntityId> GetOfficerEntity(const GameState& state, int officerIndex);

// The officer indices marked for a call (dropped on its mark), by ascending entity id; written into
// `indices`, whose storage is reused.
void FindCopsForCallCasual(const GameState& state, int incidentIndex, std::vector<int>& indices);

}  // namespace EcsExtension

}  // namespace precinct::patrol
