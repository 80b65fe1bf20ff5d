// A button's component that opens the settings from any screen: it runs "App/Settings".
#pragma once

#include "framework/routing/AppRouter.h"
#include "framework/ui/ViewModel.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::station {

class SettingsEntryPointViewModel final : public framework::SceneViewModel {
public:
    explicit SettingsEntryPointViewModel(framework::IAppRouter& appRouter) : _appRouter(appRouter) {}
    static void DescribeBindings(platform::BindingTypeBuilder<SettingsEntryPointViewModel>& b);
    // The route runs on; a failure of it is logged as the button action's unhandled error.
    void Open();

private:
    framework::IAppRouter& _appRouter;
};

}  // namespace precinct::station
