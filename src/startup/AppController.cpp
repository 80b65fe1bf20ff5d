/*
 * Serves the two popup routes: each handler ties itself to the controller's lifetime, waits for
 * its window, and only then sets the view model up, since there is no instance before the wait
 * ends.
 */
#include "startup/AppController.h"

#include "investigations/screens/GangWindow.h"
#include "startup/popups/SettingsPopupViewModel.h"

namespace precinct::startup {

framework::ActionTable AppController::Actions() {
    return {Action("Settings", &AppController::Settings), Action("Gang", &AppController::Gang)};
}

platform::Task<> AppController::Settings() {
    co_await platform::OwnedBy(Lifetime());
    auto popup = co_await _ui.ShowInstanceAsync<SettingsPopupViewModel>();
    popup->Init();
}

platform::Task<> AppController::Gang() {
    co_await platform::OwnedBy(Lifetime());
    auto window = co_await _ui.ShowInstanceAsync<investigations::GangViewModel>();
    window->Initialize();
}

}  // namespace precinct::startup
