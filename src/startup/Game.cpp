/*
 * Keeps a long-lived shell (world, canvas, loader, UI and type registrations) and builds one run's
 * services inside it. The constructor makes the shell once, then Build makes the session,
 * container and scene hub, installs and starts the services and loads the first scene. A reload
 * goes through TearDown and Build again, so callbacks registered in the shell look the current
 * container and hub up when they are called. The frame listener drives the runner, events and
 * world, and leaves scene changes and reloads to the end of the late frame.
 */
#include "startup/Game.h"

#if PRECINCT_CHEATS
#include "cheats/CheatsInstaller.h"
#include "model/ModelCheats.h"
#include "patrol/PatrolCheats.h"
#include "tutorial/TutorialCheats.h"
#endif
#include "framework/bindings/BindingExtensions.h"
#include "framework/bindings/ValueAdapters.h"
#include "framework/commands/CommandHandler.h"
#include "framework/install/FrameworkInstallers.h"
#include "framework/routing/AppRouter.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/sound/AudioSceneComponents.h"
#include "framework/services/sound/SoundService.h"
#include "framework/ui/WindowRegistration.h"
#include "investigations/InvestigationsInstaller.h"
#include "model/flow/InitializeCheatsCommand.h"
#include "model/install/ModelEntities.h"
#include "model/install/PoliceModelInstaller.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/widgets/ModelWidgetServices.h"
#include "patrol/PatrolInstaller.h"
#include "patrol/city/CityLoader.h"
#include "patrol/screens/CityBackButtonViewModel.h"
#include "patrol/screens/UiWindowMainMenu.h"
#include "patrol/ui/PatrolHudTypes.h"
#include "patrol/view/CityScene.h"
#include "platform/audio/FakeAudio.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "startup/ApplicationController.h"
#include "startup/MainLoader.h"
#include "startup/StartupInstallers.h"
#include "startup/popups/ErrorPopupViewModel.h"
#include "startup/popups/LoadingScreenViewModel.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "startup/popups/SettingsPopupViewModel.h"
#include "station/StationInstaller.h"
#include "station/screens/SettingsEntryPointViewModel.h"
#include "station/screens/StationHudViewModel.h"
#include "station/screens/StationInvestigations.h"
#include "tutorial/TutorialInstaller.h"
#include "tutorial/views/TutorialViewTypes.h"

