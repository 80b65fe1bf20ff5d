// The application's own routes ("App/..."): the settings popup, reached from every settings button.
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
