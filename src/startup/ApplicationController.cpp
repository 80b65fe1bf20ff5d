/*
 * Runs the loading flows for the routes and the start-up chain, one at a time. Each flow method
 * first ties itself to the controller's lifetime, then takes the busy flag through a scope object,
 * and only then awaits the flow that does the work. The scope lives in the coroutine, so the flag
 * is cleared when the flow returns, throws or is destroyed while suspended.
 */
#include "startup/ApplicationController.h"

namespace precinct::startup {

// Marks a flow running for its lifetime; a second one is refused.
class ApplicationController::FlowScope {
public:
    FlowScope(std::shared_ptr<bool> busy, const char* flow, platform::ILog& log) : _busy(std::move(busy)) {
        // Throwing here leaves the object unconstructed, so its destructor does not run and the
        // flag of the running flow stays set.
        if (*_busy) {
            log.Warning(std::string("[Application] ") + flow + " refused: another loading flow is running");
            throw FlowInProgressError(std::string(flow) + ": another loading flow is running");
        }
        *_busy = true;
    }
    ~FlowScope() { *_busy = false; }
    FlowScope(const FlowScope&) = delete;
    FlowScope& operator=(const FlowScope&) = delete;

private:
    // Shared with the controller, so a coroutine torn down after the controller can still clear
    // the flag.
    std::shared_ptr<bool> _busy;
};

framework::ActionTable ApplicationController::Actions() {
    return {
        NotRoutable("LoadStartup", &ApplicationController::LoadStartup),
        Action("ContinueLoadingFlow", &ApplicationController::ContinueLoadingFlow),
        Action("LoadStation", &ApplicationController::LoadStation),
        Action("LoadPatrol", &ApplicationController::LoadPatrol, {"poolId", "skipMainScreen"}),
        Action("LoadPatrol", &ApplicationController::LoadPatrolDefault, {"poolId"}),
        NotRoutable("TrackTechEvent", &ApplicationController::TrackTechEvent),
    };
}

void ApplicationController::TrackTechEvent(const std::string& stepName) { _progress.TrackTechEvent(stepName); }

platform::Task<> ApplicationController::LoadStartup() {
    co_await platform::OwnedBy(Lifetime());
    FlowScope scope(_busy, "LoadStartup", _log);
    co_await _startup.Load(Lifetime());
}

platform::Task<> ApplicationController::ContinueLoadingFlow() {
    co_await platform::OwnedBy(Lifetime());
    FlowScope scope(_busy, "ContinueLoadingFlow", _log);
    co_await _startup.Continue(Lifetime());
}

platform::Task<> ApplicationController::LoadStation() {
    co_await platform::OwnedBy(Lifetime());
    FlowScope scope(_busy, "LoadStation", _log);
    co_await _sceneSwitch.LoadStation(Lifetime());
}

// Not a coroutine: it reads the default at once and returns LoadPatrol's task, which binds the
// lifetime and takes the flag just once.
platform::Task<> ApplicationController::LoadPatrolDefault(std::optional<std::string> poolId) {
    return LoadPatrol(std::move(poolId), _sceneSwitch.SkipsMainScreenByDefault());
}

platform::Task<> ApplicationController::LoadPatrol(std::optional<std::string> poolId, bool skipMainScreen) {
    co_await platform::OwnedBy(Lifetime());
    FlowScope scope(_busy, "LoadPatrol", _log);
    co_await _sceneSwitch.LoadPatrol(Lifetime(), std::move(poolId), skipMainScreen);
}

}  // namespace precinct::startup
