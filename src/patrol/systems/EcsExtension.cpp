/*
 * Answers questions about a day's state by scanning one component type and stopping at the first
 * match, with no index or cache kept between calls. Systems pass the state being simulated, while
 * the overloads taking SimulationData read the last simulated one.
 */
#include "patrol/systems/EcsExtension.h"

#include <cmath>

#include "ecs/EcsErrors.h"
#include "patrol/SimulationData.h"

namespace precinct::patrol::EcsExtension {

namespace {

// The first match wins, so callers rely on an index belonging to one entity.
template <class T, class Match>
std::optional<EntityId> FindFirst(const GameState& state, Match match) {
    for (const auto [id, component] : state.GetAll(T::Default))
        if (match(component)) return id;
    return std::nullopt;
}

// The pointer leads into the state's own component, so use it before the state changes.
const ecs::MissionComponent* FirstMission(const GameState& state) {
    for (const auto [id, mission] : state.GetAll(ecs::MissionComponent::Default)) return &mission;
    return nullptr;
}

}  // namespace

float GetTimeFromStart(const GameState& state) {
    const auto* mission = FirstMission(state);
    if (!mission) throw ecs::InvalidOperationError("Mission was not started");
    return mission->missionTime;
}

float GetTimeFromStart(const SimulationData& data) { return GetTimeFromStart(data.LastSimulated()); }

// Unlike GetTimeFromStart, this does not throw without a match. With a missionTime of 90 and a
// TimeSpeed of 60, 1.5 hours pass, so a day starting at 08:00 reads 09:30.
platform::TimeSpan GetDayTime(const SimulationData& data) {
    const auto* mission = FirstMission(data.LastSimulated());
    const double seconds = mission ? static_cast<double>(mission->missionTime) : 0.0;
    const auto& pool = data.Parameters().Config();
    // TimeSpeed is positive: the configuration refuses anything else.
    const double hours = seconds / static_cast<double>(pool.TimeSpeed);
    const auto offset = std::chrono::duration_cast<platform::TimeSpan>(std::chrono::duration<double>(hours * 3600.0));
    return pool.DayStartTime + offset;
}

// An index no call has, such as -1, gives none; IncidentStartSystem uses this for the first call.
std::optional<EntityId> GetCallEntity(const GameState& state, int callIndex) {
    return FindFirst<ecs::IncidentComponent>(state, [callIndex](const auto& c) { return c.Index == callIndex; });
}

std::optional<EntityId> GetCarEntity(const GameState& state, int incidentIndex) {
    return FindFirst<ecs::CarComponent>(state,
                                        [incidentIndex](const auto& c) { return c.IncidentIndex == incidentIndex; });
}

std::optional<EntityId> GetOfficerEntity(const GameState& state, int officerIndex) {
    return FindFirst<ecs::OfficerComponent>(state, [officerIndex](const auto& c) { return c.Index == officerIndex; });
}

void FindCopsForCallCasual(const GameState& state, int incidentIndex, std::vector<int>& indices) {
    // Cleared first, so a call with no marked officers leaves an empty list and not the previous
    // answer.
    indices.clear();
    for (const auto [id, selected] : state.GetAll(ecs::SelectedForCallComponent::Default)) {
        if (selected.IncidentIndex != incidentIndex) continue;
        if (const auto* officer = state.TryGet(id, ecs::OfficerComponent::Default)) indices.push_back(officer->Index);
    }
}

}  // namespace precinct::patrol::EcsExtension
