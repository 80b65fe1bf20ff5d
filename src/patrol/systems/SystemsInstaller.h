// Puts the day's 18 systems into its world in their fixed order, once per world.
#pragma once

#include "ecs/World.h"
#include "platform/di/Container.h"

namespace precinct::patrol {

class SystemsInstaller {
public:
    explicit SystemsInstaller(platform::Container& container) : _container(container) {}

    // Resolves every system from the container and adds it; a second call for the same world adds
    // nothing.
    void Install(ecs::World& world);
    bool IsInstalled(const ecs::World& world) const { return _installedInto == &world; }

private:
    platform::Container& _container;
    const ecs::World* _installedInto = nullptr;
};

}  // namespace precinct::patrol
