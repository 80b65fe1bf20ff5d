/*
 * Wires the game model into the dependency container: configuration resolvers, saved-state
 * providers, services and command handlers. Most bindings pair a class with the interfaces it is
 * asked for by and a factory that pulls its dependencies from the container when it runs. Because
 * the factories resolve late, a binding may name a type that is bound further down, provided
 * nothing is resolved before InstallModel ends. Framework services such as the config manager,
 * timers and the command processor are asked for here but not bound, so the container needs them
 * from another installer.
 */
#include "model/ModelInstaller.h"

#include <random>

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/update/GTime.h"
#include "framework/update/PersistentRunner.h"
#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "model/ModelAnalyticsSource.h"
#include "model/analytics/GameStateAnalyticsProvider.h"
#include "model/busy/BusyCommands.h"
#include "model/busy/OfficerBusy.h"
#include "model/busy/OfficerBusyController.h"
#include "model/config/Resolvers.h"
#include "model/labor/ApplicantGenerator.h"
#include "model/labor/LaborCommands.h"
#include "model/labor/LaborController.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/labor/LaborExchangeResolver.h"
#include "model/labor/LaborExchangeUpdateService.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/signals/GenericSignal.h"
#include "model/station/PoliceStation.h"
#include "model/station/RewardBonusEvaluator.h"
#include "model/station/StationCommands.h"
#include "model/wallet/PlayerWallet.h"
#include "platform/di/SignalBus.h"

