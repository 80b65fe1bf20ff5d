#include "startup/Game.h"

#include "cheats/CheatsInstaller.h"
#include "framework/abtests/ABAssignmentSource.h"
#include "framework/abtests/ABTestConfigs.h"
#include "framework/abtests/ABTestProvider.h"
#include "framework/abtests/ABTestService.h"
#include "framework/abtests/ResolveABGroupsCommand.h"
#include "framework/bindings/BindingExtensions.h"
#include "framework/bindings/ValueAdapters.h"
#include "framework/canvas/Camera.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/EntityRegistry.h"
#include "framework/helpers/NamedSimpleLogger.h"
#include "framework/input/ZoomHandlers.h"
#include "framework/localization/DeviceLanguage.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/MigrationService.h"
#include "framework/save/SaveDataRepository.h"
#include "framework/save/SaveLayout.h"
#include "framework/services/ads/AdsService.h"
#include "framework/services/analytics/AnalyticsParameterProvider.h"
#include "framework/services/analytics/AnalyticsSenders.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/GlobalParameters.h"
#include "framework/services/analytics/TechDataService.h"
#include "framework/services/sdk/HashProvider.h"
#include "framework/services/sound/AudioClipList.h"
#include "framework/services/sound/AudioSceneComponents.h"
#include "framework/services/sound/SoundOptions.h"
#include "framework/services/sound/SoundService.h"
#include "framework/ui/WindowRegistration.h"
#include "framework/update/GTime.h"
#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "model/install/ModelEntities.h"
#include "model/install/PoliceModelInstaller.h"
#include "model/widgets/ModelWidgetServices.h"
#include "patrol/PatrolInstaller.h"
#include "patrol/screens/UiWindowMainMenu.h"
#include "platform/audio/FakeAudio.h"
#include "platform/di/SignalBus.h"
#include "platform/random/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "startup/AppController.h"
#include "startup/MainLoader.h"
#include "startup/popups/ErrorPopupViewModel.h"
#include "startup/popups/LoadingScreenViewModel.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "startup/popups/SettingsPopupViewModel.h"
#include "station/StationInstaller.h"
#include "station/screens/SettingsEntryPointViewModel.h"
#include "station/screens/StationHudViewModel.h"
#include "tutorial/TutorialInstaller.h"

