// The application's loading flows as screens and subsystems reach them: the start-up chain, the scene
// that follows it, the patrol day, and the "loading_step" event of a step outside a flow. The start-up
// implements it (the route controller "Application") and binds it in the application container.
#pragma once

#include <optional>
#include <string>

#include "platform/tasks/Task.h"

namespace precinct::model {

class IApplicationController {
public:
    virtual ~IApplicationController() = default;
    virtual platform::Task<> LoadStartup() = 0;
    // The scene after the start-up: the station, or the patrol day when the station is switched off.
    virtual platform::Task<> ContinueLoadingFlow() = 0;
    // poolId overrides the day's pool; skipMainScreen starts the day without the pre-patrol window.
    virtual platform::Task<> LoadPatrol(std::optional<std::string> poolId, bool skipMainScreen) = 0;
    virtual void TrackTechEvent(const std::string& stepName) = 0;
};

}  // namespace precinct::model
