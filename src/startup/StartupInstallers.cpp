/*
 * Binds one run's objects into its container: the instances handed in from outside, the final
 * save, the popups, and the flows up to the start-up sequence. The factories find their
 * collaborators through the container, so the pieces are joined by bound type rather than by
 * direct calls. SessionState links two of them: StartupFlow receives it, and the final save reads
 * it at teardown to decide whether anything may be written.
 */
#include "startup/StartupInstallers.h"

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ResourceReader.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/services/analytics/AnalyticsParameterProvider.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/TechDataService.h"
#include "framework/services/sdk/HashProvider.h"
#include "framework/services/sdk/SdkServices.h"
#include "framework/ui/UiManager.h"
#include "framework/ui/WindowRegistration.h"
#include "model/analytics/GameStateAnalyticsProvider.h"
#include "model/config/Resolvers.h"
#include "model/flow/ITutorialController.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "platform/di/SignalBus.h"
#include "startup/AppController.h"
#include "startup/ApplicationController.h"
#include "startup/MainLoader.h"
#include "startup/flows/FlowProgress.h"
#include "startup/flows/SceneSwitchFlow.h"
#include "startup/flows/StartupFlow.h"
#include "startup/popups/ErrorPopupViewModel.h"
#include "startup/popups/LoadingScreenViewModel.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "startup/popups/SettingsPopupViewModel.h"

namespace precinct::startup {

using platform::Container;
using platform::Get;

namespace {

// Writes the last save of a run when the application container goes, but only when the run holds
// real player data: a failed load or a refused new player must not overwrite what is stored.
class FinalSave final : public platform::IDisposable {
public:
    // Holds references only, so the store, the session and the log must all outlive this object's
    // Dispose.
    FinalSave(framework::LocalDataSaver& saver, const SessionState& session, platform::ILog& log)
        : _saver(saver), _session(session), _log(log) {}
    // The flag is read here and not at construction, so what counts is how far the run had got by
    // teardown. A run that stopped before PlayerReady was set takes the disarm branch and leaves
    // the stored save as it is.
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

}  // namespace

// These four come from outside the container, and the factories below depend on them: the final
// save and StartupFlow ask for SessionState, and both SceneSwitchFlow and StartupFlow ask for
// ISceneHub.
void InstallRun(Container& c, const RunInstances& run) {
    c.Bind<platform::ILog>().FromInstance(run.Log);
    c.Bind<platform::IPreferences>().FromInstance(run.Preferences);
    c.Bind<SessionState>().FromInstance(run.Session);
    c.Bind<ISceneHub>().FromInstance(run.Scenes);
}

void InstallFinalSave(Container& c) {
    // Resolving the store as a constructor argument means it exists before the FinalSave does.
    // Dispose relies on running ahead of the store's own disposal, since disarming it afterwards
    // would be too late.
    c.Bind<FinalSave>().FromFactory([](Container& cc) {
        return std::make_shared<FinalSave>(Get<framework::LocalDataSaver>(cc), Get<SessionState>(cc), cc.Log());
    });
}

void InstallApplicationPopups(Container& c, platform::IAssetsFactory& assets) {
    framework::RegisterWindows<LoadingScreenViewModel, ErrorPopupViewModel, PlayerAnalyticsWindowViewModel,
                               SettingsPopupViewModel>(c, assets);
}

void InstallFlows(Container& c, const platform::ISteadyClock& clock, platform::SteadyTime appStart) {
    // The flows are made with braced lists, so their collaborators are resolved (and the lazy ones
    // made) in the order written, whatever the compiler's order for function arguments.
    c.Bind<FlowProgress>().FromFactory([&clock, appStart](Container& cc) {
        // The clock is captured by reference and must outlive the container's use of this factory;
        // the start time is copied. Loading times are therefore counted from the application's
        // start, even in a run made by a later reload.
        return std::shared_ptr<FlowProgress>(new FlowProgress{
            Get<framework::IAnalyticsService>(cc), Get<framework::IUiManager>(cc), clock, appStart, cc.Log()});
    });
    c.Bind<SceneSwitchFlow>().FromFactory([](Container& cc) {
        return std::shared_ptr<SceneSwitchFlow>(
            new SceneSwitchFlow{Get<FlowProgress>(cc), Get<framework::IUiManager>(cc), Get<ISceneHub>(cc),
                                Get<model::GameStateAnalyticsProvider>(cc), Get<framework::ITechService>(cc),
                                Get<model::IPlayerGlobalParameters>(cc), Get<model::ICopsProvider>(cc),
                                Get<platform::SignalBus>(cc), Get<model::IFeatureConfigResolver>(cc)});
    });
    c.Bind<StartupFlow>().FromFactory([](Container& cc) {
        // The list is evaluated left to right, so FlowProgress and SceneSwitchFlow are resolved
        // before the command, config and save services. Moving an entry can change the order in
        // which lazily made services come to life, so keep this list in step with the constructor
        // and reorder it with care.
        return std::shared_ptr<StartupFlow>(
            new StartupFlow{Get<FlowProgress>(cc), Get<SceneSwitchFlow>(cc), Get<framework::ICommandsProcessor>(cc),
                            Get<framework::ILocalizationManager>(cc), Get<framework::IAnalyticsServiceLoader>(cc),
                            Get<framework::IConfigEditor>(cc), Get<framework::IResourceReader>(cc),
                            Get<framework::IDataSaver>(cc), Get<framework::IAdNetworkService>(cc),
                            Get<framework::IAttributionService>(cc), Get<framework::ICrashReportService>(cc),
                            Get<model::IFeatureConfigResolver>(cc), Get<ISceneHub>(cc), Get<SessionState>(cc)});
    });
    // Bound under the interface as well, because StartupSequence asks for
    // model::IApplicationController and knows nothing of the concrete class.
    c.Bind<ApplicationController>().As<model::IApplicationController>().FromFactory([](Container& cc) {
        return framework::InjectControllerServices(
            cc, std::shared_ptr<ApplicationController>(new ApplicationController{
                    Get<FlowProgress>(cc), Get<StartupFlow>(cc), Get<SceneSwitchFlow>(cc), cc.Log()}));
    });
    // There is a single collaborator, so make_shared raises no question of resolving order here.
    c.Bind<AppController>().FromFactory([](Container& cc) {
        return framework::InjectControllerServices(cc, std::make_shared<AppController>(Get<framework::IUiManager>(cc)));
    });
    // These are ordinary function arguments, unlike the braced lists above, so the order in which
    // the collaborators are resolved is not fixed and nothing may depend on it. Resolving the
    // sequence does not start it; the chain runs only once Begin is called.
    c.Bind<StartupSequence>().FromFactory([](Container& cc) {
        return std::make_shared<StartupSequence>(Get<model::IApplicationController>(cc),
                                                 Get<model::ITutorialController>(cc), Get<framework::IHashProvider>(cc),
                                                 Get<framework::IAnalyticsDataProvider>(cc), cc.Log());
    });
}

}  // namespace precinct::startup