namespace precinct::startup {

using platform::Container;
using platform::Get;

namespace {

// Writes the last save of a run when the application container goes, but only when the run holds
// real player data: a failed load or a refused new player must not overwrite what is stored.
class FinalSave final : public platform::IDisposable {
public:
    FinalSave(framework::LocalDataSaver& saver, const SessionState& session, platform::ILog& log)
        : _saver(saver), _session(session), _log(log) {}
    void Dispose() override {
        if (_session.PlayerReady) {
            _saver.Dispose();
        } else {
            // The store disposes itself after this; disarmed, it writes nothing then either.
            _saver.Disarm();
            _log.Info("[App] no final save: this run neither loaded a save nor created a player");
        }
    }

private:
    framework::LocalDataSaver& _saver;
    const SessionState& _session;
    platform::ILog& _log;
};

class FixedWrapperFactory final : public framework::WrapperFactory {
public:
    explicit FixedWrapperFactory(std::shared_ptr<framework::IPlatformWrapper> wrapper) : _wrapper(std::move(wrapper)) {}
    std::unique_ptr<framework::IPlatformWrapper> Create() const override {
        struct Forward final : framework::IPlatformWrapper {
            std::shared_ptr<framework::IPlatformWrapper> Inner;
            std::string GetHash() override { return Inner->GetHash(); }
        };
        auto forward = std::make_unique<Forward>();
        forward->Inner = _wrapper;
        return forward;
    }

private:
    std::shared_ptr<framework::IPlatformWrapper> _wrapper;
};

struct EntityTypes {
    framework::EntityRegistry Registry;
    EntityTypes() {
        framework::RegisterConfigEntities(Registry);
        framework::RegisterABTestEntities(Registry);
        model::RegisterPoliceModelEntities(Registry);
    }
};

// Binds a shipped service, or the override when one is given.
template <class Impl, class Contract>
void BindService(Container& c, const std::shared_ptr<Contract>& replacement) {
    if (replacement)
        c.Bind<Contract>().FromInstance(replacement);
    else
        c.Bind<Impl>().template As<Contract>().FromFactory(
            [](Container& cc) { return std::make_shared<Impl>(cc.Log()); });
}

}  // namespace

Game::Game(GameOptions options)
    : _options(std::move(options)),
      _log(*_options.Log),
      _appStart(_options.SteadyClock->Now()),
      _fixedScreen(_options.FixedScreen),
      _audioRandom(_options.RandomSeed ^ 0x9e3779b97f4a7c15ull) {
    if (!_options.Renderer) _recording = std::make_unique<platform::RecordingRenderBackend>();
    if (!_options.Audio) _silentAudio = std::make_unique<platform::FakeAudioBackend>(*_options.SteadyClock);
    _world = std::make_unique<platform::SceneWorld>(_log, &_invoker);
    RegisterUiTypes();
    // The application's own UI: a screen-space canvas that survives every scene change.
    _appCanvas = &_world->Persistent().CreateRoot("AppUi");
    _appCanvas->AddComponent<platform::Canvas>();
    auto& scaler = _appCanvas->AddComponent<platform::CanvasScaler>();
    scaler.SetScaleMode(platform::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({540, 960});
    // The whole reference layout fits inside the window at any size; the canvas grows along the other
    // axis, so edge-anchored bars reach the window's edges and nothing is cut.
    scaler.SetScreenMatchMode(platform::ScreenMatchMode::Expand);
    _loader = std::make_unique<platform::SceneLoader>(*_world, _log);
    _ui =
        std::make_unique<platform::UiSystem>(*_world, UiScreen(), _options.Renderer ? *_options.Renderer : *_recording);
    _events = std::make_unique<platform::EventSystem>(*_ui, _log);
    // The loader outlives every run; each builder asks the current run's scene hub.
    for (const char* name : {"Main", "Station", "City", "GameplayUi", "GameplayUiNew"})
        _loader->Register(name, [this, scene = std::string(name)](platform::Scene& loaded) {
            if (_scenes) _scenes->Build(scene, loaded);
        });
    Build();
}

Game::~Game() {
    TearDown();
    _options.Preferences->Flush();
}

bool Game::IsStartupDone() const {
    auto sequence = _container ? _container->TryResolve<StartupSequence>() : nullptr;
    return sequence && sequence->IsFinished();
}

void Game::Build() {
    _session = std::make_shared<SessionState>();
    _container = std::make_unique<Container>(_log);
    _scenes = std::make_unique<SceneHub>(*_loader, *_container, _log);
    InstallApplication(*_container);
    _container->Start();
    _widgetServices.Attach(*_container);
    _runner = _container->Resolve<framework::PersistentRunner>().get();
    _windows = _container->Resolve<framework::UiWindowManager>().get();
    RegisterScenes();
    _loader->Load("Main", platform::LoadSceneMode::Single);
}

void Game::TearDown() {
    if (!_container) return;
    // The fast thread first: nothing it reaches may go while it runs.
    if (_runner) _runner->Dispose();
    _localization.SetCurrent(nullptr);
    // Nothing this run asked to load arrives in the next one.
    _loader->CancelPending("the application is being reset");
    _scenes->DisposeAll();
    // The run's scene objects go while the services they may call on their way out still exist.
    _loader->UnloadAll();
    _container->Dispose();
    // The windows went with the container; their manager's node goes with the run.
    if (_windowsNode) _windowsNode->Destroy();
    _windowsNode = nullptr;
    _widgetServices.Detach();
    _world->CollectDestroyed();
    _scenes.reset();
    _container.reset();
    _runner = nullptr;
    _windows = nullptr;
}

void Game::ApplyRestart() {
    const Restart restart = std::exchange(_pending, Restart::None);
    if (restart == Restart::None) return;
    _log.Info(restart == Restart::Reload ? "[App] reload" : "[App] clear data and reload");
    if (restart == Restart::ClearData) {
        // Nothing of this run is saved over the data being cleared.
        _session->PlayerReady = false;
        TearDown();
        auto& prefs = *_options.Preferences;
        const auto save = prefs.TryGetString(framework::SaveKeys::LocalSaveDataKey);
        platform::PrefsBatch batch;
        batch.DeleteAllFirst = true;
        if (save) batch.Set(ClearedSaveBackupKey, *save);
        prefs.Apply(std::move(batch));
    } else {
        TearDown();
    }
    Build();
}

void Game::RegisterUiTypes() {
    platform::RegisterUiComponents(_registry);
    _assets = std::make_unique<platform::ResourcesAssetsFactory>(_options.ResourcesDir, _registry, *_world, _log);
    _sprites = std::make_unique<framework::AssetsSpriteSource>(*_assets);
    platform::RegisterBindingComponents(_registry, _context, *_assets);
    framework::RegisterValueAdapters(_adapters);
    framework::RegisterBindingExtensions(_registry, _context,
                                         {_localization, *_sprites, platform::MakeTransparentSprite()});
    framework::RegisterUiWindowManagerType(_registry);
    framework::RegisterCommonWidgets(_types, _registry, _widgetServices.Services());
    // Sound components find the current run's sound service when they wake; a run's objects go before it.
    framework::RegisterAudioComponents(
        _registry, {[this]() -> framework::ISoundService* {
                        return _container ? _container->TryResolve<framework::ISoundService>().get() : nullptr;
                    },
                    _audioRandom, _log});

    // The windows' collaborators come from the run that makes them (a window is made inside the
    // container's resolve, so _container is the current run's).
    using framework::RegisterSceneViewModel;
    RegisterSceneViewModel<LoadingScreenViewModel>(_types, _registry);
    RegisterSceneViewModel<ErrorPopupViewModel>(_types, _registry,
                                                [this] { return std::make_unique<ErrorPopupViewModel>(*this); });
    RegisterSceneViewModel<PlayerAnalyticsWindowViewModel>(_types, _registry, [this] {
        return std::make_unique<PlayerAnalyticsWindowViewModel>(Get<framework::IAnalyticsService>(*_container),
                                                                Get<model::IPlayerGlobalParameters>(*_container));
    });
    RegisterSceneViewModel<SettingsPopupViewModel>(_types, _registry, [this] {
        Container* owner = _container.get();
        return std::make_unique<SettingsPopupViewModel>(_localization, [owner]() -> framework::ISoundService* {
            return owner->TryResolve<framework::ISoundService>().get();
        });
    });
    RegisterSceneViewModel<station::StationHudViewModel>(_types, _registry, [this] {
        Container* owner = _container.get();
        return std::make_unique<station::StationHudViewModel>(
            [owner]() -> model::IApplicationController& { return *owner->Resolve<ApplicationController>(); });
    });
    RegisterSceneViewModel<patrol::UiWindowMainMenu>(_types, _registry);
    RegisterSceneViewModel<station::SettingsEntryPointViewModel>(_types, _registry, [this] {
        return std::make_unique<station::SettingsEntryPointViewModel>(Get<framework::IAppRouter>(*_container));
    });
}

void Game::RegisterScenes() {
    auto sequence = _container->Resolve<StartupSequence>();
    _scenes->Register("Main", {[weak = std::weak_ptr<StartupSequence>(sequence)](platform::Scene& scene) {
                                   scene.CreateRoot("MainLoader").AddComponent<MainLoader>(weak);
                               },
                               {}});
    // Filled by the station screens later; the HUD is an application window.
    _scenes->Register("Station", {[](platform::Scene& scene) { scene.CreateRoot("Station"); }, {}});
    // The patrol day's world comes with the patrol subsystem; its switches exist already.
    _scenes->Register("City", {[](platform::Scene& scene) { scene.CreateRoot("City"); },
                               [](Container& c) { patrol::BindPatrolDay(c); }});
    _scenes->Register("GameplayUi", {[](platform::Scene& scene) { scene.CreateRoot("GameplayUi"); }, {}});
    _scenes->Register("GameplayUiNew", {[](platform::Scene& scene) { scene.CreateRoot("GameplayUiNew"); }, {}});
}

void Game::InstallApplication(Container& c) {
    auto& o = _options;
    auto& overrides = o.Overrides;
    c.Bind<platform::ILog>().FromInstance(_log);
    c.Bind<platform::IPreferences>().FromInstance(*o.Preferences);
    c.Bind<SessionState>().FromInstance(_session);
    c.Bind<ISceneHub>().FromInstance(*_scenes);

    // Framework core.
    c.Bind<platform::ResourcesAssetsFactory>().As<platform::IAssetsFactory>().FromInstance(*_assets);
    if (overrides.Resources)
        c.Bind<framework::IResourceReader>().FromInstance(overrides.Resources);
    else
        c.Bind<framework::FileResourceReader>().As<framework::IResourceReader>().FromFactory(
            [dir = o.ResourcesDir](Container&) { return std::make_shared<framework::FileResourceReader>(dir); });
    c.Bind<EntityTypes>();
    c.Bind<framework::ConfigManager>()
        .As<framework::IConfigManager, framework::IConfigEditor>()
        .FromFactory([](Container& cc) {
            return std::make_shared<framework::ConfigManager>(Get<EntityTypes>(cc).Registry, cc.Log());
        })
        .AtStart();
    c.Bind<framework::NamedSimpleLogger>().As<platform::ISimpleLogger>().FromFactory(
        [](Container& cc) { return std::make_shared<framework::NamedSimpleLogger>(cc.Log(), "[QYX]"); });
    c.Bind<framework::PersistentRunner>()
        .FromFactory([fast = o.FastThread](Container& cc) {
            framework::PersistentRunnerOptions runnerOptions;
            runnerOptions.StartFastThread = fast;
            return std::make_shared<framework::PersistentRunner>(cc.Log(), runnerOptions);
        })
        .AtStart();
    c.Bind<framework::GeneralUpdateService>()
        .As<framework::UpdateService>()
        .FromFactory([](Container& cc) {
            return std::make_shared<framework::GeneralUpdateService>(Get<framework::PersistentRunner>(cc), cc.Log());
        })
        .AtStart();
    c.Bind<framework::FastUpdateService>()
        .As<framework::IUpdateService>()
        .FromFactory([](Container& cc) {
            return std::make_shared<framework::FastUpdateService>(Get<framework::PersistentRunner>(cc), cc.Log());
        })
        .AtStart();
    c.Bind<framework::LateUpdateService>()
        .As<framework::IUpdateService>()
        .FromFactory([](Container& cc) {
            return std::make_shared<framework::LateUpdateService>(Get<framework::PersistentRunner>(cc), cc.Log());
        })
        .AtStart();
    c.Bind<framework::SimulationUpdateService>()
        .As<framework::IUpdateService>()
        .FromFactory([](Container& cc) { return std::make_shared<framework::SimulationUpdateService>(cc.Log()); })
        .AtStart();
    c.Bind<platform::SeededRandom>().As<platform::IRandom>().FromFactory(
        [seed = o.RandomSeed](Container&) { return std::make_shared<platform::SeededRandom>(seed); });

    // Localisation.
    c.Bind<framework::EnvironmentDeviceLanguage>().As<framework::IDeviceLanguage>();
    c.Bind<framework::LocalizationManager>()
        .As<framework::ILocalizationManager, framework::ILocalizationEditor>()
        .FromFactory([this](Container& cc) {
            auto manager = std::make_shared<framework::LocalizationManager>(
                Get<platform::IPreferences>(cc), Get<framework::IResourceReader>(cc),
                Get<framework::IDeviceLanguage>(cc), cc.Log());
            // Before any window is made: the windows are made when the container starts.
            _localization.SetCurrent(manager.get());
            return manager;
        })
        .AtStart();

    // Clock and timers: the clock samples before the timers in queue 0.
    c.Bind<framework::GTime>()
        .FromFactory([clock = o.UtcClock](Container& cc) {
            return std::make_shared<framework::GTime>(Get<framework::GeneralUpdateService>(cc), *clock);
        })
        .AtStart();
    c.Bind<framework::TimerService>()
        .As<framework::ITimerService, framework::ISaveDataProvider>()
        .FromFactory([](Container& cc) {
            return std::make_shared<framework::TimerService>(Get<framework::GeneralUpdateService>(cc),
                                                             Get<framework::GTime>(cc));
        })
        .AtStart();

    // Signals: the game model declares its GenericSignal on the bus when the container starts.
    c.Bind<platform::SignalBus>().FromFactory(
        [](Container& cc) { return std::make_shared<platform::SignalBus>(cc.Log()); });

    // Analytics: the app-analytics destination before the log destination, then any extra ones.
    c.Bind<framework::AnalyticsLogSender>().FromFactory(
        [](Container& cc) { return std::make_shared<framework::AnalyticsLogSender>(cc.Log()); });
    if (!o.AnalyticsFile.empty())
        c.Bind<framework::SdkAnalyticsSender>().FromFactory([file = o.AnalyticsFile, clock = o.UtcClock](Container&) {
            return std::make_shared<framework::SdkAnalyticsSender>(file, *clock);
        });
    c.Bind<framework::AnalyticsService>()
        .As<framework::IAnalyticsService, framework::IAnalyticsServiceLoader>()
        .FromFactory([extra = overrides.AnalyticsSenders](Container& cc) {
            std::vector<framework::IAnalyticsSender*> senders;
            if (auto sdk = cc.TryResolve<framework::SdkAnalyticsSender>()) senders.push_back(sdk.get());
            senders.push_back(cc.Resolve<framework::AnalyticsLogSender>().get());
            for (const auto& sender : extra) senders.push_back(sender.get());
            return std::make_shared<framework::AnalyticsService>(
                senders, &Get<framework::IGlobalAnalyticsParametersProvider>(cc), cc.Log());
        });
    // Every event carries the player's state: the model's profile, balances and officers, the A/B
    // assignments and the scene's figures.
    c.Bind<framework::ABAssignmentSource>().As<framework::IAbAssignmentSource>().FromFactory([](Container& cc) {
        return std::make_shared<framework::ABAssignmentSource>(
            Get<framework::IDataProvider<framework::ABTestEntity>>(cc));
    });
    c.Bind<framework::GlobalAnalyticParametersProvider>()
        .As<framework::IGlobalAnalyticsParametersProvider>()
        .FromFactory([](Container& cc) {
            return std::make_shared<framework::GlobalAnalyticParametersProvider>(
                Get<framework::IAnalyticsPlayerSource>(cc), Get<framework::IAbAssignmentSource>(cc),
                Get<framework::IGameStateAnalyticsProvider>(cc));
        });
    c.Bind<framework::TechDataService>()
        .As<framework::ITechService>()
        .FromFactory([clock = o.SteadyClock](Container& cc) {
            return std::make_shared<framework::TechDataService>(Get<framework::IAnalyticsService>(cc),
                                                                Get<framework::GeneralUpdateService>(cc), *clock,
                                                                framework::QueryHostDeviceInfo());
        })
        .AtStart();
    c.Bind<framework::PreferencesDeviceIdSource>().As<framework::IDeviceIdSource>().FromFactory([](Container& cc) {
        return std::make_shared<framework::PreferencesDeviceIdSource>(Get<platform::IPreferences>(cc),
                                                                      Get<platform::IRandom>(cc));
    });
    c.Bind<framework::AnalyticsParameterProvider>().As<framework::IAnalyticsDataProvider>().FromFactory(
        [](Container& cc) {
            return std::make_shared<framework::AnalyticsParameterProvider>(Get<framework::IDeviceIdSource>(cc));
        });

    // Routing and the save store.
    c.Bind<framework::AppRouter>().As<framework::IAppRouter>().FromFactory(
        [](Container& cc) { return std::make_shared<framework::AppRouter>(cc.Log()); });
    c.Bind<framework::LocalSaveDataRepository>().As<framework::ISaveDataRepository>().FromFactory([](Container& cc) {
        return std::make_shared<framework::LocalSaveDataRepository>(Get<platform::IPreferences>(cc), cc.Log());
    });
    c.Bind<framework::MigrationService>().As<framework::IMigrationService>().FromFactory([](Container& cc) {
        return std::make_shared<framework::MigrationService>(cc.ResolveAll<framework::IMigrationStrategy>());
    });
    // The ads service is always bound: screens that take it must be buildable.
    c.Bind<framework::DummyAdsService>().As<framework::IAdsService>().FromFactory(
        [](Container& cc) { return std::make_shared<framework::DummyAdsService>(cc.Log()); });

    // Save chunks, in the order they are written: the sound options, the A/B assignments, the timers
    // (bound above), the game model's chunks, then any extra ones.
    c.Bind<framework::SoundOptionsProvider>().As<framework::ISaveDataProvider>();
    c.Bind<framework::ABTestProvider>()
        .As<framework::IABTestProvider, framework::IDataProvider<framework::ABTestEntity>,
            framework::IDataEditor<framework::ABTestEntity>, framework::ISaveDataProvider>()
        .FromFactory([](Container& cc) {
            return std::make_shared<framework::ABTestProvider>(Get<framework::IConfigManager>(cc), cc.Log());
        });
    // The game model: its providers, resolvers, services, the migration chain and its command handlers.
    model::InstallPoliceModel(c, {.Model = {.IdSeed = o.IdSeed}});
    model::BindWidgetServices(c);
    for (const auto& extra : overrides.ExtraProviders) {
        c.Bind<framework::ISaveDataProvider>().FromInstance(extra);
    }
    c.Bind<framework::LocalDataSaver>()
        .As<framework::IDataSaver>()
        .FromFactory([](Container& cc) {
            return std::make_shared<framework::LocalDataSaver>(cc.ResolveAll<framework::ISaveDataProvider>(),
                                                               Get<framework::ISaveDataRepository>(cc),
                                                               Get<framework::IMigrationService>(cc), cc.Log());
        })
        .AtStart();
    c.Bind<FinalSave>().FromFactory([](Container& cc) {
        return std::make_shared<FinalSave>(Get<framework::LocalDataSaver>(cc), Get<SessionState>(cc), cc.Log());
    });

    // Commands.
    c.Bind<framework::ABTestService>().FromFactory([](Container& cc) {
        return std::make_shared<framework::ABTestService>(Get<framework::IDataEditor<framework::ABTestEntity>>(cc),
                                                          Get<framework::IConfigManager>(cc),
                                                          Get<platform::IRandom>(cc));
    });
    c.Bind<framework::ResolveABGroupsCommandHandler>().As<framework::ICommandHandler>().FromFactory([](Container& cc) {
        return std::make_shared<framework::ResolveABGroupsCommandHandler>(Get<framework::ABTestService>(cc));
    });
    cheats::InstallCheats(c);
    c.Bind<framework::CommandsProcessor>().As<framework::ICommandsProcessor>().FromFactory(
        [handlerOverrides = overrides.Handlers](Container& cc) {
            std::vector<std::shared_ptr<framework::ICommandHandler>> handlers = handlerOverrides;
            for (auto& handler : cc.ResolveAll<framework::ICommandHandler>()) {
                bool replaced = false;
                for (const auto& o2 : handlerOverrides)
                    replaced = replaced || o2->CommandType() == handler->CommandType();
                if (!replaced) handlers.push_back(handler);
            }
            return std::make_shared<framework::CommandsProcessor>(handlers, Get<framework::IDataSaver>(cc), cc.Log());
        });

    // SDK wrappers and the package hash.
    BindService<framework::CrashReportService>(c, overrides.CrashReport);
    BindService<framework::AdNetworkService>(c, overrides.AdNetwork);
    BindService<framework::AttributionService>(c, overrides.Attribution);
    c.Bind<framework::WrapperFactory>();
    c.Bind<framework::HashProvider>().As<framework::IHashProvider>().FromFactory(
        [wrapper = overrides.HashWrapper](Container&) {
            if (wrapper) return std::make_shared<framework::HashProvider>(FixedWrapperFactory(wrapper));
            return std::make_shared<framework::HashProvider>(framework::WrapperFactory());
        });

    // Sound: the clip lists of the resources on the given backend. A list that cannot be read leaves
    // the game silent rather than stopping it.
    c.Bind<framework::SoundService>().As<framework::ISoundService>().FromFactory([this](Container& cc) {
        auto& backend = _options.Audio ? *_options.Audio : *_silentAudio;
        framework::AudioClips clips;
        try {
            clips = framework::LoadAudioClips(backend, _options.ResourcesDir / "Sounds");
        } catch (const std::exception& error) {
            cc.Log().Error(std::string("[Sound] no clips: ") + error.what());
        }
        return std::make_shared<framework::SoundService>(
            backend, std::move(clips), Get<framework::SoundOptionsProvider>(cc), Get<framework::IDataSaver>(cc),
            Get<framework::GeneralUpdateService>(cc), cc.Log());
    });

    // Windows, the UI camera holder on the window manager's object, and the two-finger zoom.
    framework::BindUiWindowManager(c, [this]() -> platform::Node& {
        _windowsNode = &_appCanvas->CreateChild("Windows");
        return *_windowsNode;
    });
    c.Bind<framework::UiCamera>().FromFactory([](Container& cc) {
        platform::Node& node = Get<framework::UiWindowManager>(cc).GetNode();
        auto* holder = node.GetComponent<framework::UiCamera>();
        if (!holder) holder = &node.AddComponent<framework::UiCamera>();
        return holder->SharedAs<framework::UiCamera>();
    });
    c.Bind<framework::MultiTouchZoomHandler>().As<framework::IZoomHandler>().FromFactory(
        [this](Container&) { return std::make_shared<framework::MultiTouchZoomHandler>(*_events, UiScreen()); });
    framework::RegisterWindows<LoadingScreenViewModel, ErrorPopupViewModel, PlayerAnalyticsWindowViewModel,
                               SettingsPopupViewModel>(c, *_assets);
    station::InstallStation(c, *_assets);
    patrol::InstallPatrol(c, *_assets);

    // The application's flows and the start-up sequence.
    tutorial::InstallTutorial(c, {.Controller = overrides.Tutorial});
    c.Bind<ApplicationController>().As<model::IApplicationController>().FromFactory([this](Container& cc) {
        ApplicationServices services{Get<framework::IAnalyticsService>(cc),
                                     Get<framework::IUiManager>(cc),
                                     Get<framework::ICommandsProcessor>(cc),
                                     Get<framework::ILocalizationManager>(cc),
                                     Get<framework::IAnalyticsServiceLoader>(cc),
                                     Get<framework::IConfigEditor>(cc),
                                     Get<framework::IResourceReader>(cc),
                                     Get<framework::IDataSaver>(cc),
                                     Get<framework::ITechService>(cc),
                                     Get<framework::IAdNetworkService>(cc),
                                     Get<framework::IAttributionService>(cc),
                                     Get<framework::ICrashReportService>(cc),
                                     Get<model::GameStateAnalyticsProvider>(cc),
                                     Get<model::ICopsProvider>(cc),
                                     Get<model::IFeatureConfigResolver>(cc),
                                     Get<platform::SignalBus>(cc),
                                     Get<model::IPlayerGlobalParameters>(cc),
                                     Get<ISceneHub>(cc),
                                     Get<SessionState>(cc),
                                     *_options.SteadyClock,
                                     _appStart,
                                     cc.Log()};
        return framework::InjectControllerServices(cc, std::make_shared<ApplicationController>(services));
    });
    c.Bind<AppController>().FromFactory([](Container& cc) {
        return framework::InjectControllerServices(cc, std::make_shared<AppController>(Get<framework::IUiManager>(cc)));
    });
    c.Bind<StartupSequence>().FromFactory([](Container& cc) {
        return std::make_shared<StartupSequence>(Get<model::IApplicationController>(cc),
                                                 Get<model::ITutorialController>(cc), Get<framework::IHashProvider>(cc),
                                                 Get<framework::IAnalyticsDataProvider>(cc), cc.Log());
    });
}

void Game::FrameListener::OnFrame(float delta) {
    if (_game._runner) _game._runner->OnFrame(delta);
    _game._events->BeginFrame(delta);
    _game._world->Update(delta);
}

void Game::FrameListener::OnLateFrame(float delta) {
    if (_game._runner) _game._runner->OnLateFrame(delta);
    _game._world->LateUpdate(delta);
    _game._ui->Render();
    _game._events->EndFrame();
    _game._loader->ApplyPending();
    _game._world->CollectDestroyed();
    _game.ApplyRestart();
}

void Game::FrameListener::OnPause(bool paused) {
    if (_game._runner) _game._runner->OnPause(paused);
}

void Game::FrameListener::OnQuit() {
    if (_game._runner) _game._runner->OnQuit();
}

}  // namespace precinct::startup
