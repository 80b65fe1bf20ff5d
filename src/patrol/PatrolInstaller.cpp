/*
 * Describes how a patrol day is put together, as factories that resolve one another through the
 * container. The player's model becomes MatchParameters, these and a new world become
 * SimulationData, and the systems, screens and services are built around that. The controller is
 * bound to be made at the start; its factory pulls in the rest and then starts the game. Screens
 * and systems that call back into the controller get a function in its place, which breaks the
 * cycle. Windows, the simulation speed and the scene types are set up separately from the day's
 * own bindings.
 */
#include "patrol/PatrolInstaller.h"

#include "ecs/state/GameState.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/routing/AppRouter.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/ui/WindowRegistration.h"
#include "framework/update/UpdateService.h"
#include "model/analytics/GameStateAnalyticsProvider.h"
#include "model/config/Constants.h"
#include "model/flow/IApplicationController.h"
#include "model/install/PoliceModelInstaller.h"
#include "patrol/GameplayController.h"
#include "patrol/MatchParametersResolver.h"
#include "patrol/TutorialDayPause.h"
#include "patrol/cars/PatrolCarStateProcessor.h"
#include "patrol/city/CityLoader.h"
#include "patrol/movement/MovementSystems.h"
#include "patrol/screens/UiWindowMainMenu.h"
#include "patrol/systems/DaySystems.h"
#include "patrol/ui/DayWindowLinks.h"
#include "patrol/ui/DragDrop.h"
#include "patrol/view/CityScene.h"
#include "platform/binding/BindingSetup.h"
#include "platform/di/SignalBus.h"
#include "platform/log/SimpleLogger.h"
#include "platform/nav/NavMesh.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentTypeBuilder.h"

