/*
 * Fixes the order in which a tick's systems run by adding them to the world one after another.
 * Later systems act on what earlier ones wrote in the same tick, so moving a line changes
 * behaviour.
 */
#include "patrol/systems/SystemsInstaller.h"

#include "patrol/actions/DispatchActions.h"
#include "patrol/ambient/Ambient.h"
#include "patrol/cars/PatrolCarStateProcessor.h"
#include "patrol/movement/MovementSystems.h"
#include "patrol/systems/DaySystems.h"

namespace precinct::patrol {

void SystemsInstaller::Install(ecs::World& world) {
    if (_installedInto == &world) return;
    auto& c = _container;
    const auto add = [&world](auto system) { world.AddSystem(std::move(system)); };
    add(c.Resolve<StateCreateSystem>());
    add(c.Resolve<EcsActionSystem>());
    add(c.Resolve<TransformModificationsProcessingSystem>());
    // Countdowns go before the scheduling, activation and expiry systems, which then test this
    // tick's values.
    add(c.Resolve<UpdateTimersSystem>());
    add(c.Resolve<UpdateMissionTimerSystem>());
    add(c.Resolve<IncidentStartSystem>());
    add(c.Resolve<IncidentChoiceSystem>());
    add(c.Resolve<IncidentActivationSystem>());
    add(c.Resolve<WeatherActivationSystem>());
    add(c.Resolve<IncidentDestroySystem>());
    add(c.Resolve<FollowPathSystem>());
    add(c.Resolve<ViewSynchronizationSystem>());
    add(c.Resolve<PatrolCarStateProcessor>());
    add(c.Resolve<TrafficSystem>());
    add(c.Resolve<DayNightSystem>());
    // Placed after the movement and car systems so that they can read the one-tick tags before
    // these are removed.
    add(c.Resolve<NotifiersDestroySystem>());
    add(c.Resolve<UpdateGlobalAnalyticsParameterSystem>());
    add(c.Resolve<PatrolFinishSystem>());
    _installedInto = &world;
}

}  // namespace precinct::patrol
