/*
 * Builds the states, sorts systems into one list per kind and drives the tick. The kind lists hold
 * raw pointers to objects that _systems owns, so an object may leave _systems only after its last
 * list entry is gone. Exceptions from systems and hooks stop in Guarded, while those from copying,
 * compacting or the factory reach the caller.
 */
#include "ecs/World.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <typeinfo>

#include "ecs/EcsErrors.h"
#include "platform/log/Log.h"
#include "platform/log/TypeName.h"

namespace precinct::ecs {

namespace {

// Sets a flag for as long as it exists.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
    // Runs on every way out of a tick, so an exception that leaves Simulate does not block later
    // ticks or AddSystem.
    ~FlagScope() { _flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
};

template <class TSystem>
void InsertAt(std::vector<TSystem*>& list, TSystem* system, std::size_t index) {
    if (system != nullptr) list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), system);
}

}  // namespace

World::World(int samplesCount, const StateFactory& factory, platform::ISimpleLogger* logger) : _logger(logger) {
    if (samplesCount < 1)
        throw ArgumentOutOfRangeError("samplesCount", "must be at least 1, was " + std::to_string(samplesCount));
    if (!factory) throw ArgumentError("factory", "is missing");
    const auto make = [&factory] {
        std::unique_ptr<IGameState> state = factory();
        if (!state) throw ArgumentError("factory", "returned no state");
        return state;
    };
    // The ring slots and the scratch state are separate objects, so a samplesCount of 3 calls the
    // factory four times.
    std::vector<std::unique_ptr<IGameState>> slots;
    slots.reserve(static_cast<std::size_t>(samplesCount));
    for (int i = 0; i < samplesCount; ++i) slots.push_back(make());
    _stateSampler.SetBuffer(std::move(slots));
    _current = make();
}

void World::AddSystem(std::shared_ptr<IEcsSystem> system) {
    if (!system) throw ArgumentError("system", "is missing");
    if (_simulating) throw InvalidOperationError("Systems cannot be added while the world ticks");
    // Identity is the object, not its class: a second object of the same class passes this check.
    const bool known = std::any_of(_systems.begin(), _systems.end(),
                                   [&system](const std::shared_ptr<IEcsSystem>& s) { return s == system; });
    if (known) throw InvalidOperationError(platform::ShortTypeName(typeid(*system)) + " is registered already");

    // The kinds derive virtually from IEcsSystem, so a static_cast cannot go down to them. A null
    // result means the system is not of that kind, and InsertAt then skips that list.
    auto* simulation = dynamic_cast<IEcsSimulationSystem*>(system.get());
    auto* view = dynamic_cast<IEcsViewSystem*>(system.get());
    auto* onDestroy = dynamic_cast<IEcsOnDestroySystem*>(system.get());
    auto* runOnce = dynamic_cast<IEcsRunOnceSystem*>(system.get());

    // Every position first, so that a contradiction leaves every list as it was.
    const auto place = [this, &system](const auto& list, const void* kind) -> std::size_t {
        if (kind == nullptr) return 0;
        return _systemsOrderComparer.GetNewSystemIndex(std::span(list), *system);
    };
    const std::size_t simulationAt = place(_simulationSystems, simulation);
    const std::size_t viewAt = place(_viewSystems, view);
    const std::size_t onDestroyAt = place(_onDestroySystems, onDestroy);
    const std::size_t runOnceAt = place(_runOnceSystems, runOnce);

    // Growing a vector is what can throw here, so all five make room first. The insertions after
    // that need no allocation and cannot stop halfway with the system in only some lists.
    _systems.reserve(_systems.size() + 1);
    _simulationSystems.reserve(_simulationSystems.size() + 1);
    _viewSystems.reserve(_viewSystems.size() + 1);
    _onDestroySystems.reserve(_onDestroySystems.size() + 1);
    _runOnceSystems.reserve(_runOnceSystems.size() + 1);
    InsertAt(_simulationSystems, simulation, simulationAt);
    InsertAt(_viewSystems, view, viewAt);
    InsertAt(_onDestroySystems, onDestroy, onDestroyAt);
    InsertAt(_runOnceSystems, runOnce, runOnceAt);
    _systems.push_back(std::move(system));
}

