// The route controller "App": the application popups that any screen opens by route ("App/Settings",
// the settings popup; "App/Gang", the gang window).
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
    // "App/Gang": shows the gang window and fills it for today's gang.
    platform::Task<> Gang();

private:
    framework::IUiManager& _ui;
};

}  // namespace precinct::startup