namespace precinct::startup {

using platform::Container;
using platform::Get;

namespace {

#if PRECINCT_CHEATS
// The cheat menu and the subsystems' cheat classes; their order is the order of the main page.
void InstallCheatMenu(Container& c) {
    model::InstallModelCheats(c);
    patrol::InstallPatrolCheats(c);
    tutorial::InstallTutorialCheats(c);
    cheats::InstallCheats(c);
}
#else
// A build without the cheat menu: the start-up chain's step has nothing to set up.
class NoMenuHandler final : public framework::CommandHandler<model::InitializeCheatsCommand> {
public:
    void Process(model::InitializeCheatsCommand&, framework::CommandContext&) override {}
};
// Bound under the handler interface, so the chain's command still has a handler in a build without
// the menu.
void InstallCheatMenu(Container& c) { c.Bind<NoMenuHandler>().As<framework::ICommandHandler>(); }
#endif

}  // namespace

// The required pointers in the options are dereferenced here and kept for later, so what they
// point to must outlive the game. The sound draws get a seed derived from RandomSeed: the same
// seed repeats the same sounds, yet the two generators do not start alike.
Game::Game(GameOptions options)
    : _options(std::move(options)),
      _log(*_options.Log),
      _reload({[this]() -> SessionState& { return *_session; }, [this] { TearDown(); }, [this] { Build(); }},
              _clearData, _log),
      _appStart(_options.SteadyClock->Now()),
      _fixedScreen(_options.FixedScreen),
      _audioRandom(_options.RandomSeed ^ 0x9e3779b97f4a7c15ull) {
    if (!_options.Renderer) _recording = std::make_unique<platform::RecordingRenderBackend>();
    if (!_options.Audio) _silentAudio = std::make_unique<platform::FakeAudioBackend>(*_options.SteadyClock);
    _world = std::make_unique<platform::SceneWorld>(_log, &_invoker);
    // Needs the world, which the assets factory takes by reference. It can run before any
    // container exists because its factories read _container only when a view is made.
    RegisterUiTypes();
    // The application's own UI: a screen-space canvas that survives every scene change.
    _appCanvas = &_world->Persistent().CreateRoot("AppUi");
    _appCanvas->AddComponent<platform::Canvas>();
    auto& scaler = _appCanvas->AddComponent<platform::CanvasScaler>();
    scaler.SetScaleMode(platform::ScaleMode::ScaleWithScreenSize);
    // With the Expand mode set below, a 1080x960 window gives the factors 2 (width) and 1
    // (height); the smaller one wins, so the canvas is 1080x960 units and the layout keeps its
    // full height.
    scaler.SetReferenceResolution({540, 960});
    // The whole reference layout fits inside the window at any size; the canvas grows along the other
    // axis, so edge-anchored bars reach the window's edges and nothing is cut.
    scaler.SetScreenMatchMode(platform::ScreenMatchMode::Expand);
    _loader = std::make_unique<platform::SceneLoader>(*_world, _log);
    // The UI system takes the world and the event system takes the UI, so the three are made in
    // this order.
    _ui =
        std::make_unique<platform::UiSystem>(*_world, UiScreen(), _options.Renderer ? *_options.Renderer : *_recording);
    _events = std::make_unique<platform::EventSystem>(*_ui, _log);
    // The loader outlives every run; each builder asks the current run's scene hub.
    for (const char* name : {"Main", "Station", "City", "GameplayUi", "GameplayUiNew"})
        _loader->Register(name, [this, scene = std::string(name)](platform::Scene& loaded) {
            // The hub is null between runs; a scene that arrives then is left unfilled.
            if (_scenes) _scenes->Build(scene, loaded);
        });
    // Comes last, since installing a run uses the assets, the loader, the canvas and the event
    // system made above.
    Build();
}

// Preferences are flushed after the teardown, so that what the services write while being disposed
// is included.
Game::~Game() {
    TearDown();
    _options.Preferences->Flush();
}

// Also false while there is no container, or when the container has no start-up sequence to give.
bool Game::IsStartupDone() const {
    auto sequence = _container ? _container->TryResolve<StartupSequence>() : nullptr;
    return sequence && sequence->IsFinished();
}

void Game::Build() {
    // Each run starts with a fresh session, so nothing recorded in the last one carries over.
    _session = std::make_shared<SessionState>();
    _container = std::make_unique<Container>(_log);
    // The hub holds on to the container, and InstallApplication passes the hub to the run's
    // bindings, so it is made between the two.
    _scenes = std::make_unique<SceneHub>(*_loader, *_container, _log);
    InstallApplication(*_container);
    // Attached before Start and taken after it, so the widget services already have the new
    // container while the at-start instances are made.
    _widgetServices.Attach(*_container);
    _container->Start();
    _widgetServices.Take();
    // These plain pointers own nothing: they are good only while the container keeps the two
    // instances, and TearDown clears them with it.
    _runner = _container->Resolve<framework::PersistentRunner>().get();
    _windows = _container->Resolve<framework::UiWindowManager>().get();
    // The loader's builders only pass a scene on to the hub, so the hub must know "Main" before it
    // is loaded.
    RegisterScenes();
    _loader->Load("Main", platform::LoadSceneMode::Single);
}

// Ends a run in roughly the reverse order of Build. Without a container there is no run, so a
// repeated call returns at once.
void Game::TearDown() {
    if (!_container) return;
    // The fast thread first: nothing it reaches may go while it runs.
    if (_runner) _runner->Dispose();
    // The localization forwarder belongs to the game and outlives the run, so it must let go of
    // the manager before the container disposes of it.
    _localization.SetCurrent(nullptr);
    // Nothing this run asked to load arrives in the next one.
    _loader->CancelPending("the application is being reset");
    // Ends the scene containers but keeps the hub object, so a callback that runs during the
    // unloading below still has a hub to ask.
    _scenes->DisposeAll();
    // The run's scene objects go while the services they may call on their way out still exist.
    _loader->UnloadAll();
    // Disposed here but freed only further down: until then, callbacks that go through _container
    // still have an object behind the pointer.
    _container->Dispose();
    // The windows went with the container; their manager's node goes with the run.
    if (_windowsNode) _windowsNode->Destroy();
    _windowsNode = nullptr;
    _widgetServices.Detach();
    // Collects the destroyed nodes now, while the hub and container objects still exist, instead
    // of leaving them to the next frame.
    _world->CollectDestroyed();
    // The hub was built on a reference to the container, so it goes first.
    _scenes.reset();
    _container.reset();
    // A null runner is what makes the frame callbacks skip it until the next Build.
    _runner = nullptr;
    _windows = nullptr;
}

// Runs once, while runs come and go. The factories below therefore capture this and fetch their
// services when a view is made; a service captured here would belong to no run or to an old one.
void Game::RegisterUiTypes() {
    platform::RegisterUiComponents(_registry);
    // The sprite source, the binding components and later the sound and window installers take
    // this factory or build on it, so it precedes them.
    _assets = std::make_unique<platform::ResourcesAssetsFactory>(_options.ResourcesDir, _registry, *_world, _log);
    _sprites = std::make_unique<framework::AssetsSpriteSource>(*_assets);
    platform::RegisterBindingComponents(_registry, _context, *_assets);
    framework::RegisterValueAdapters(_adapters);
    // Takes the localization forwarder and not a manager, because the manager is replaced with
    // each run while this registration stays.
    framework::RegisterBindingExtensions(_registry, _context,
                                         {_localization, *_sprites, platform::MakeTransparentSprite()});
    framework::RegisterUiWindowManagerType(_registry);
    framework::RegisterCommonWidgets(_types, _registry, _widgetServices.Services());
    // Sound components find the current run's sound service when they wake; a run's objects go before it.
    framework::RegisterAudioComponents(
        _registry, {[this]() -> framework::ISoundService* {
                        // Null between runs and when no sound service is bound. The shared pointer
                        // is dropped on return, so the result holds only as long as the container
                        // keeps the service.
                        return _container ? _container->TryResolve<framework::ISoundService>().get() : nullptr;
                    },
                    _audioRandom, _log});

    // The windows' collaborators come from the run that makes them (a window is made inside the
    // container's resolve, so _container is the current run's).
    using framework::RegisterSceneViewModel;
    RegisterSceneViewModel<LoadingScreenViewModel>(_types, _registry);
    // Both arguments are members of the game and not services of a run, so they stay valid through
    // the reload that the popup itself asks for.
    RegisterSceneViewModel<ErrorPopupViewModel>(
        _types, _registry, [this] { return std::make_unique<ErrorPopupViewModel>(_reload, _clearData); });
    RegisterSceneViewModel<PlayerAnalyticsWindowViewModel>(_types, _registry, [this] {
        return std::make_unique<PlayerAnalyticsWindowViewModel>(Get<framework::IAnalyticsService>(*_container),
                                                                Get<model::IPlayerGlobalParameters>(*_container),
                                                                Get<framework::IDataSaver>(*_container));
    });
    RegisterSceneViewModel<SettingsPopupViewModel>(_types, _registry, [this] {
        // Pins the container of the run that makes the popup, so a later sound lookup cannot land
        // in another run. The pointer is good for as long as that run's windows live, which go
        // with the container.
        Container* owner = _container.get();
        return std::make_unique<SettingsPopupViewModel>(_localization, [owner]() -> framework::ISoundService* {
            return owner->TryResolve<framework::ISoundService>().get();
        });
    });
    // The application controller is resolved at each call, while the other services are taken
    // once, when the HUD is made.
    RegisterSceneViewModel<station::StationHudViewModel>(_types, _registry, [this] {
        Container* owner = _container.get();
        return std::make_unique<station::StationHudViewModel>(station::StationHudViewModel::Services{
            [owner]() -> model::IApplicationController& { return *owner->Resolve<ApplicationController>(); },
            &Get<model::ICopsProvider>(*owner), &Get<model::IFeatureConfigResolver>(*owner),
            &Get<model::IOfficerBusyService>(*owner), &Get<framework::IAppRouter>(*owner),
            &Get<station::IStationInvestigations>(*owner), &Get<framework::IUiManager>(*owner)});
    });
    // This callback, like the similar ones below, dereferences _container unchecked, so it may be
    // called only while a run exists.
    station::RegisterStationTypes(_types, _registry, [this]() -> Container& { return *_container; });
    investigations::RegisterInvestigationTypes(_types, _registry, [this]() -> Container& { return *_container; });
    RegisterSceneViewModel<patrol::UiWindowMainMenu>(_types, _registry, [this] {
        return std::make_unique<patrol::UiWindowMainMenu>(patrol::UiWindowMainMenu::Services{
            &Get<model::IPlayerGlobalParameters>(*_container),
            [this] { return _scenes ? _scenes->TryToResolve<patrol::SimulationData>().get() : nullptr; },
            [this]() -> framework::EffectsActivator* {
                // Null has three causes here: no hub, no effects object in a scene, or an effects
                // object whose Get() yields nothing.
                auto effects = _scenes ? _scenes->TryToResolve<patrol::CityEffects>() : nullptr;
                return effects ? effects->Get() : nullptr;
            }});
    });
    // Gives the HUD types the city's container or null, so they have to cope with the city not
    // being there.
    patrol::RegisterPatrolHudTypes(_types, _registry,
                                   [this] { return _scenes ? _scenes->ContainerOf("City") : nullptr; });
    patrol::RegisterPatrolScreenTypes(_types, _registry, [this]() -> Container& { return *_container; });
    RegisterSceneViewModel<patrol::CityBackButtonViewModel>(_types, _registry, [this] {
        return std::make_unique<patrol::CityBackButtonViewModel>(Get<framework::IAppRouter>(*_container));
    });
    RegisterSceneViewModel<station::SettingsEntryPointViewModel>(_types, _registry, [this] {
        return std::make_unique<station::SettingsEntryPointViewModel>(Get<framework::IAppRouter>(*_container));
    });
    tutorial::RegisterTutorialViewTypes(
        _types, _registry, _context,
        {[this]() -> Container& { return *_container; },
         [this] { return _scenes ? _scenes->TryToResolve<model::ITutorialDayPause>() : nullptr; }});
#if PRECINCT_CHEATS
    patrol::RegisterPatrolCheatTypes(
        _types, _registry, [this]() -> Container& { return *_container; },
        [this]() -> Container* { return _scenes ? _scenes->ContainerOf("City") : nullptr; });
#endif
}

// Each entry pairs a callback that fills the scene with one that adds bindings to its container;
// {} adds none. The station and city builders dereference ContainerOf, so their containers must
// exist before they run.
void Game::RegisterScenes() {
    auto sequence = _container->Resolve<StartupSequence>();
    // Held weakly, so neither the hub's callback nor the loader component keeps the start-up
    // sequence alive beyond its container.
    _scenes->Register("Main", {[this, weak = std::weak_ptr<StartupSequence>(sequence)](platform::Scene& scene) {
                                   scene.CreateRoot("MainLoader").AddComponent<MainLoader>(weak);
                                   // The loading screen's music.
                                   _assets->Instantiate("Ui/SceneAudioMain", &scene.CreateRoot("Audio"));
                               },
                               {}});
    // The station drawn from its map; the HUD and the room window are application windows.
    _scenes->Register("Station", {[this](platform::Scene& scene) {
                                      station::BuildStation(scene, *_scenes->ContainerOf("Station"), StationInput());
                                  },
                                  [this](Container& c) { station::BindStationScene(c, StationInput()); }});
    // The patrol day on the run's city map, drawn under its screen.
    _scenes->Register("City",
                      {[this](platform::Scene& scene) { patrol::BuildCityScene(scene, *_scenes->ContainerOf("City")); },
                       [this](Container& c) {
                           // The city's container gets its simulation bindings and its view
                           // bindings here, and the builder above then draws from that same
                           // container.
                           patrol::BindCityScene(c);
                           patrol::BindCityView(c, UiScreen());
                       }});
    // The patrol screen: the HUD with the day clock, the call marks and the notification list.
    for (const char* name : {"GameplayUi", "GameplayUiNew"})
        _scenes->Register(name, {[this, name](platform::Scene& scene) {
                                     // Both scene names are built from the same template; only the
                                     // name of the root node differs.
                                     _assets->Instantiate("Ui/GameplayUi", &scene.CreateRoot(name));
#if PRECINCT_CHEATS
                                     patrol::AddPatrolDebugLabels(scene, *_assets);
#endif
                                 },
                                 {}});
}

// Used by the station's builder and by its bindings, so both work with the same events, screen and
// resources.
station::StationSceneInput Game::StationInput() const { return {*_events, UiScreen(), _options.ResourcesDir}; }

// The canvas survives a reload, and so would this node; it is remembered so that TearDown can
// destroy it.
platform::Node& Game::CreateWindowsNode() {
    _windowsNode = &_appCanvas->CreateChild("Windows");
    return *_windowsNode;
}

void Game::InstallApplication(Container& c) {
    // The order is observable: at-start and disposable instances are made, and the save chunks
    // written and read, in registration order.
    const auto& o = _options;
    const auto& overrides = o.Overrides;
    // Hands the run its log, preferences, session and scene hub, so both the session and the hub
    // must have been made already.
    InstallRun(c, {_log, *o.Preferences, _session, *_scenes});
    framework::InstallCoreServices(c, *_assets,
                                   {.ResourcesDir = o.ResourcesDir,
                                    .Resources = overrides.Resources,
                                    .RegisterEntities = model::RegisterPoliceModelEntities,
                                    .FastThread = o.FastThread,
                                    .RandomSeed = o.RandomSeed});
    // The UI's forwarder follows the manager before any window is made.
    framework::InstallLocalization(
        c, [this](framework::ILocalizationManager& manager) { _localization.SetCurrent(&manager); });
    framework::InstallClockAndTimers(c, *o.UtcClock);
    framework::InstallSignalBus(c);
    framework::InstallAnalytics(c, *o.UtcClock, *o.SteadyClock,
                                {.File = o.AnalyticsFile, .ExtraSenders = overrides.AnalyticsSenders});
    framework::InstallRoutingAndSaveStore(c);
    framework::InstallFrameworkSaveChunks(c);
    model::InstallPoliceModel(c, {.Model = {.IdSeed = o.IdSeed}, .Notifications = o.Notifications});
    model::BindWidgetServices(c);
    framework::InstallDataSaver(c, overrides.ExtraProviders);
    InstallFinalSave(c);
    framework::InstallABTestCommands(c);
    // Binds the handler of the cheat command in either kind of build, ahead of the command bus.
    InstallCheatMenu(c);
    framework::InstallCommandBus(c, overrides.Handlers);
    framework::InstallSdkWrappers(
        c, {overrides.CrashReport, overrides.AdNetwork, overrides.Attribution, overrides.HashWrapper});
    // The silent backend exists exactly when no audio was given, so this dereference has an object
    // in both cases.
    framework::InstallSound(c, o.Audio ? *o.Audio : *_silentAudio, o.ResourcesDir / "Sounds");
    // The node comes from a callback, so each run's manager gets a node of its own under the
    // lasting canvas.
    framework::InstallWindowManager(
        c, [this]() -> platform::Node& { return CreateWindowsNode(); }, *_events, UiScreen());
    InstallApplicationPopups(c, *_assets);
    station::InstallStation(c, *_assets);
    investigations::InstallInvestigations(c, *_assets);
    patrol::InstallPatrol(c, *_assets);
    // An unset Tutorials option counts as true; only an explicit false starts the run past them.
    tutorial::InstallTutorial(c, {.Controller = overrides.Tutorial,
                                  .CanvasLoader = overrides.TutorialCanvases,
                                  .Tutorials = overrides.Tutorials.value_or(true)});
    // _appStart was read once in the constructor, so after a reload the flows still get the start
    // of the game and not that of the run.
    InstallFlows(c, *o.SteadyClock, _appStart);
}

// The runner goes first, so what the services change in this frame is in place when the scenes
// update; the events open their frame in between.
void Game::FrameListener::OnFrame(float delta) {
    if (_game._runner) _game._runner->OnFrame(delta);
    _game._events->BeginFrame(delta);
    _game._world->Update(delta);
}

// The order matters: the frame is drawn from the scenes that were updated, and only then are
// pending scene loads applied and destroyed nodes collected. The reload comes last because it
// replaces the runner, hub and container that the earlier steps use.
void Game::FrameListener::OnLateFrame(float delta) {
    if (_game._runner) _game._runner->OnLateFrame(delta);
    _game._world->LateUpdate(delta);
    _game._ui->Render();
    _game._events->EndFrame();
    _game._loader->ApplyPending();
    _game._world->CollectDestroyed();
    _game._reload.ApplyPending();
}

void Game::FrameListener::OnPause(bool paused) {
    if (_game._runner) _game._runner->OnPause(paused);
}

// Only tells the runner; the run itself is taken down by the destructor.
void Game::FrameListener::OnQuit() {
    if (_game._runner) _game._runner->OnQuit();
}

}  // namespace precinct::startup
