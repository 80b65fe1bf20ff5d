// The route controller "Application": the start-up and scene-loading flows. The cheat menu and the
// screens reach the flows by route text, the start-up chain through model::IApplicationController;
// the flows themselves are StartupFlow and SceneSwitchFlow, this controller runs them.
//
// One flow at a time: a flow asked for while another runs is refused (FlowInProgressError) and
// leaves the running one alone. Every failure of a flow reaches the error popup; the popup shows the
// message and the part that failed, the log gets the whole error.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/routing/BaseController.h"
#include "model/flow/IApplicationController.h"
#include "platform/log/Log.h"
#include "startup/flows/FlowProgress.h"
#include "startup/flows/SceneSwitchFlow.h"
#include "startup/flows/StartupFlow.h"

namespace precinct::startup {

class FlowInProgressError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ApplicationController final : public framework::RouteController<ApplicationController>,
                                    public model::IApplicationController {
public:
    static framework::ActionTable Actions();
    ApplicationController(FlowProgress& progress, StartupFlow& startup, SceneSwitchFlow& sceneSwitch,
                          platform::ILog& log)
        : _progress(progress), _startup(startup), _sceneSwitch(sceneSwitch), _log(log) {}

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

    FlowProgress& _progress;
    StartupFlow& _startup;
    SceneSwitchFlow& _sceneSwitch;
    platform::ILog& _log;
    std::shared_ptr<bool> _busy = std::make_shared<bool>(false);
};

}  // namespace precinct::startup