namespace precinct::model {

namespace {

using framework::ICommandHandler;
using framework::ISaveDataProvider;
using platform::Container;

// Joins two 32-bit draws into one 64-bit seed: the first fills the high half, the second the low
// half. Draws of 1 and 2 give 0x0000000100000002. The cast must come before the shift, since
// shifting a 32-bit value by 32 is undefined; the low half is zero after it, so the XOR simply
// drops the second draw in.
std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Declares the game's signal on the bus when the container starts.
class ModelSignalDeclaration {};

using platform::Get;

// Binds a handler under the shared ICommandHandler interface, so that handlers can be found
// without naming their classes. The template keyword is required because the type returned by Bind
// depends on THandler.
template <class THandler, class F>
void BindHandler(Container& container, F factory) {
    container.Bind<THandler>().template As<ICommandHandler>().FromFactory(std::move(factory));
}

void BindConfiguration(Container& container) {
    container.Bind<FeatureConfigResolver>().As<IFeatureConfigResolver>().FromFactory(
        [](Container& c) { return std::make_shared<FeatureConfigResolver>(Get<framework::IConfigManager>(c)); });
    container.Bind<DesignDataResolver>().As<IDesignDataResolver>().FromFactory(
        [](Container& c) { return std::make_shared<DesignDataResolver>(Get<framework::IConfigManager>(c)); });
    // Asks for the resolver by its interface, so replacing FeatureConfigResolver in the binding
    // above reaches this class without a change here.
    container.Bind<ExperienceFeature>().As<IExperienceFeature>().FromFactory([](Container& c) {
        return std::make_shared<ExperienceFeature>(Get<framework::IConfigManager>(c), Get<IFeatureConfigResolver>(c));
    });
}

// The classes bound here own player state, so each is also bound as ISaveDataProvider. A new
// provider bound without that interface would work during play but could not be found as a source
// of save data.
void BindProviders(Container& container) {
    container.Bind<PlayerGlobalParametersProvider>().As<IPlayerGlobalParameters, ISaveDataProvider>().FromFactory(
        [](Container& c) {
            return std::make_shared<PlayerGlobalParametersProvider>(
                Get<framework::GeneralUpdateService>(c), Get<framework::GTime>(c), Get<framework::PersistentRunner>(c));
        });
    container.Bind<PlayerWallet>().As<IWallet, ISaveDataProvider>().FromFactory(
        [](Container& c) { return std::make_shared<PlayerWallet>(c.Log()); });
    // One station class answers for rooms and items as well, so a consumer can ask for the narrow
    // interface it needs while the state has a single owner class.
    container.Bind<PoliceStation>().As<IPoliceStation, IRoomsProvider, IItemsProvider, ISaveDataProvider>().FromFactory(
        [](Container& c) { return std::make_shared<PoliceStation>(Get<framework::IConfigManager>(c), c.Log()); });
    container.Bind<CopsProvider>().As<ICopsProvider, ISaveDataProvider>().FromFactory(
        [](Container& c) { return std::make_shared<CopsProvider>(Get<IDesignDataResolver>(c), c.Log()); });
    // The resolver this factory asks for is bound later, in BindServices; that works because the
    // lookup happens when the factory runs, not when it is registered.
    container.Bind<LaborExchangeProvider>().As<ILaborExchangeProvider, ISaveDataProvider>().FromFactory(
        [](Container& c) {
            return std::make_shared<LaborExchangeProvider>(Get<framework::IConfigManager>(c),
                                                           Get<ILaborExchangeResolver>(c), c.Log());
        });
}

void BindServices(Container& container) {
    container.Bind<OfficerBusyService>().As<IOfficerBusyService>().FromFactory(
        [](Container& c) { return std::make_shared<OfficerBusyService>(Get<framework::ITimerService>(c)); });
    container.Bind<RewardBonusEvaluator>().As<IRewardBonusEvaluator>().FromFactory(
        [](Container& c) { return std::make_shared<RewardBonusEvaluator>(Get<IPoliceStation>(c)); });
    // Takes the config manager alone. Giving it the exchange provider would close a loop, as the
    // provider's factory already asks for this resolver.
    container.Bind<LaborExchangeResolver>().As<ILaborExchangeResolver>().FromFactory(
        [](Container& c) { return std::make_shared<LaborExchangeResolver>(Get<framework::IConfigManager>(c)); });
    // Two random sources go in: the general IRandom and the separately seeded IdRandom. Fixing the
    // id seed therefore does not fix what is drawn from IRandom.
    container.Bind<ApplicantGenerator>().As<IApplicantGenerator>().FromFactory([](Container& c) {
        return std::make_shared<ApplicantGenerator>(Get<framework::IConfigManager>(c), Get<ICopsProvider>(c),
                                                    Get<platform::IRandom>(c), Get<IdRandom>(c));
    });
    container.Bind<LaborExchangeUpdateService>().As<ILaborExchangeUpdateService>().FromFactory([](Container& c) {
        return std::make_shared<LaborExchangeUpdateService>(
            Get<framework::ITimerService>(c), Get<ILaborExchangeProvider>(c), Get<framework::IConfigManager>(c),
            Get<framework::GTime>(c));
    });
    // Bound without an interface, so it can be resolved only by its class name.
    container.Bind<OfficerBusyController>().FromFactory([](Container& c) {
        return std::make_shared<OfficerBusyController>(Get<ICopsProvider>(c), Get<framework::ICommandsProcessor>(c),
                                                       Get<IFeatureConfigResolver>(c), Get<IOfficerBusyService>(c));
    });
    container.Bind<GameStateAnalyticsProvider>().As<framework::IGameStateAnalyticsProvider>();
    container.Bind<ModelAnalyticsSource>().As<framework::IAnalyticsPlayerSource>().FromFactory([](Container& c) {
        return std::make_shared<ModelAnalyticsSource>(Get<IPlayerGlobalParameters>(c), Get<IRewardBonusEvaluator>(c),
                                                      Get<IWallet>(c), Get<ICopsProvider>(c));
    });
    // The controller goes through InjectControllerServices before anybody receives it; returning
    // the bare make_shared result would skip that step.
    container.Bind<LaborController>().As<ILaborFeature>().FromFactory([](Container& c) {
        return framework::InjectControllerServices(
            c, std::make_shared<LaborController>(Get<IFeatureConfigResolver>(c), Get<framework::ICommandsProcessor>(c),
                                                 c.Log()));
    });
    // The object carries no data; it exists so that its factory runs. Nothing here asks for the
    // type, so AtStart is what triggers the declaration, and without it the signal would stay
    // undeclared.
    container.Bind<ModelSignalDeclaration>()
        .FromFactory([](Container& c) {
            // The bus is optional: a container without one skips the declaration and still starts.
            // The empty object is returned either way, because the binding has to yield an
            // instance.
            if (auto bus = c.TryResolve<platform::SignalBus>()) bus->DeclareSignal<GenericSignal>();
            return std::make_shared<ModelSignalDeclaration>();
        })
        .AtStart();
}

// Handlers receive providers and services, and none is given the command processor, so they change
// state directly and do not send further commands through it. A new command needs its handler
// bound here in the same way.
void BindHandlers(Container& container) {
    BindHandler<SetOfficerBusyCommand::Handler>(container, [](Container& c) {
        return std::make_shared<SetOfficerBusyCommand::Handler>(Get<IOfficerBusyService>(c));
    });
    BindHandler<CompleteCopRestCommandHandler>(
        container, [](Container& c) { return std::make_shared<CompleteCopRestCommandHandler>(Get<ICopsProvider>(c)); });
    BindHandler<FireCopCommandHandler>(container, [](Container& c) {
        return std::make_shared<FireCopCommandHandler>(Get<ICopsProvider>(c), Get<IOfficerBusyService>(c));
    });
    BindHandler<BuyRoomCommandHandler>(container, [](Container& c) {
        return std::make_shared<BuyRoomCommandHandler>(Get<IPoliceStation>(c), Get<IWallet>(c),
                                                       Get<framework::IConfigManager>(c),
                                                       Get<framework::IAnalyticsService>(c));
    });
    BindHandler<BuyRoomItemCommandHandler>(container, [](Container& c) {
        return std::make_shared<BuyRoomItemCommandHandler>(Get<IPoliceStation>(c), Get<IWallet>(c),
                                                           Get<framework::IConfigManager>(c),
                                                           Get<framework::IAnalyticsService>(c));
    });
    // Starting a room upgrade needs the wallet and the timer service, since the work takes time
    // and ends in a separate completion command.
    BindHandler<UpgradeRoomCommandHandler>(container, [](Container& c) {
        return std::make_shared<UpgradeRoomCommandHandler>(Get<IPoliceStation>(c), Get<IWallet>(c),
                                                           Get<framework::ITimerService>(c),
                                                           Get<framework::IAnalyticsService>(c));
    });
    // No timer service here, unlike the room upgrade, and no completion handler for items is bound
    // either.
    BindHandler<UpgradeRoomItemCommandHandler>(container, [](Container& c) {
        return std::make_shared<UpgradeRoomItemCommandHandler>(Get<IPoliceStation>(c), Get<IWallet>(c),
                                                               Get<framework::IAnalyticsService>(c));
    });
    // Gets no wallet: the completion step has nothing to charge with, so payment belongs to the
    // command that starts the upgrade.
    BindHandler<CompleteUpgradeRoomCommandHandler>(container, [](Container& c) {
        return std::make_shared<CompleteUpgradeRoomCommandHandler>(Get<IPoliceStation>(c),
                                                                   Get<framework::IAnalyticsService>(c));
    });
    BindHandler<GenerateApplicantsCommandHandler>(container, [](Container& c) {
        return std::make_shared<GenerateApplicantsCommandHandler>(
            Get<ILaborExchangeProvider>(c), Get<ILaborExchangeResolver>(c), Get<IApplicantGenerator>(c));
    });
    // This timer command and the ads one below share ILaborExchangeUpdateService, so a change to
    // that service affects both.
    BindHandler<StartNewLaborExchangeTimerCommandHandler>(container, [](Container& c) {
        return std::make_shared<StartNewLaborExchangeTimerCommandHandler>(Get<ILaborExchangeUpdateService>(c));
    });
    BindHandler<StartNewAdsLaborExchangeTimerCommandHandler>(container, [](Container& c) {
        return std::make_shared<StartNewAdsLaborExchangeTimerCommandHandler>(Get<ILaborExchangeUpdateService>(c));
    });
    // Hiring touches the most areas: it is given the wallet, the exchange, the officers,
    // configuration, analytics and the id source.
    BindHandler<HireCopCommandHandler>(container, [](Container& c) {
        return std::make_shared<HireCopCommandHandler>(Get<IWallet>(c), Get<ILaborExchangeProvider>(c),
                                                       Get<ICopsProvider>(c), Get<framework::IConfigManager>(c),
                                                       Get<framework::IAnalyticsService>(c), Get<IdRandom>(c));
    });
}

}  // namespace

// Tests whether a seed is present, not whether it is nonzero: a given seed of 0 is used as 0, and
// only an empty optional falls back to entropy. A fixed seed makes the starting state of the
// generator repeatable.
IdRandom::IdRandom(std::optional<std::uint64_t> seed) : _random(seed ? *seed : EntropySeed()) {}

void InstallModel(Container& container, ModelInstallOptions options) {
    // The seed is copied into the lambda because options is a by-value parameter that is gone once
    // InstallModel returns, while the factory may run later.
    container.Bind<IdRandom>().FromFactory(
        [seed = options.IdSeed](Container&) { return std::make_shared<IdRandom>(seed); });
    BindConfiguration(container);
    BindProviders(container);
    BindServices(container);
    BindHandlers(container);
}

}  // namespace precinct::model
