/*
 * Exposes ReturnToStation to bindings; each call starts ReturnRoute detached, without waiting for
 * the route to end.
 */
#include "patrol/screens/CityBackButtonViewModel.h"

#include "platform/tasks/RunDetached.h"

namespace precinct::patrol {

void CityBackButtonViewModel::DescribeBindings(platform::BindingTypeBuilder<CityBackButtonViewModel>& b) {
    b.Method("ReturnToStation", &CityBackButtonViewModel::ReturnToStation);
}

void CityBackButtonViewModel::ReturnToStation() {
    platform::RunDetached(_appRouter.Run(framework::AppPath(ReturnRoute)), Log());
}

}  // namespace precinct::patrol
