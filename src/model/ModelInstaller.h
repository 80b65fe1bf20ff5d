// Binds the game model into the application's container: every provider (as its interfaces and as a
// save-data provider, in the save's chunk order SHARED, WALLET, STATION, OFFICERS, LABOR_EXCHANGE), the
// resolvers and services, every command handler (as framework::ICommandHandler, for the command bus),
// the "Labor" route controller and the analytics sources.
//
// The container must also bind, from the framework and the composition root: framework::IConfigManager,
// framework::ITimerService, framework::GTime, framework::GeneralUpdateService, framework::PersistentRunner,
// framework::IAnalyticsService, framework::ICommandsProcessor, framework::AppRouter and platform::IRandom
// (the game's seeded source). When a platform::SignalBus is bound, GenericSignal is declared on it at start.
// The configuration's entity classes are registered separately (RegisterModelEntities), on the registry the
// configuration store is built with.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/di/Container.h"
#include "platform/random/Random.h"

namespace precinct::model {

// The source of officer and applicant ids: separate from the game's seeded source, so that making an
// id never shifts the game's draws.
class IdRandom final : public platform::IRandom {
public:
    // Seeded from the system's entropy unless a seed is given.
    explicit IdRandom(std::optional<std::uint64_t> seed = std::nullopt);
    int Range(int minInclusive, int maxExclusive) override { return _random.Range(minInclusive, maxExclusive); }
    float Value() override { return _random.Value(); }
    float Range(float min, float max) override { return _random.Range(min, max); }
    double NextDouble() override { return _random.NextDouble(); }

private:
    platform::SeededRandom _random;
};

struct ModelInstallOptions {
    // A fixed seed for the ids (tests, replays); none for the system's entropy.
    std::optional<std::uint64_t> IdSeed;
};

void InstallModel(platform::Container& container, ModelInstallOptions options = {});

}  // namespace precinct::model
