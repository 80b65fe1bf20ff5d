// A patrol day with no calls, no officers and no systems: just its SimulationData, for the tests of
// what sits on the day's pause reasons.
#pragma once

#include <memory>

#include "framework/config/ConfigManager.h"
#include "patrol/SimulationData.h"
#include "platform/log/Log.h"

namespace precinct::patrol::test {

struct BareDay {
    platform::CaptureLog log;
    framework::EntityRegistry registry;
    framework::ConfigManager config{registry, log};
    model::PatrolPoolConfig pool;
    SimulationSpeed speed;
    std::shared_ptr<ecs::World> world = std::make_shared<ecs::World>(
        1, [] { return std::make_unique<ecs::GameState>(); }, nullptr);
    SimulationData data{
        world, std::make_shared<model::MatchParameters>(pool, model::PatrolCopList{}, 1, config, 1.0f, log), {}, speed};
};

}  // namespace precinct::patrol::test
