// The station screens' HUD as far as the start-up needs it: a top bar with the title, the settings
// button and a patrol button that starts the patrol day.
#pragma once

#include <functional>

#include "framework/ui/UiWindowBase.h"
#include "model/flow/IApplicationController.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::station {

class StationHudViewModel final : public framework::UiWindowBase {
public:
    // Gives the application's flows when the patrol button is pressed: they are made after the windows.
    using FindApplication = std::function<model::IApplicationController&()>;

    // Without findApplication nothing can start a patrol; the button then does nothing.
    explicit StationHudViewModel(FindApplication findApplication = {}) : _findApplication(std::move(findApplication)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<StationHudViewModel>& b);
    // Starts the patrol day without its pre-patrol window; a failure of that flow is logged.
    void Patrol();

private:
    FindApplication _findApplication;
};

}  // namespace precinct::station
