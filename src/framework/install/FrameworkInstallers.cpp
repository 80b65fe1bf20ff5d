/*
 * Describes to the container how the framework's services are built and under which contracts they
 * are found. The factories look up their dependencies when they run, so a service may depend on a
 * contract that another install function binds, as long as both have been called by then. Several
 * contracts are bound more than once and collected with ResolveAll, which is how save chunks,
 * command handlers and migration strategies reach their consumers. Clocks, the audio backend, the
 * event system and the screen are captured by reference and must outlive the services that use
 * them.
 */
#include "framework/install/FrameworkInstallers.h"

#include "framework/abtests/ABAssignmentSource.h"
#include "framework/abtests/ABTestConfigs.h"
#include "framework/abtests/ABTestProvider.h"
#include "framework/abtests/ABTestService.h"
#include "framework/abtests/ResolveABGroupsCommand.h"
#include "framework/canvas/Camera.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/helpers/NamedSimpleLogger.h"
#include "framework/input/ZoomHandlers.h"
#include "framework/localization/DeviceLanguage.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/MigrationService.h"
#include "framework/save/SaveDataRepository.h"
#include "framework/services/ads/AdsService.h"
#include "framework/services/analytics/AnalyticsParameterProvider.h"
#include "framework/services/analytics/AnalyticsSenders.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/GlobalParameters.h"
#include "framework/services/analytics/TechDataService.h"
#include "framework/services/sound/AudioClipList.h"
#include "framework/services/sound/SoundOptions.h"
#include "framework/services/sound/SoundService.h"
#include "framework/ui/WindowRegistration.h"
#include "framework/update/GTime.h"
#include "framework/update/PersistentRunner.h"
#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "platform/di/SignalBus.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"

