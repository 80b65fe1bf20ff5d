/*
 * Starts the "App/Settings" route detached and returns at once, so the bound button never waits
 * for the route and failures go to the log.
 */
#include "station/screens/SettingsEntryPointViewModel.h"

#include "platform/tasks/RunDetached.h"

namespace precinct::station {

void SettingsEntryPointViewModel::DescribeBindings(platform::BindingTypeBuilder<SettingsEntryPointViewModel>& b) {
    b.Method("Open", &SettingsEntryPointViewModel::Open);
}

void SettingsEntryPointViewModel::Open() {
    platform::RunDetached(_appRouter.Run(framework::AppPath("App/Settings")), Log());
}

}  // namespace precinct::station
