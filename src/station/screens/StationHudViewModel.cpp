#include "station/screens/StationHudViewModel.h"

#include "platform/tasks/RunDetached.h"

namespace precinct::station {

void StationHudViewModel::DescribeBindings(platform::BindingTypeBuilder<StationHudViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Method("Patrol", &StationHudViewModel::Patrol);
}

void StationHudViewModel::Patrol() {
    if (!_findApplication) return;
    platform::RunDetached(_findApplication().LoadPatrol(std::nullopt, true), Log());
}

}  // namespace precinct::station
