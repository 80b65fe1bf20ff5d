// The start-up flow (Load): the services, the local configuration, the save or a new player (with a
// fresh labour exchange), the A/B groups and the cheat menu's set-up; then the scene that follows the
// start-up (Continue): the station, or the patrol day when the station is switched off.
#pragma once

#include <stdexcept>

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ResourceReader.h"
#include "framework/save/DataSaver.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/sdk/SdkServices.h"
#include "model/config/Resolvers.h"
#include "startup/SceneHub.h"
#include "startup/SessionState.h"
#include "startup/flows/FlowProgress.h"
#include "startup/flows/SceneSwitchFlow.h"

namespace precinct::startup {

// A command of the start-up that the bus did not carry out.
class StartupCommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StartupFlow {
public:
    StartupFlow(FlowProgress& progress, SceneSwitchFlow& sceneSwitch, framework::ICommandsProcessor& commands,
                framework::ILocalizationManager& localization, framework::IAnalyticsServiceLoader& analyticsLoader,
                framework::IConfigEditor& config, const framework::IResourceReader& resources,
                framework::IDataSaver& dataSaver, framework::IAdNetworkService& adNetwork,
                framework::IAttributionService& attribution, framework::ICrashReportService& crashReport,
                model::IFeatureConfigResolver& features, ISceneHub& scenes, SessionState& session)
        : _progress(progress),
          _sceneSwitch(sceneSwitch),
          _commands(commands),
          _localization(localization),
          _analyticsLoader(analyticsLoader),
          _config(config),
          _resources(resources),
          _dataSaver(dataSaver),
          _adNetwork(adNetwork),
          _attribution(attribution),
          _crashReport(crashReport),
          _features(features),
          _scenes(scenes),
          _session(session) {}

    // lifetime: the flow ends canceled with it.
    platform::Task<> Load(platform::CancellationToken lifetime);
    platform::Task<> Continue(platform::CancellationToken lifetime);

private:
    platform::Task<> Steps(platform::CancellationToken lifetime, FlowPart& part);
    void Execute(auto command, const char* name);

    FlowProgress& _progress;
    SceneSwitchFlow& _sceneSwitch;
    framework::ICommandsProcessor& _commands;
    framework::ILocalizationManager& _localization;
    framework::IAnalyticsServiceLoader& _analyticsLoader;
    framework::IConfigEditor& _config;
    const framework::IResourceReader& _resources;
    framework::IDataSaver& _dataSaver;
    framework::IAdNetworkService& _adNetwork;
    framework::IAttributionService& _attribution;
    framework::ICrashReportService& _crashReport;
    model::IFeatureConfigResolver& _features;
    ISceneHub& _scenes;
    SessionState& _session;
};

}  // namespace precinct::startup
