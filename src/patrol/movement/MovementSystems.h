// The movement steps of a tick: applying last tick's position and rotation requests (step 3),
// following paths (step 11) and mirroring the state onto the views (step 12); and the one way a moving
// entity leaves the day, which frees its path and view with it.
#pragma once

#include <array>

#include "patrol/movement/PathCreator.h"
#include "patrol/movement/Views.h"
#include "patrol/systems/BaseSimulationSystem.h"

namespace precinct::patrol {

// Removes the entity together with its stored path and view, so that an entity that later gets the
// same id starts clean.
void RemoveVehicle(ecs::GameState& state, ecs::EntityId id, IPathCreator& paths, IViewProvider& views);

class TransformModificationsProcessingSystem final : public BaseSimulationSystem {
public:
    using BaseSimulationSystem::BaseSimulationSystem;
    void Simulate(float delta) override;
};

class FollowPathSystem final : public BaseSimulationSystem {
public:
    static constexpr int CacheSize = 64;
    static constexpr float Epsilon = 0.005f;

    FollowPathSystem(SimulationData& data, platform::ILog& log, IPathCreator& paths)
        : BaseSimulationSystem(data, log), _paths(paths) {}
    void Simulate(float delta) override;

private:
    // The window of the path's corners in the buffer: corners [_windowStart, _windowStart + _windowCount).
    platform::Vec3 Corner(const NavPath& path, int index);
    void StopFollowing(ecs::GameState& state, ecs::EntityId id, int pathIndex);

    IPathCreator& _paths;
    std::array<platform::Vec3, CacheSize> _cache{};
    int _windowStart = 0;
    int _windowCount = 0;
};

class ViewSynchronizationSystem final : public BaseSimulationSystem {
public:
    ViewSynchronizationSystem(SimulationData& data, platform::ILog& log, IViewProvider& views, IPathCreator& paths)
        : BaseSimulationSystem(data, log), _views(views), _paths(paths) {}
    void Simulate(float delta) override;

private:
    IViewProvider& _views;
    IPathCreator& _paths;
    std::vector<platform::Vec3> _route;  // reused for every car's route line
};

}  // namespace precinct::patrol
