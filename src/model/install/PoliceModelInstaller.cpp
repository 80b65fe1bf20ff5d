/*
 * Wires the game model into containers by binding classes to factories that fetch their
 * collaborators from the container they are given. The application gets the economy first and the
 * day model on top of it, while the outcome roll is bound separately into a scene's container.
 * Migrations and command handlers are bound under shared interfaces, so their users can collect
 * them without knowing the classes.
 */
#include "model/install/PoliceModelInstaller.h"

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/save/MigrationService.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/update/GTime.h"
#include "framework/update/TimerService.h"
#include "model/config/Resolvers.h"
#include "model/gangs/GangController.h"
#include "model/investigations/InvestigationsInstaller.h"
#include "model/labor/ApplicantGenerator.h"
#include "model/labor/LaborController.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/labor/LaborExchangeResolver.h"
#include "model/labor/LaborExchangeUpdateService.h"
#include "model/migrations/MigrationStrategy0To1.h"
#include "model/migrations/MigrationStrategy1To2.h"
#include "model/newplayer/CreateNewPlayer.h"
#include "model/patrol/CallResultEvaluator.h"
#include "model/patrol/PatrolPoolConfigResolver.h"
#include "model/reward/GrantPatrolReward.h"
#include "model/timers/InvestigationHooks.h"
#include "model/timers/TimersHandlerSystem.h"

namespace precinct::model {

namespace {

using platform::Container;

using platform::Get;

}  // namespace

// Many factories below ask for services this function does not bind, such as the wallet and the
// staff, so the container must also have the bindings of InstallModel.
void InstallDayModel(Container& container, const PoliceModelInstallOptions& options) {
    container.Bind<PatrolPoolConfigResolver>().As<IPatrolPoolConfigResolver>().FromFactory(
        [](Container& c) { return std::make_shared<PatrolPoolConfigResolver>(Get<framework::IConfigManager>(c)); });
    InstallInvestigations(container, {.Notifications = options.Notifications});
    // Bound as save data as well as under its own class, so the save code and the game reach the
    // record through the same binding.
    container.Bind<GangController>().As<framework::ISaveDataProvider>().FromFactory([](Container& c) {
        return std::make_shared<GangController>(Get<framework::IConfigManager>(c), Get<framework::GTime>(c), c.Log());
    });

    // Disposable, so made when the container starts: it hears every timer that finishes after that.
    container.Bind<TimersHandlerSystem>().FromFactory([](Container& c) {
        // This class gets no interface here, unlike its neighbours, so whoever wants it must ask
        // for the class itself.
        return std::make_shared<TimersHandlerSystem>(
            Get<framework::ITimerService>(c), Get<framework::IConfigManager>(c), Get<framework::ICommandsProcessor>(c),
            Get<ILaborExchangeProvider>(c), Get<ILaborFeature>(c), Get<IInvestigationHooks>(c), c.Log());
    });

    // This step needs only the pool resolver and the log, whereas the next one also draws on the
    // configuration, the labor exchange and the clock.
    container.Bind<MigrationStrategy0To1>().As<framework::IMigrationStrategy>().FromFactory([](Container& c) {
        return std::make_shared<MigrationStrategy0To1>(Get<IPatrolPoolConfigResolver>(c), c.Log());
    });
    container.Bind<MigrationStrategy1To2>().As<framework::IMigrationStrategy>().FromFactory([](Container& c) {
        return std::make_shared<MigrationStrategy1To2>(
            Get<framework::IConfigManager>(c), Get<IApplicantGenerator>(c), Get<ILaborExchangeResolver>(c),
            Get<ILaborExchangeUpdateService>(c), Get<framework::GTime>(c), c.Log());
    });

    // The reward handler reads the player's parameters through an interface. The new-player
    // handler below asks for the concrete provider, so both ways of asking must stay bound.
    container.Bind<GrantPatrolRewardHandler>().As<framework::ICommandHandler>().FromFactory([](Container& c) {
        return std::make_shared<GrantPatrolRewardHandler>(
            Get<IPlayerGlobalParameters>(c), Get<framework::IAnalyticsService>(c), Get<IWallet>(c),
            Get<ICopsProvider>(c), Get<IPatrolPoolConfigResolver>(c), Get<IRewardBonusEvaluator>(c), c.Log());
    });
    container.Bind<CreateNewPlayerCommandHandler>().As<framework::ICommandHandler>().FromFactory([](Container& c) {
        return std::make_shared<CreateNewPlayerCommandHandler>(
            Get<IInvestigationHooks>(c), Get<framework::IConfigManager>(c), Get<IPatrolPoolConfigResolver>(c),
            Get<IWallet>(c), Get<IPoliceStation>(c), Get<ICopsProvider>(c), Get<IApplicantGenerator>(c),
            Get<PlayerGlobalParametersProvider>(c), Get<IdRandom>(c), c.Log());
    });
}

// The options are split here: the economy gets its own part, the day model the whole record.
void InstallPoliceModel(Container& container, const PoliceModelInstallOptions& options) {
    InstallModel(container, options.Model);
    InstallDayModel(container, options);
}

// The configuration resolver and the random source are asked of the container that runs the
// factory, so a scene container must be able to supply both.
void BindCallResultEvaluator(Container& sceneContainer) {
    sceneContainer.Bind<CallResultEvaluator>().As<ICallResultEvaluator>().FromFactory([](Container& c) {
        return std::make_shared<CallResultEvaluator>(Get<IFeatureConfigResolver>(c), Get<platform::IRandom>(c));
    });
}

}  // namespace precinct::model