void World::Simulate(float delta) {
    if (_simulating) throw InvalidOperationError("Simulate while the world ticks");
    const FlagScope simulating(_simulating);

    // The flag is already set, so this hook cannot add systems. It runs before the copy, so what
    // it changes in the newest snapshot enters this tick, while changes to the scratch state are
    // overwritten.
    RunHook(_onBeforeSimulation);

    const IGameState& last = LastSimulated();
    if (&last != _current.get()) last.CopyTo(*_current);
    // CopyTo leaves the tick counters out, and the scratch state may still carry those of an older
    // snapshot. They are therefore counted on from the newest one: 41 there gives 42 here.
    _current->SetLocalTick(last.LocalTick() + 1);
    _current->SetSimTick(last.SimTick() + 1);

    const std::size_t runOnceCount = _runOnceSystems.size();
    for (std::size_t i = 0; i < runOnceCount; ++i) Guarded([this, i] { _runOnceSystems[i]->Run(); });
    for (IEcsSimulationSystem* system : _simulationSystems) Guarded([system, delta] { system->Simulate(delta); });

    // Compacting comes before publication so that the snapshot holds no removed entries. If it
    // throws, nothing is published and the next tick starts again from the same snapshot.
    _current->ProcessRemoved();
    PublishCurrent();

    // Dropped only now: a tick that failed before publication runs them again.
    if (runOnceCount > 0) {
        _runOnceSystems.erase(_runOnceSystems.begin(),
                              _runOnceSystems.begin() + static_cast<std::ptrdiff_t>(runOnceCount));
        // Releases the systems that were only run-once; one that is also a simulation system stays
        // owned. The run-once entries must be erased first, or the search would still find them.
        // Comparing as IEcsSystem matters because pointers to different bases of one object can
        // differ in address.
        std::erase_if(_systems, [this](const std::shared_ptr<IEcsSystem>& system) {
            const auto listed = [&system](const auto& list) {
                return std::any_of(list.begin(), list.end(), [&system](const auto* s) {
                    return static_cast<const IEcsSystem*>(s) == system.get();
                });
            };
            return !listed(_simulationSystems) && !listed(_viewSystems) && !listed(_onDestroySystems) &&
                   !listed(_runOnceSystems);
        });
    }

    RunHook(_onAfterSimulation);
}

void World::PublishCurrent() {
    const std::lock_guard lock(_samplerMutex);
    const std::size_t next = _stateSampler.GetNextIndex();
    // The scratch state becomes the snapshot, and the state displaced from the slot becomes the
    // next scratch state, so no tick creates one. A reference kept from CurrentSimulating
    // therefore points to a published snapshot afterwards.
    std::swap(_stateSampler.GetBuffer()[next], _current);
    _stateSampler.CreateNext();
    RunHook(_onSamplerInserted);
}

std::shared_ptr<const World::Hook> World::Share(Hook hook) {
    // An empty hook becomes null, which RunHook skips, so setting an empty one removes the hook.
    return hook ? std::make_shared<const Hook>(std::move(hook)) : nullptr;
}

void World::RunHook(const std::shared_ptr<const Hook>& hook) {
    if (!hook) return;
    // A hook that replaces itself stays alive until it returns.
    const std::shared_ptr<const Hook> running = hook;
    Guarded(*running);
}

template <class Call>
void World::Guarded(Call&& call) {
    // Nothing is rolled back: what a system changed before it threw stays in the scratch state,
    // and the following systems work on it.
    try {
        call();
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ReportError(InvalidOperationError("A system or hook threw a value that is not an exception"));
    }
}

void World::ReportError(const std::exception& error) {
    if (_logger != nullptr) {
        _logger->Error(error);
        return;
    }
    std::cerr << "[World] " << platform::DescribeException(error) << '\n';
}

}  // namespace precinct::ecs
