// The start-up's own installers, called by the composition root where their bindings belong among
// the framework's and the subsystems' (see Game::InstallApplication):
//   InstallRun              the run's log, preferences, session state and scene hub
//   InstallFinalSave        the last save of a run, written only when the run holds real player data
//   InstallApplicationPopups  the loading window, the error popup, the questionnaire, the settings popup
//   InstallFlows            the loading flows, the "Application" and "App" controllers, the start-up chain
#pragma once

#include <memory>

#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Assets.h"
#include "platform/time/Clock.h"
#include "startup/SceneHub.h"
#include "startup/SessionState.h"

namespace precinct::startup {

// What one run shares with the application around it; each must outlive the container.
struct RunInstances {
    platform::ILog& Log;
    platform::IPreferences& Preferences;
    std::shared_ptr<SessionState> Session;
    ISceneHub& Scenes;
};

void InstallRun(platform::Container& container, const RunInstances& run);

// Needs the save store (framework::LocalDataSaver) and the SessionState.
void InstallFinalSave(platform::Container& container);

// assets must outlive the container.
void InstallApplicationPopups(platform::Container& container, platform::IAssetsFactory& assets);

// clock and appStart time the "loading_step" events; clock must outlive the container.
void InstallFlows(platform::Container& container, const platform::ISteadyClock& clock, platform::SteadyTime appStart);

}  // namespace precinct::startup
