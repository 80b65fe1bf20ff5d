// The whole game model put together by hand on a fake clock, patrol entities included: the model's
// world with the officer limit taken from the rows, seeded draws, the profile among the providers, the
// save store with both migration steps, and the reward and the new player on the command bus.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../ModelWorld.h"
#include "PatrolTestSupport.h"
#include "framework/update/PersistentRunner.h"
#include "model/migrations/MigrationStrategy0To1.h"
#include "model/migrations/MigrationStrategy1To2.h"
#include "model/newplayer/CreateNewPlayer.h"
#include "model/patrol/PatrolPoolConfigResolver.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/reward/GrantPatrolReward.h"
#include "model/timers/InvestigationHooks.h"

namespace precinct::model::test {

// Hands every command to the bus that exists once the world has started.
class LateProcessor final : public framework::ICommandsProcessor {
public:
    framework::CommandOutcome ExecutePending(std::unique_ptr<framework::IPendingCommand> command) override {
        if (!Target) throw std::logic_error("the world has not started");
        return Target->ExecutePending(std::move(command));
    }
    framework::ICommandsProcessor* Target = nullptr;
};

struct DayWorldParts {
    PatrolTestConfig config;
    DesignDataResolver design{config.Manager()};
    platform::SeededRandom random{7};
};

class DayModelWorld : public BasicModelWorld<DayWorldParts> {
public:
    explicit DayModelWorld(const std::vector<Json>& rows, platform::MemoryPreferences* sharedPrefs = nullptr,
                           const char* now = "2024-05-01T12:00:00Z")
        : BasicModelWorld(rows, sharedPrefs, now) {
        handlers.push_back(
            std::make_shared<GrantPatrolRewardHandler>(profile, analytics, wallet, cops, pools, bonus, log));
        handlers.push_back(std::make_shared<CreateNewPlayerCommandHandler>(
            investigations, config.Manager(), pools, wallet, station, cops, generator, profile, idRandom, log));
        providers.insert(providers.begin() + 2, Unowned(profile));  // saved after the station
    }

    // Loads the save (migrating it) when there is one, then builds the bus. False when no save existed.
    bool Start() {
        const bool loaded = Open(migrationService);
        commands.Target = processor.get();
        return loaded;
    }

    const PatrolPoolConfig& Pool(const std::string& id) const { return *config.Manager().Get<PatrolPoolConfig>(id); }

    FeatureConfigResolver features{config.Manager()};
    framework::PersistentRunner runner{log, {false}};
    PlayerGlobalParametersProvider profile{update, gTime, runner};
    LateProcessor commands;
    LaborController laborFeature{features, commands, log};
    PatrolPoolConfigResolver pools{config.Manager()};
    NoInvestigations investigations;
    std::shared_ptr<MigrationStrategy0To1> step0{std::make_shared<MigrationStrategy0To1>(pools, log)};
    std::shared_ptr<MigrationStrategy1To2> step1{
        std::make_shared<MigrationStrategy1To2>(config.Manager(), generator, laborResolver, laborTimers, gTime, log)};
    framework::MigrationService migrationService{{step0, step1}};
};

}  // namespace precinct::model::test
