// The loading flows of the application: the start-up chain, the station and the patrol day. A route
// controller ("Application"), so the cheat menu and screens reach its flows by route text.
//
// One flow at a time: a flow asked for while another runs is refused (FlowInProgressError) and
// leaves the running one alone. Every failure of a flow reaches the error popup; the popup shows the
// message and the part that failed, the log gets the whole error.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ResourceReader.h"
#include "framework/routing/BaseController.h"
#include "framework/save/DataSaver.h"
#include "framework/services/analytics/TechDataService.h"
#include "framework/services/sdk/SdkServices.h"
#include "framework/ui/UiManager.h"
#include "model/analytics/GameStateAnalyticsProvider.h"
#include "model/config/Resolvers.h"
#include "model/flow/IApplicationController.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "platform/di/SignalBus.h"
#include "startup/SceneHub.h"
#include "startup/SessionState.h"
#include "startup/popups/LoadingScreenViewModel.h"

namespace precinct::startup {

class FlowInProgressError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command of the chain that the bus did not carry out.
class StartupCommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ApplicationServices {
    framework::IAnalyticsService& Analytics;
    framework::IUiManager& Ui;
    framework::ICommandsProcessor& Commands;
    framework::ILocalizationManager& Localization;
    framework::IAnalyticsServiceLoader& AnalyticsLoader;
    framework::IConfigEditor& Config;
    const framework::IResourceReader& Resources;
    framework::IDataSaver& DataSaver;
    framework::ITechService& Tech;
    framework::IAdNetworkService& AdNetwork;
    framework::IAttributionService& Attribution;
    framework::ICrashReportService& CrashReport;
    model::GameStateAnalyticsProvider& GameState;
    model::ICopsProvider& Cops;
    model::IFeatureConfigResolver& Features;
    platform::SignalBus& Signals;
    model::IPlayerGlobalParameters& Profile;
    ISceneHub& Scenes;
    SessionState& Session;
    const platform::ISteadyClock& Clock;
    platform::SteadyTime AppStart;
    platform::ILog& Log;
};

class ApplicationController final : public framework::RouteController<ApplicationController>,
                                    public model::IApplicationController {
public:
    static framework::ActionTable Actions();
    explicit ApplicationController(ApplicationServices services) : _s(services) {}

    platform::Task<> LoadStartup() override;
    platform::Task<> ContinueLoadingFlow() override;
    platform::Task<> LoadStation();
    platform::Task<> LoadPatrol(std::optional<std::string> poolId, bool skipMainScreen) override;
    // The route form without skipMainScreen: the flag "MainScreenFeature" decides.
    platform::Task<> LoadPatrolDefault(std::optional<std::string> poolId);
    void TrackTechEvent(const std::string& stepName) override;
    bool IsFlowRunning() const { return *_busy; }

private:
    class FlowScope;
    // The text naming the part of a flow that runs, for the error popup.
    using BlockText = const char*;
    // Runs a flow's steps; a failure shows the error popup with the text of the part that failed (the
    // steps move blockText along as they go) and is raised again.
    platform::Task<> Guarded(std::function<platform::Task<>(BlockText&)> steps, BlockText blockText);
    platform::Task<> RunStartup();
    platform::Task<> RunContinue();
    platform::Task<> RunStation();
    platform::Task<> RunPatrol(std::optional<std::string> poolId, bool skipMainScreen);
    platform::Task<> StartupSteps(BlockText& blockText);
    platform::Task<> StationSteps();
    platform::Task<> PatrolSteps(BlockText& blockText, std::optional<std::string> poolId, bool skipMainScreen);
    // Shows the error popup with "Message: " + message + blockText, logs the whole error.
    platform::Task<> ReportError(std::exception_ptr error, std::string blockText);
    void Step(const std::string& name);
    void Execute(auto command, const char* name);
    std::int32_t TotalExperience() const;

    ApplicationServices _s;
    std::shared_ptr<bool> _busy = std::make_shared<bool>(false);
    std::shared_ptr<LoadingScreenViewModel> _loading;
};

}  // namespace precinct::startup
