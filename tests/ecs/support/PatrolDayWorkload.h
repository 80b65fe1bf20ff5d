// A patrol-day-sized simulation for allocation tests and benchmarks: one match entity, 10
// officers, 20 calls, 3 weather changes, 5 patrol cars and 10 traffic cars (about 160 components),
// and systems that request, apply and acknowledge moves every tick, so that 60 components are
// added and removed per tick.
#pragma once

#include <algorithm>
#include <memory>

#include "ecs/World.h"
#include "ecs/state/GameState.h"

namespace precinct::ecs::workload {

inline constexpr float TickDelta = 1.0f / 60.0f;
// Enough ticks for every state of a 10-slot ring to reach its largest pool sizes.
inline constexpr int WarmUpTicks = 64;

inline void FillPatrolDay(GameState& state) {
    const EntityId match = state.CreateEntity(0);
    state.Add(match, MissionComponent{});
    for (int i = 0; i < 20; ++i) {
        const EntityId call = state.CreateEntity(0);
        state.Add(call, IncidentComponent{.Index = i});
        const float delay = 5.0f + 3.0f * static_cast<float>(i);
        state.Add(call, TimerComponent{.StartValue = delay, .TimeLeft = delay});
        if (i < 5) state.Add(call, ActiveIncidentComponent{});
    }
    for (int i = 0; i < 3; ++i) {
        const EntityId weather = state.CreateEntity(0);
        state.Add(weather, WeatherSetComponent{.Index = i});
        state.Add(weather, TimerComponent{.StartValue = 60, .TimeLeft = 60.0f * static_cast<float>(i + 1)});
    }
    const auto addVehicle = [&state](int viewIndex, float speed) {
        const EntityId id = state.CreateEntity(0);
        state.Add(id, ViewComponent{.ViewIndex = viewIndex});
        state.Add(id, PositionComponent{.x = static_cast<float>(viewIndex), .y = 0, .z = 0});
        state.Add(id, RotationComponent{.w = 1});
        state.Add(id, MovementParametersComponent{.MoveSpeed = speed, .AngularSpeed = 90});
        state.Add(id, FollowPathComponent{.PathIndex = viewIndex, .CurrentSegment = 0});
        return id;
    };
    EntityId cars[5] = {};
    for (int i = 0; i < 5; ++i) {
        cars[i] = addVehicle(i, 8);
        state.Add(cars[i], CarComponent{.IncidentIndex = i});
        state.Add(cars[i], OnWayToCallComponent{});
    }
    for (int i = 0; i < 10; ++i) state.Add(addVehicle(5 + i, 5), TrafficCarComponent{});
    for (int i = 0; i < 10; ++i) {
        const EntityId officer = state.CreateEntity(0);
        state.Add(officer, OfficerComponent{.Index = i});
        if (i < 4) state.Add(officer, OfficerInCarComponent{.CarId = static_cast<int>(cars[i])});
        if (i >= 8) state.Add(officer, SelectedForCallComponent{.IncidentIndex = i - 8});
    }
}

// Reaches the running tick's state through the world, as the day's systems do.
class WorkloadSystem : public IEcsSimulationSystem {
public:
    explicit WorkloadSystem(World& world) : _world(world) {}

protected:
    GameState& State() { return AsGameState(_world.CurrentSimulating()); }

private:
    World& _world;
};

// Acknowledges the moves of the previous tick, as the view synchronisation does.
class ViewSyncSystem final : public WorkloadSystem {
public:
    using WorkloadSystem::WorkloadSystem;
    void Simulate(float) override {
        GameState& state = State();
        for (const auto [id, flag] : state.GetAll(PositionUpdatedComponent::Default))
            state.Remove(id, PositionUpdatedComponent::Default);
        for (const auto [id, flag] : state.GetAll(RotationUpdatedComponent::Default))
            state.Remove(id, RotationUpdatedComponent::Default);
    }
};

class ClockSystem final : public WorkloadSystem {
public:
    using WorkloadSystem::WorkloadSystem;
    void Simulate(float delta) override {
        GameState& state = State();
        for (const auto [id, mission] : state.GetAll(MissionComponent::Default))
            if (!mission.IsFinished) mission.missionTime += delta;
        // Countdowns restart when they run out, so the day stays the same size however long it runs.
        for (const auto [id, timer] : state.GetAll(TimerComponent::Default)) {
            timer.TimeLeft = std::max(0.0f, timer.TimeLeft - delta);
            if (timer.TimeLeft == 0) timer.TimeLeft = timer.StartValue;
        }
    }
};

// Looks up the cars of the officers who ride in one.
class CrewSystem final : public WorkloadSystem {
public:
    using WorkloadSystem::WorkloadSystem;
    void Simulate(float) override {
        GameState& state = State();
        for (const auto [id, officer] : state.GetAll(OfficerComponent::Default)) {
            bool present = false;
            const auto& inCar = state.Get(id, OfficerInCarComponent::Default, present);
            if (!present) continue;
            const auto car = static_cast<EntityId>(inCar.CarId);
            if (state.Get(car, CarComponent::Default).IncidentIndex < 0)
                state.Remove(id, OfficerInCarComponent::Default);
        }
    }
};

// Requests a step along the path for every moving entity.
class PathFollowSystem final : public WorkloadSystem {
public:
    using WorkloadSystem::WorkloadSystem;
    void Simulate(float delta) override {
        GameState& state = State();
        for (const auto [id, path] : state.GetAll(FollowPathComponent::Default)) {
            const auto& movement = state.Get(id, MovementParametersComponent::Default);
            state.Add(id, PositionAddComponent{.x = movement.MoveSpeed * delta, .y = 0, .z = 0});
            state.Add(id, RotationNewComponent{.x = 0, .y = 0, .z = 0, .w = 1});
            path.CurrentSegment = (path.CurrentSegment + 1) % 16;
        }
    }
};

// Applies the move requests, removes them and flags what changed.
class TransformChangeSystem final : public WorkloadSystem {
public:
    using WorkloadSystem::WorkloadSystem;
    void Simulate(float) override {
        GameState& state = State();
        for (const auto [id, add] : state.GetAll(PositionAddComponent::Default)) {
            auto& position = state.Get(id, PositionComponent::Default);
            position.x += add.x;
            position.y += add.y;
            position.z += add.z;
            state.Remove(id, PositionAddComponent::Default);
            state.Add(id, PositionUpdatedComponent{});
        }
        for (const auto [id, rotation] : state.GetAll(RotationNewComponent::Default)) {
            state.Get(id, RotationComponent::Default) =
                RotationComponent{.x = rotation.x, .y = rotation.y, .z = rotation.z, .w = rotation.w};
            state.Remove(id, RotationNewComponent::Default);
            state.Add(id, RotationUpdatedComponent{});
        }
    }
};

// The day's world: 10 snapshots, its state filled, its systems registered.
inline std::unique_ptr<World> MakePatrolDayWorld(platform::ISimpleLogger* logger) {
    auto world = std::make_unique<World>(
        10, [] { return std::make_unique<GameState>(); }, logger);
    world->LastSimulated().Setup(1024);
    FillPatrolDay(AsGameState(world->LastSimulated()));
    world->AddSystem(std::make_shared<ViewSyncSystem>(*world));
    world->AddSystem(std::make_shared<ClockSystem>(*world));
    world->AddSystem(std::make_shared<CrewSystem>(*world));
    world->AddSystem(std::make_shared<PathFollowSystem>(*world));
    world->AddSystem(std::make_shared<TransformChangeSystem>(*world));
    return world;
}

// Every component entry of a state, removed ones included, and the bytes its pools hold.
struct StateSize {
    std::size_t Entries = 0;
    std::size_t Bytes = 0;
};

inline StateSize SizeOf(const GameState& state) {
    StateSize size;
    ForEachType(ComponentCatalogue{}, [&](auto type) {
        using T = typename decltype(type)::type;
        const std::size_t count = state.PoolOf<T>().Count();
        size.Entries += count;
        size.Bytes += count * (sizeof(T) + sizeof(EntityId));
    });
    return size;
}

}  // namespace precinct::ecs::workload
