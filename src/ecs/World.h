// The world of one patrol day: a ring of published snapshots and one scratch state. A tick
// copies the newest snapshot into the scratch state, runs the systems on it, compacts it and
// publishes it by exchanging it with the next slot of the ring under the sampler lock. A
// system that fails is logged and skipped; the tick goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "ecs/GameStateInterface.h"
#include "ecs/SystemOrderComparer.h"
#include "ecs/Systems.h"
#include "ecs/containers/CircularSampler.h"
#include "platform/log/SimpleLogger.h"

namespace precinct::ecs {

class World {
public:
    using StateFactory = std::function<std::unique_ptr<IGameState>()>;

    // Fills the ring's `samplesCount` slots in index order from the factory, then makes the
    // scratch state. A count below 1, a missing factory or one that returns no state is an
    // argument error. Without a logger, failures are written to stderr.
    World(int samplesCount, const StateFactory& factory, platform::ISimpleLogger* logger);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The scratch state that the running tick's systems change.
    IGameState& CurrentSimulating() { return *_current; }
    // The newest published snapshot.
    IGameState& LastSimulated() { return *_stateSampler.Current(); }
    const IGameState& LastSimulated() const { return *_stateSampler.Current(); }

    // Inserts the system into the list of every kind it implements, at the place its ordering
    // marks give (the end when it has none). Refused with an invalid-operation error during a
    // tick, for a system already registered, and when the marks contradict; a refused system
    // is in no list.
    void AddSystem(std::shared_ptr<IEcsSystem> system);

    // One tick of `delta` simulated seconds.
    void Simulate(float delta);

    bool IsSimulating() const { return _simulating; }

    std::span<IEcsSimulationSystem* const> SimulationSystems() const { return _simulationSystems; }
    std::span<IEcsViewSystem* const> ViewSystems() const { return _viewSystems; }
    std::span<IEcsOnDestroySystem* const> OnDestroySystems() const { return _onDestroySystems; }
    std::span<IEcsRunOnceSystem* const> RunOnceSystems() const { return _runOnceSystems; }

    // Held while the ring changes. Recursive, so the inserted hook, which runs under it, may
    // take it again.
    std::recursive_mutex& SamplerMutex() { return _samplerMutex; }
    // The ring of published snapshots.
    const CircularSampler<std::unique_ptr<IGameState>>& StateSampler() const { return _stateSampler; }

    // Hooks for other code, each guarded like a system. A hook may replace itself while it runs.
    using Hook = std::function<void()>;
    void SetOnSamplerInserted(Hook hook) { _onSamplerInserted = Share(std::move(hook)); }  // under the lock
    void SetOnBeforeSimulation(Hook hook) { _onBeforeSimulation = Share(std::move(hook)); }
    void SetOnAfterSimulation(Hook hook) { _onAfterSimulation = Share(std::move(hook)); }

private:
    template <class Call>
    void Guarded(Call&& call);
    static std::shared_ptr<const Hook> Share(Hook hook);
    void RunHook(const std::shared_ptr<const Hook>& hook);
    void ReportError(const std::exception& error);
    void PublishCurrent();

    platform::ISimpleLogger* _logger;
    std::unique_ptr<IGameState> _current;
    std::recursive_mutex _samplerMutex;
    CircularSampler<std::unique_ptr<IGameState>> _stateSampler;
    std::vector<std::shared_ptr<IEcsSystem>> _systems;
    std::vector<IEcsSimulationSystem*> _simulationSystems;
    std::vector<IEcsViewSystem*> _viewSystems;
    std::vector<IEcsOnDestroySystem*> _onDestroySystems;
    std::vector<IEcsRunOnceSystem*> _runOnceSystems;
    SystemOrderComparer _systemsOrderComparer;
    std::shared_ptr<const Hook> _onSamplerInserted;
    std::shared_ptr<const Hook> _onBeforeSimulation;
    std::shared_ptr<const Hook> _onAfterSimulation;
    bool _simulating = false;
};

}  // namespace precinct::ecs
