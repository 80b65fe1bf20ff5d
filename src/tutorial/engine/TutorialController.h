// The route controller "Tutorial" and the start-up's hand-off to the tutorial: Start builds a script
// for every stage and trigger row not yet completed, hands them to the service (which starts the
// triggers and the first available stage) and answers the stage that runs, or none.
#pragma once

#include <optional>
#include <string>

#include "framework/config/ConfigManager.h"
#include "framework/routing/BaseController.h"
#include "model/flow/ITutorialController.h"
#include "model/tutorial/TutorialConfigs.h"
#include "platform/log/Log.h"
#include "platform/tasks/Task.h"
#include "tutorial/engine/TutorialScriptClasses.h"
#include "tutorial/engine/TutorialService.h"

namespace precinct::tutorial {

class TutorialController final : public framework::RouteController<TutorialController>,
                                 public model::ITutorialController {
public:
    // Init and Start are the start-up's: no route reaches them (a second Init would build every
    // script again beside the running ones).
    static framework::ActionTable Actions();
    TutorialController(const framework::IConfigManager& config, TutorialService& service,
                       const TutorialScriptClasses& classes, platform::ILog& log)
        : _config(config), _service(service), _classes(classes), _log(log) {}

    // Stages by Order (equal orders keep the store's order), then triggers in the store's order; the
    // service's per-frame work begins once the first stage has started.
    platform::Task<> Init();
    // Runs Init; the first stage that runs, or none.
    platform::Task<std::optional<std::string>> Start() override;

private:
    TutorialScriptList Build(std::vector<const model::TutorialScriptConfig*> rows) const;

    const framework::IConfigManager& _config;
    TutorialService& _service;
    const TutorialScriptClasses& _classes;
    platform::ILog& _log;
};

}  // namespace precinct::tutorial