namespace precinct::patrol {

using platform::Container;

namespace {

// Drops the shared pointer that Resolve returns and keeps a plain reference, which is valid only
// while the container itself holds the object. Do not use it for a binding that makes a new object
// on each call: the reference would dangle at once.
template <class T>
T& Dep(Container& c) {
    return *c.Resolve<T>();
}

// The returned function keeps a reference to the container, so it must not be called after the
// container is gone.
GameplayControllerRef LazyController(Container& c) {
    // Resolved on first use: the controller is built after the systems and screens that call it.
    return [&c]() -> IGameplayController& { return Dep<GameplayController>(c); };
}

// The flag is read when the calling factory runs and is handed on as a plain bool, so switching
// the feature later does not reach an object already built.
bool Flag(Container& c, std::string_view id) { return Dep<model::IFeatureConfigResolver>(c).IsEnabled(id); }

// Makes each system resolvable, no more: a new system also has to be put into the world, which
// StartGame does through SystemsInstaller. Systems that need the controller must take
// LazyController, because they may be built before it exists.
void BindSystems(Container& c) {
    // Gives back a factory for a system whose constructor takes just the day's data and the log.
    // The tag is an empty object that carries the type into the lambda; a system with further
    // dependencies needs its own factory.
    const auto base = [](auto tag) {
        using T = typename decltype(tag)::type;
        return [](Container& cc) { return std::make_shared<T>(Dep<SimulationData>(cc), cc.Log()); };
    };
    c.Bind<StateCreateSystem>().FromFactory([](Container& cc) {
        return std::make_shared<StateCreateSystem>(Dep<SimulationData>(cc), Dep<framework::IAnalyticsService>(cc),
                                                   cc.Log());
    });
    // Resolving the action system also builds its two actions, and with SelectForPatrolAction the
    // car factory and its path and view services. The controller asks for it by the interface,
    // hence the As.
    c.Bind<EcsActionSystem>().As<IEcsActionSystem>().FromFactory([](Container& cc) {
        return std::make_shared<EcsActionSystem>(Dep<SimulationData>(cc), cc.Log(), Dep<SelectForPatrolAction>(cc),
                                                 Dep<SelectCopForPatrolAction>(cc));
    });
    c.Bind<TransformModificationsProcessingSystem>().FromFactory(
        base(std::type_identity<TransformModificationsProcessingSystem>{}));
    c.Bind<UpdateTimersSystem>().FromFactory(base(std::type_identity<UpdateTimersSystem>{}));
    c.Bind<UpdateMissionTimerSystem>().FromFactory(base(std::type_identity<UpdateMissionTimerSystem>{}));
    c.Bind<IncidentStartSystem>().FromFactory(base(std::type_identity<IncidentStartSystem>{}));
    c.Bind<IncidentChoiceSystem>().FromFactory([](Container& cc) {
        return std::make_shared<IncidentChoiceSystem>(Dep<SimulationData>(cc), cc.Log(), LazyController(cc));
    });
    c.Bind<IncidentActivationSystem>().FromFactory([](Container& cc) {
        return std::make_shared<IncidentActivationSystem>(
            Dep<SimulationData>(cc), cc.Log(), Dep<framework::IAnalyticsService>(cc), Dep<platform::SignalBus>(cc));
    });
    c.Bind<WeatherActivationSystem>().FromFactory([](Container& cc) {
        return std::make_shared<WeatherActivationSystem>(Dep<SimulationData>(cc), cc.Log(),
                                                         Dep<WeatherActivationController>(cc));
    });
    c.Bind<IncidentDestroySystem>().FromFactory([](Container& cc) {
        return std::make_shared<IncidentDestroySystem>(Dep<SimulationData>(cc), cc.Log(),
                                                       Dep<framework::IAnalyticsService>(cc), LazyController(cc),
                                                       Dep<platform::SignalBus>(cc));
    });
    c.Bind<FollowPathSystem>().FromFactory([](Container& cc) {
        return std::make_shared<FollowPathSystem>(Dep<SimulationData>(cc), cc.Log(), Dep<IPathCreator>(cc));
    });
    c.Bind<ViewSynchronizationSystem>().FromFactory([](Container& cc) {
        return std::make_shared<ViewSynchronizationSystem>(Dep<SimulationData>(cc), cc.Log(), Dep<IViewProvider>(cc),
                                                           Dep<IPathCreator>(cc));
    });
    c.Bind<PatrolCarStateProcessor>().FromFactory([](Container& cc) {
        return std::make_shared<PatrolCarStateProcessor>(
            Dep<SimulationData>(cc), cc.Log(), Dep<ISceneInfo>(cc), Dep<IPathCreator>(cc),
            Dep<IMoveSpeedOnPathEvaluator>(cc), Dep<IViewProvider>(cc), LazyController(cc),
            Dep<platform::SignalBus>(cc), Flag(cc, model::Constants::Features::CallNotificationsTime));
    });
    c.Bind<TrafficSystem>().FromFactory([](Container& cc) {
        return std::make_shared<TrafficSystem>(Dep<SimulationData>(cc), cc.Log(), Dep<ITrafficCarFactory>(cc),
                                               Dep<ITrafficFeature>(cc), Dep<IPathCreator>(cc), Dep<IViewProvider>(cc));
    });
    // Takes the lighting by the same interface as GameplaySimulationService. The service updates
    // it every frame, paused or not, while this system runs with the world and so stands still in
    // a pause.
    c.Bind<DayNightSystem>().FromFactory([](Container& cc) {
        return std::make_shared<DayNightSystem>(Dep<SimulationData>(cc), cc.Log(), Dep<ILightingSystem>(cc));
    });
    c.Bind<NotifiersDestroySystem>().FromFactory(base(std::type_identity<NotifiersDestroySystem>{}));
    c.Bind<UpdateGlobalAnalyticsParameterSystem>().FromFactory([](Container& cc) {
        return std::make_shared<UpdateGlobalAnalyticsParameterSystem>(Dep<SimulationData>(cc), cc.Log(),
                                                                      Dep<model::GameStateAnalyticsProvider>(cc));
    });
    c.Bind<PatrolFinishSystem>().FromFactory([](Container& cc) {
        return std::make_shared<PatrolFinishSystem>(Dep<SimulationData>(cc), cc.Log(),
                                                    Dep<framework::ICommandsProcessor>(cc), LazyController(cc),
                                                    Dep<platform::SignalBus>(cc));
    });
}

void BindScreens(Container& c) {
    // The controller's factory resolves this model as a constructor argument, so resolving the
    // controller directly here would run in a circle. The same holds for the choice popup and the
    // notification list.
    c.Bind<CallWindowModel>().FromFactory([](Container& cc) {
        return std::make_shared<CallWindowModel>(
            Dep<SimulationData>(cc), LazyController(cc), Dep<model::CallResultEvaluator>(cc),
            Dep<model::IOfficerBusyService>(cc), Dep<model::IFeatureConfigResolver>(cc),
            Dep<framework::IConfigManager>(cc));
    });
    c.Bind<ChoicePopupModel>().FromFactory([](Container& cc) {
        return std::make_shared<ChoicePopupModel>(Dep<framework::GeneralUpdateService>(cc), Dep<SimulationData>(cc),
                                                  LazyController(cc), Dep<framework::IConfigManager>(cc), cc.Log());
    });
    c.Bind<NotificationListModel>().FromFactory([](Container& cc) {
        return std::make_shared<NotificationListModel>(Dep<SimulationData>(cc), LazyController(cc));
    });
    c.Bind<MatchResultModel>().FromFactory([](Container& cc) {
        return std::make_shared<MatchResultModel>(
            [&cc]() -> model::IApplicationController& { return Dep<model::IApplicationController>(cc); },
            [&cc]() -> framework::EffectsActivator* {
                // CityEffects may be unbound, and then the model gets null in place of an error.
                // The lookup is repeated on each call, so the model must not assume that an
                // earlier answer still holds.
                const auto effects = cc.TryResolve<CityEffects>();
                return effects ? effects->Get() : nullptr;
            });
    });
    c.Bind<HudModel>();
    // Receives the container itself, so what it depends on cannot be read from this binding.
    c.Bind<DayWindowLinks>().FromFactory([](Container& cc) { return std::make_shared<DayWindowLinks>(cc); });
}

}  // namespace

void InstallPatrol(Container& container, platform::IAssetsFactory& assets) {
    framework::RegisterWindows<OfficersHotbarViewModel, UiWindowMainMenu, GameplayCallFullInfoViewModel,
                               GameplayCallPopupViewModel, GameplayIncidentMatchResultViewModel>(container, assets);
    // BindPatrolDay does not bind the speed, yet SimulationData's factory resolves it: a day's
    // container must be able to reach this binding. The speed cheat resolves the same type.
    container.Bind<SimulationSpeed>();
    container.Bind<CityLoader>().FromFactory([](Container& c) {
        return std::make_shared<CityLoader>(*c.Resolve<framework::IResourceReader>(),
                                            *c.Resolve<framework::IConfigManager>());
    });
}

// current is called each time one of the view models with a factory is made, not at registration.
// A new window therefore takes its services from the container that is current at that moment, and
// registration can run before any container exists.
void RegisterPatrolScreenTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                               std::function<Container&()> current) {
    using framework::RegisterSceneViewModel;
    RegisterDragDropTypes(registry);
    RegisterSceneViewModel<CallInfoCommonPartViewModel>(types, registry);
    // Registered by name as a plain component, without an entry in the binding types, unlike the
    // view models around it.
    registry.Register<CallReportOnly>("CallReportOnly");
    RegisterSceneViewModel<CallInfoOfficerHolderViewModel>(types, registry);
    RegisterSceneViewModel<GameplayCallFullInfoViewModel>(types, registry, [current] {
        Container& c = current();
        return std::make_unique<GameplayCallFullInfoViewModel>(GameplayCallFullInfoViewModel::Services{
            Dep<model::IOfficerBusyService>(c), Dep<model::IExperienceFeature>(c), Dep<framework::IConfigManager>(c),
            Dep<platform::SignalBus>(c)});
    });
    RegisterSceneViewModel<GameplayCallPopupViewModel>(types, registry);
    RegisterSceneViewModel<GameplayIncidentMatchResultViewModel>(types, registry);
    RegisterSceneViewModel<OfficersHotbarViewModel>(types, registry, [current] {
        Container& c = current();
        return std::make_unique<OfficersHotbarViewModel>(
            OfficersHotbarViewModel::Services{Dep<model::IOfficerBusyService>(c), Dep<model::IExperienceFeature>(c),
                                              Dep<model::IFeatureConfigResolver>(c), Dep<platform::SignalBus>(c)});
    });
}

