// The route controller "App": the application popups that any screen opens by route ("App/Settings",
// the settings popup; the gang window's route joins it).
#pragma once

#include "framework/routing/BaseController.h"
#include "framework/ui/UiManager.h"
#include "platform/tasks/Task.h"

namespace precinct::startup {

class AppController final : public framework::RouteController<AppController> {
public:
    static framework::ActionTable Actions();
    explicit AppController(framework::IUiManager& ui) : _ui(ui) {}

    // "App/Settings": shows the settings popup and initialises it.
    platform::Task<> Settings();

private:
    framework::IUiManager& _ui;
};

}  // namespace precinct::startup
