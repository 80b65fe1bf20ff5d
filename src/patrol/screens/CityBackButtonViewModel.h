// The city's way back to the station while the patrol day has no screens of its own: a button on the
// day's UI scene that returns to the station the way the day's end does ("Application/ContinueLoadingFlow").
#pragma once

#include "framework/routing/AppRouter.h"
#include "framework/ui/ViewModel.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::patrol {

class CityBackButtonViewModel final : public framework::SceneViewModel {
public:
    static constexpr const char* ReturnRoute = "Application/ContinueLoadingFlow";

    explicit CityBackButtonViewModel(framework::IAppRouter& appRouter) : _appRouter(appRouter) {}
    static void DescribeBindings(platform::BindingTypeBuilder<CityBackButtonViewModel>& b);
    // The route runs on; a failure of it is logged as the button action's unhandled error.
    void ReturnToStation();

private:
    framework::IAppRouter& _appRouter;
};

}  // namespace precinct::patrol