// Binds what belongs to a single day. The scene info, the navigation mesh, the random source, the
// update service, the configuration and the player's model are not bound here, so the container
// must already be able to resolve them when the factories run.
void BindPatrolDay(Container& c) {
    c.Bind<DayNightCircle>().As<ILightingSystem>();
    // TryResolve turns a missing binding into a null pointer, which lets the resolver's
    // constructor report it: without a wallet the error names _wallet. Dep would dereference the
    // result here, before that check could run.
    c.Bind<MatchParametersResolver>().FromFactory([](Container& cc) {
        return std::make_shared<MatchParametersResolver>(
            cc.TryResolve<framework::IConfigManager>().get(), cc.TryResolve<model::ICopsProvider>().get(),
            cc.TryResolve<model::IPlayerGlobalParameters>().get(), cc.TryResolve<model::IWallet>().get(),
            cc.TryResolve<model::IPatrolPoolConfigResolver>().get(), cc.TryResolve<ISceneInfo>().get(),
            cc.TryResolve<model::IRewardBonusEvaluator>().get(), cc.TryResolve<model::IOfficerBusyService>().get(),
            cc.Log());
    });
    // An unknown pool id in the profile throws from here, passes through SimulationData's factory
    // and stops the controller from being built, so the day does not start with half its data.
    c.Bind<model::MatchParameters>().FromFactory(
        [](Container& cc) { return Dep<MatchParametersResolver>(cc).Resolve(); });
    // The simple logger is optional: the world is handed a null pointer when none is bound.
    c.Bind<ecs::World>().FromFactory([](Container& cc) {
        return std::make_shared<ecs::World>(
            10, [] { return std::make_unique<ecs::GameState>(); }, cc.TryResolve<platform::ISimpleLogger>().get());
    });
    // The mission point map holds raw pointers to the scene's own points, so the scene must
    // outlive this data. Two points with one name throw here, before any system is built on the
    // data.
    c.Bind<SimulationData>().FromFactory([](Container& cc) {
        return std::make_shared<SimulationData>(cc.Resolve<ecs::World>(), cc.Resolve<model::MatchParameters>(),
                                                Dep<MatchParametersResolver>(cc).GetMissionPointBehaviours(),
                                                Dep<SimulationSpeed>(cc));
    });
    c.Bind<TutorialDayPause>().As<model::ITutorialDayPause>().FromFactory(
        [](Container& cc) { return std::make_shared<TutorialDayPause>(Dep<SimulationData>(cc)); });
    c.Bind<SystemsInstaller>().FromFactory([](Container& cc) { return std::make_shared<SystemsInstaller>(cc); });
    c.Bind<GameplaySimulationService>().FromFactory([](Container& cc) {
        return std::make_shared<GameplaySimulationService>(Dep<framework::GeneralUpdateService>(cc),
                                                           Dep<SimulationData>(cc), Dep<ILightingSystem>(cc), cc.Log());
    });
    // This factory resolves the screens and actions, which are bound further down, so it must not
    // run before BindPatrolDay has finished. AtStart then has the day begin without anyone asking
    // for the controller.
    c.Bind<GameplayController>()
        .As<IGameplayController>()
        .FromFactory([](Container& cc) {
            // C++ leaves the evaluation order of these function arguments open, so the simulation
            // data, the installer and the services may be built in a different order on another
            // compiler. Each factory has to resolve what it needs itself and not count on a
            // neighbour having run.
            auto controller = std::make_shared<GameplayController>(
                Dep<SimulationData>(cc), Dep<SystemsInstaller>(cc), Dep<GameplaySimulationService>(cc),
                Dep<IEcsActionSystem>(cc),
                DayScreens{Dep<CallWindowModel>(cc), Dep<ChoicePopupModel>(cc), Dep<NotificationListModel>(cc),
                           Dep<MatchResultModel>(cc), Dep<HudModel>(cc)},
                DayServices{Dep<framework::IAnalyticsService>(cc), Dep<platform::SignalBus>(cc),
                            Dep<model::IOfficerBusyService>(cc), Dep<model::IFeatureConfigResolver>(cc),
                            Dep<framework::IConfigManager>(cc), Dep<model::CallResultEvaluator>(cc),
                            Dep<model::IRewardBonusEvaluator>(cc), Dep<platform::IRandom>(cc), cc.Log()});
            // Injection comes first, so that StartGame runs on a controller that already has its
            // injected services.
            framework::InjectControllerServices(cc, controller);
            // The container receives the controller only when this factory returns. Code that runs
            // inside StartGame must therefore not call a LazyController function yet; such calls
            // belong to the later world ticks.
            controller->StartGame();
            return controller;
        })
        .AtStart();
    c.Bind<ViewProvider>().As<IViewProvider>();
    c.Bind<PathCreator>().As<IPathCreator>().FromFactory(
        [](Container& cc) { return std::make_shared<PathCreator>(Dep<platform::nav::INavMesh>(cc)); });
    c.Bind<MoveSpeedOnPathEvaluator>().As<IMoveSpeedOnPathEvaluator>();
    c.Bind<CarFactory>().As<ICarFactory>().FromFactory([](Container& cc) {
        return std::make_shared<CarFactory>(Dep<IPathCreator>(cc), Dep<IViewProvider>(cc), Dep<ISceneInfo>(cc),
                                            Dep<IMoveSpeedOnPathEvaluator>(cc), Dep<SimulationData>(cc), cc.Log());
    });
    model::BindCallResultEvaluator(c);
    // Takes the evaluator twice, by its interface and as a raw pointer to the concrete class. The
    // pointer owns nothing, so the container must keep the evaluator for as long as the action is
    // used.
    c.Bind<SelectForPatrolAction>().FromFactory([](Container& cc) {
        return std::make_shared<SelectForPatrolAction>(
            Dep<ICarFactory>(cc), Dep<SimulationData>(cc), Dep<framework::IAnalyticsService>(cc),
            Dep<model::ICallResultEvaluator>(cc), cc.Resolve<model::CallResultEvaluator>().get(),
            Flag(cc, model::Constants::Features::CallChoiceFeature), cc.Log());
    });
    c.Bind<SelectCopForPatrolAction>().FromFactory(
        [](Container& cc) { return std::make_shared<SelectCopForPatrolAction>(cc.Log()); });
    // Both TrafficSystem and TrafficFactory resolve this by its interface, so a change to what it
    // answers affects both of them.
    c.Bind<TrafficFeature>().As<ITrafficFeature>().FromFactory([](Container& cc) {
        return std::make_shared<TrafficFeature>(Dep<framework::IConfigManager>(cc),
                                                Dep<model::IFeatureConfigResolver>(cc));
    });
    c.Bind<TrafficFactory>().As<ITrafficCarFactory>().FromFactory([](Container& cc) {
        return std::make_shared<TrafficFactory>(Dep<IPathCreator>(cc), Dep<IViewProvider>(cc), Dep<ISceneInfo>(cc),
                                                Dep<ITrafficFeature>(cc), Dep<platform::IRandom>(cc), cc.Log());
    });
    c.Bind<WeatherActivationController>();
    // Both helpers must be given the day's own container: LazyController looks up the controller
    // in the container that runs the factory, and that is where the controller is bound.
    BindSystems(c);
    BindScreens(c);
}

}  // namespace precinct::patrol
