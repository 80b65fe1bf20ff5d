// The tutorial's hand-off until its stages exist: no stage runs, so the start-up chain loads the
// station or the patrol day itself.
#pragma once

#include "model/flow/ITutorialController.h"
#include "platform/log/Log.h"

namespace precinct::tutorial {

class NoTutorialController final : public model::ITutorialController {
public:
    explicit NoTutorialController(platform::ILog& log) : _log(log) {}
    platform::Task<std::optional<std::string>> Start() override;

private:
    platform::ILog& _log;
};

}  // namespace precinct::tutorial