namespace precinct::framework {

using platform::Container;
using platform::Get;

namespace {

// The configuration's entity classes, for the configuration store.
struct ConfigEntityTypes {
    EntityRegistry Registry;
};

// A wrapper factory that hands out one given wrapper.
class FixedWrapperFactory final : public WrapperFactory {
public:
    explicit FixedWrapperFactory(std::shared_ptr<IPlatformWrapper> wrapper) : _wrapper(std::move(wrapper)) {}
    // The caller gets sole ownership, but the given wrapper is shared, so each call makes a new
    // forwarding object around the same wrapper.
    std::unique_ptr<IPlatformWrapper> Create() const override {
        struct Forward final : IPlatformWrapper {
            std::shared_ptr<IPlatformWrapper> Inner;
            std::string GetHash() override { return Inner->GetHash(); }
        };
        auto forward = std::make_unique<Forward>();
        // The forwarder holds its own share, so the wrapper stays alive even after this factory is
        // gone.
        forward->Inner = _wrapper;
        return forward;
    }

private:
    std::shared_ptr<IPlatformWrapper> _wrapper;
};

// Binds a shipped service, or the replacement when one is given.
template <class Impl, class Contract>
void BindService(Container& c, const std::shared_ptr<Contract>& replacement) {
    // With a replacement only the contract is bound, so code should ask for the contract and not
    // for the shipped class. Without one, the shipped class must be constructible from the log
    // alone.
    if (replacement)
        c.Bind<Contract>().FromInstance(replacement);
    else
        c.Bind<Impl>().template As<Contract>().FromFactory(
            [](Container& cc) { return std::make_shared<Impl>(cc.Log()); });
}

}  // namespace

void InstallCoreServices(Container& c, platform::ResourcesAssetsFactory& assets, CoreServicesOptions options) {
    c.Bind<platform::ResourcesAssetsFactory>().As<platform::IAssetsFactory>().FromInstance(assets);
    // A given reader takes precedence, and the resource directory is then ignored.
    if (options.Resources)
        c.Bind<IResourceReader>().FromInstance(options.Resources);
    else
        c.Bind<FileResourceReader>().As<IResourceReader>().FromFactory(
            [dir = options.ResourcesDir](Container&) { return std::make_shared<FileResourceReader>(dir); });
    // The framework's entity classes are registered before the game's, and the game's callback is
    // optional. It runs inside the factory and not during installation, so whatever it captures
    // must still be alive then.
    c.Bind<ConfigEntityTypes>().FromFactory([registerEntities = std::move(options.RegisterEntities)](Container&) {
        auto types = std::make_shared<ConfigEntityTypes>();
        RegisterConfigEntities(types->Registry);
        RegisterABTestEntities(types->Registry);
        if (registerEntities) registerEntities(types->Registry);
        return types;
    });
    // Getting ConfigEntityTypes first means that the registry already holds the framework's and
    // the game's classes when the manager is constructed.
    c.Bind<ConfigManager>()
        .As<IConfigManager, IConfigEditor>()
        .FromFactory([](Container& cc) {
            return std::make_shared<ConfigManager>(Get<ConfigEntityTypes>(cc).Registry, cc.Log());
        })
        .AtStart();
    // The literal repeats the value of FrameworkLoggerTag, so a change of the tag has to be made
    // in both places.
    c.Bind<NamedSimpleLogger>().As<platform::ISimpleLogger>().FromFactory(
        [](Container& cc) { return std::make_shared<NamedSimpleLogger>(cc.Log(), "[QYX]"); });
    // Only the fast thread switch comes from the caller; the other runner options keep their
    // defaults.
    c.Bind<PersistentRunner>()
        .FromFactory([fast = options.FastThread](Container& cc) {
            PersistentRunnerOptions runnerOptions;
            runnerOptions.StartFastThread = fast;
            return std::make_shared<PersistentRunner>(cc.Log(), runnerOptions);
        })
        .AtStart();
    // This one is bound as UpdateService, while the three below share IUpdateService. The
    // factories here ask for GeneralUpdateService by its class, which leaves no doubt about which
    // update loop they join.
    c.Bind<GeneralUpdateService>()
        .As<UpdateService>()
        .FromFactory(
            [](Container& cc) { return std::make_shared<GeneralUpdateService>(Get<PersistentRunner>(cc), cc.Log()); })
        .AtStart();
    c.Bind<FastUpdateService>()
        .As<IUpdateService>()
        .FromFactory(
            [](Container& cc) { return std::make_shared<FastUpdateService>(Get<PersistentRunner>(cc), cc.Log()); })
        .AtStart();
    c.Bind<LateUpdateService>()
        .As<IUpdateService>()
        .FromFactory(
            [](Container& cc) { return std::make_shared<LateUpdateService>(Get<PersistentRunner>(cc), cc.Log()); })
        .AtStart();
    // Built without the PersistentRunner, unlike the other three update services.
    c.Bind<SimulationUpdateService>()
        .As<IUpdateService>()
        .FromFactory([](Container& cc) { return std::make_shared<SimulationUpdateService>(cc.Log()); })
        .AtStart();
    c.Bind<platform::SeededRandom>().As<platform::IRandom>().FromFactory(
        [seed = options.RandomSeed](Container&) { return std::make_shared<platform::SeededRandom>(seed); });
}

void InstallLocalization(Container& c, std::function<void(ILocalizationManager&)> onMade) {
    c.Bind<EnvironmentDeviceLanguage>().As<IDeviceLanguage>();
    c.Bind<LocalizationManager>()
        .As<ILocalizationManager, ILocalizationEditor>()
        .FromFactory([onMade = std::move(onMade)](Container& cc) {
            auto manager = std::make_shared<LocalizationManager>(
                Get<platform::IPreferences>(cc), Get<IResourceReader>(cc), Get<IDeviceLanguage>(cc), cc.Log());
            // The callback sees the manager before the factory hands it out, so its setup is in
            // place before a consumer gets the object. An empty std::function is skipped because
            // calling it would throw.
            if (onMade) onMade(*manager);
            return manager;
        })
        .AtStart();
}

void InstallClockAndTimers(Container& c, const platform::IUtcClock& clock) {
    // The clock is captured by reference, so a temporary must not be passed to this function.
    c.Bind<GTime>()
        .FromFactory([&clock](Container& cc) { return std::make_shared<GTime>(Get<GeneralUpdateService>(cc), clock); })
        .AtStart();
    // The second contract makes the timers a save chunk: the data saver finds them through
    // ResolveAll<ISaveDataProvider>. The timers also need GTime, bound just above.
    c.Bind<TimerService>()
        .As<ITimerService, ISaveDataProvider>()
        .FromFactory(
            [](Container& cc) { return std::make_shared<TimerService>(Get<GeneralUpdateService>(cc), Get<GTime>(cc)); })
        .AtStart();
}

void InstallSignalBus(Container& c) {
    c.Bind<platform::SignalBus>().FromFactory(
        [](Container& cc) { return std::make_shared<platform::SignalBus>(cc.Log()); });
}

void InstallAnalytics(Container& c, const platform::IUtcClock& utc, const platform::ISteadyClock& steady,
                      AnalyticsOptions options) {
    // The app-analytics destination before the log destination, then any extra ones.
    c.Bind<AnalyticsLogSender>().FromFactory(
        [](Container& cc) { return std::make_shared<AnalyticsLogSender>(cc.Log()); });
    // Without a file this sender is not bound at all, and the analytics service below leaves it
    // out.
    if (!options.File.empty())
        c.Bind<SdkAnalyticsSender>().FromFactory([file = std::move(options.File), &utc](Container&) {
            return std::make_shared<SdkAnalyticsSender>(file, utc);
        });
    c.Bind<AnalyticsService>().As<IAnalyticsService, IAnalyticsServiceLoader>().FromFactory(
        [extra = std::move(options.ExtraSenders)](Container& cc) {
            // The service receives plain pointers. The extra senders stay owned by the vector
            // captured in this factory, so that capture has to remain alive while the service uses
            // them.
            std::vector<IAnalyticsSender*> senders;
            // TryResolve is used because this sender is optional, while the log sender is
            // required. With a file and two extras the order is the file sender, the log sender,
            // then the extras as given.
            if (auto sdk = cc.TryResolve<SdkAnalyticsSender>()) senders.push_back(sdk.get());
            senders.push_back(cc.Resolve<AnalyticsLogSender>().get());
            for (const auto& sender : extra) senders.push_back(sender.get());
            return std::make_shared<AnalyticsService>(senders, &Get<IGlobalAnalyticsParametersProvider>(cc), cc.Log());
        });
    // Every event carries the player's state: the game's player and scene sources (bound by the game
    // model) and the A/B assignments.
    c.Bind<ABAssignmentSource>().As<IAbAssignmentSource>().FromFactory(
        [](Container& cc) { return std::make_shared<ABAssignmentSource>(Get<IDataProvider<ABTestEntity>>(cc)); });
    // The player and game state sources must be bound before this factory runs. The analytics
    // service takes this provider, so it cannot be built without them either.
    c.Bind<GlobalAnalyticParametersProvider>().As<IGlobalAnalyticsParametersProvider>().FromFactory([](Container& cc) {
        return std::make_shared<GlobalAnalyticParametersProvider>(
            Get<IAnalyticsPlayerSource>(cc), Get<IAbAssignmentSource>(cc), Get<IGameStateAnalyticsProvider>(cc));
    });
    // The device information is queried when the service is built, not during installation.
    c.Bind<TechDataService>()
        .As<ITechService>()
        .FromFactory([&steady](Container& cc) {
            return std::make_shared<TechDataService>(Get<IAnalyticsService>(cc), Get<GeneralUpdateService>(cc), steady,
                                                     QueryHostDeviceInfo());
        })
        .AtStart();
    // The identifier source works on the preferences and the shared random contract, so
    // InstallCoreServices has to be called as well.
    c.Bind<PreferencesDeviceIdSource>().As<IDeviceIdSource>().FromFactory([](Container& cc) {
        return std::make_shared<PreferencesDeviceIdSource>(Get<platform::IPreferences>(cc), Get<platform::IRandom>(cc));
    });
    c.Bind<AnalyticsParameterProvider>().As<IAnalyticsDataProvider>().FromFactory(
        [](Container& cc) { return std::make_shared<AnalyticsParameterProvider>(Get<IDeviceIdSource>(cc)); });
}

void InstallRoutingAndSaveStore(Container& c) {
    c.Bind<AppRouter>().As<IAppRouter>().FromFactory(
        [](Container& cc) { return std::make_shared<AppRouter>(cc.Log()); });
    c.Bind<LocalSaveDataRepository>().As<ISaveDataRepository>().FromFactory([](Container& cc) {
        return std::make_shared<LocalSaveDataRepository>(Get<platform::IPreferences>(cc), cc.Log());
    });
    // Strategies are gathered when the service is built, so those bound after this call but before
    // that moment are included.
    c.Bind<MigrationService>().As<IMigrationService>().FromFactory(
        [](Container& cc) { return std::make_shared<MigrationService>(cc.ResolveAll<IMigrationStrategy>()); });
    // The ads service is always bound: screens that take it must be buildable.
    c.Bind<DummyAdsService>().As<IAdsService>().FromFactory(
        [](Container& cc) { return std::make_shared<DummyAdsService>(cc.Log()); });
}

void InstallFrameworkSaveChunks(Container& c) {
    // InstallSound looks this provider up by its class, so the sound service depends on this
    // function having been called.
    c.Bind<SoundOptionsProvider>().As<ISaveDataProvider>();
    // One provider serves four roles: the assignment source reads through IDataProvider,
    // ABTestService changes groups through IDataEditor, and the data saver treats it as a save
    // chunk.
    c.Bind<ABTestProvider>()
        .As<IABTestProvider, IDataProvider<ABTestEntity>, IDataEditor<ABTestEntity>, ISaveDataProvider>()
        .FromFactory([](Container& cc) { return std::make_shared<ABTestProvider>(Get<IConfigManager>(cc), cc.Log()); });
}

void InstallDataSaver(Container& c, const std::vector<std::shared_ptr<ISaveDataProvider>>& extraChunks) {
    // The extra chunks go under the same contract as the framework's own, so the saver needs no
    // separate list for them.
    for (const auto& extra : extraChunks) c.Bind<ISaveDataProvider>().FromInstance(extra);
    c.Bind<LocalDataSaver>()
        .As<IDataSaver>()
        .FromFactory([](Container& cc) {
            // The chunk list is fixed when the saver is constructed. A provider bound after that
            // is not passed to it, so all chunks must be bound before the container starts.
            return std::make_shared<LocalDataSaver>(cc.ResolveAll<ISaveDataProvider>(), Get<ISaveDataRepository>(cc),
                                                    Get<IMigrationService>(cc), cc.Log());
        })
        .AtStart();
}

void InstallABTestCommands(Container& c) {
    // The service writes through the editor contract, which ABTestProvider supplies, so
    // InstallFrameworkSaveChunks is needed too.
    c.Bind<ABTestService>().FromFactory([](Container& cc) {
        return std::make_shared<ABTestService>(Get<IDataEditor<ABTestEntity>>(cc), Get<IConfigManager>(cc),
                                               Get<platform::IRandom>(cc));
    });
    // Bound under the general handler contract, which is how InstallCommandBus finds it without
    // naming it.
    c.Bind<ResolveABGroupsCommandHandler>().As<ICommandHandler>().FromFactory(
        [](Container& cc) { return std::make_shared<ResolveABGroupsCommandHandler>(Get<ABTestService>(cc)); });
}

void InstallCommandBus(Container& c, std::vector<std::shared_ptr<ICommandHandler>> replacements) {
    c.Bind<CommandsProcessor>().As<ICommandsProcessor>().FromFactory(
        [replacements = std::move(replacements)](Container& cc) {
            // Replacements go in first, and a bound handler follows only when no replacement has
            // its command type. A replacement for A with bound handlers for A and B gives the
            // replacement and then B.
            std::vector<std::shared_ptr<ICommandHandler>> handlers = replacements;
            // Handlers are collected when the processor is built, so install functions that bind
            // handlers may be called after this one but not after that point.
            for (auto& handler : cc.ResolveAll<ICommandHandler>()) {
                bool replaced = false;
                for (const auto& replacement : replacements)
                    replaced = replaced || replacement->CommandType() == handler->CommandType();
                if (!replaced) handlers.push_back(handler);
            }
            return std::make_shared<CommandsProcessor>(handlers, Get<IDataSaver>(cc), cc.Log());
        });
}

void InstallSdkWrappers(Container& c, const SdkOverrides& overrides) {
    BindService<CrashReportService>(c, overrides.CrashReport);
    BindService<AdNetworkService>(c, overrides.AdNetwork);
    BindService<AttributionService>(c, overrides.Attribution);
    c.Bind<WrapperFactory>();
    c.Bind<HashProvider>().As<IHashProvider>().FromFactory([wrapper = overrides.HashWrapper](Container&) {
        // Both factories are temporaries that end with this statement. A given wrapper is captured
        // by shared pointer, so it lives at least as long as this binding's factory.
        if (wrapper) return std::make_shared<HashProvider>(FixedWrapperFactory(wrapper));
        return std::make_shared<HashProvider>(WrapperFactory());
    });
}

void InstallSound(Container& c, platform::IAudioBackend& backend, std::filesystem::path clipsDir) {
    c.Bind<SoundService>().As<ISoundService>().FromFactory([&backend, dir = std::move(clipsDir)](Container& cc) {
        AudioClips clips;
        try {
            // If loading throws, the assignment does not happen and the clips stay empty. The
            // failure is logged and the sound service is still built, so missing sound files do
            // not stop its consumers. Exceptions not derived from std::exception pass through.
            clips = LoadAudioClips(backend, dir);
        } catch (const std::exception& error) {
            cc.Log().Error(std::string("[Sound] no clips: ") + error.what());
        }
        return std::make_shared<SoundService>(backend, std::move(clips), Get<SoundOptionsProvider>(cc),
                                              Get<IDataSaver>(cc), Get<GeneralUpdateService>(cc), cc.Log());
    });
}

void InstallWindowManager(Container& c, std::function<platform::Node&()> makeNode, platform::EventSystem& events,
                          const platform::IScreen& screen) {
    // The node factory is moved into the window manager's binding and must not be used here
    // afterwards.
    BindUiWindowManager(c, std::move(makeNode));
    // The UI camera holder sits on the window manager's object.
    c.Bind<UiCamera>().FromFactory([](Container& cc) {
        platform::Node& node = Get<UiWindowManager>(cc).GetNode();
        // A holder already on the node is reused, so a second one is not added beside it. The node
        // creates the component, which is why the factory returns a share obtained from it and not
        // a newly made object.
        auto* holder = node.GetComponent<UiCamera>();
        if (!holder) holder = &node.AddComponent<UiCamera>();
        return holder->SharedAs<UiCamera>();
    });
    // The application's zoom contract is served by the pinch handler. It keeps references to the
    // event system and the screen, so both must outlive it.
    c.Bind<MultiTouchZoomHandler>().As<IZoomHandler>().FromFactory(
        [&events, &screen](Container&) { return std::make_shared<MultiTouchZoomHandler>(events, screen); });
}

}  // namespace precinct::framework
