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

}  // namespace

void InstallRun(Container& c, const RunInstances& run) {
    c.Bind<platform::ILog>().FromInstance(run.Log);
    c.Bind<platform::IPreferences>().FromInstance(run.Preferences);
    c.Bind<SessionState>().FromInstance(run.Session);
    c.Bind<ISceneHub>().FromInstance(run.Scenes);
}

void InstallFinalSave(Container& c) {
    c.Bind<FinalSave>().FromFactory([](Container& cc) {
        return std::make_shared<FinalSave>(Get<framework::LocalDataSaver>(cc), Get<SessionState>(cc), cc.Log());
    });
}

void InstallApplicationPopups(Container& c, platform::IAssetsFactory& assets) {
    framework::RegisterWindows<LoadingScreenViewModel, ErrorPopupViewModel, PlayerAnalyticsWindowViewModel,
                               SettingsPopupViewModel>(c, assets);
}

void InstallFlows(Container& c, const platform::ISteadyClock& clock, platform::SteadyTime appStart) {
    c.Bind<ApplicationController>().As<model::IApplicationController>().FromFactory([&clock, appStart](Container& cc) {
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
                                     clock,
                                     appStart,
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

}  // namespace precinct::startup
