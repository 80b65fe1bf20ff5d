#include "startup/AppController.h"

#include "startup/popups/SettingsPopupViewModel.h"

namespace precinct::startup {

framework::ActionTable AppController::Actions() { return {Action("Settings", &AppController::Settings)}; }

platform::Task<> AppController::Settings() {
    co_await platform::OwnedBy(Lifetime());
    auto popup = co_await _ui.ShowInstanceAsync<SettingsPopupViewModel>();
    popup->Init();
}

}  // namespace precinct::startup
