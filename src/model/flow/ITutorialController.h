// The tutorial's hand-off in the start-up chain: the chain calls Start after the start-up flow and
// loads the next scene itself only when no stage runs. The tutorial implements it.
#pragma once

#include <optional>
#include <string>

#include "platform/tasks/Task.h"

namespace precinct::model {

class ITutorialController {
public:
    virtual ~ITutorialController() = default;
    // The running stage's id, or none.
    virtual platform::Task<std::optional<std::string>> Start() = 0;
};

}  // namespace precinct::model
