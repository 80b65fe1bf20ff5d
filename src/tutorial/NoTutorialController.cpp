/*
 * Logs two lines and completes without awaiting anything, so the caller gets an empty optional.
 */
#include "tutorial/NoTutorialController.h"

namespace precinct::tutorial {

platform::Task<std::optional<std::string>> NoTutorialController::Start() {
    _log.Info("[Tutor] Init");
    _log.Info("[Tutor] Started with stage: None");
    co_return std::nullopt;
}

}  // namespace precinct::tutorial
