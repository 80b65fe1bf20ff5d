/*
 * Turns presses of the station's buttons into flows and works out the flags that the bindings
 * expose. The patrol, gang, settings and staff presses start a detached coroutine that gets the
 * view model by reference, so the handler does not wait for the flow to end. Once a route or the
 * opening of the staff window completes, UpdateInteractive computes the flags again, as it also
 * does on Update.
 */
#include "station/screens/StationHudViewModel.h"

#include "model/config/Constants.h"
#include "platform/tasks/RunDetached.h"
#include "station/screens/StaffWindow.h"

namespace precinct::station {

void StationHudViewModel::DescribeBindings(platform::BindingTypeBuilder<StationHudViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    using C = StationHudViewModel;
    b.Property("IsPatrolButtonVisible", &C::IsPatrolButtonVisible)
        .Property("IsPatrolButtonInteractive", &C::IsPatrolButtonInteractive)
        .Property("IsInvestigationComplete", &C::IsInvestigationComplete)
        .Property("IsGangButtonInteractive", &C::IsGangButtonInteractive)
        .Method("OnPatrolClicked", &C::OnPatrolClicked)
        .Method("OnGangClicked", &C::OnGangClicked)
        .Method("OnSettingsClicked", &C::OnSettingsClicked)
        .Method("OnStaffClicked", &C::OnStaffClicked);
}

void StationHudViewModel::OnPatrolClicked() {
    if (!_s.Application) return;
    Close();
    auto run = [](StationHudViewModel& self) -> platform::Task<> {
        co_await self._s.Application().LoadPatrol(std::nullopt, true);
    };
    platform::RunDetached(run(*this), Log());
}

void StationHudViewModel::RunRoute(const char* route) {
    if (!_s.Router) return;
    // The path is a by-value parameter, so the coroutine's frame owns it after RunRoute has
    // returned.
    auto run = [](StationHudViewModel& self, framework::AppPath path) -> platform::Task<> {
        co_await self._s.Router->Run(std::move(path));
        self.UpdateInteractive();
    };
    platform::RunDetached(run(*this, framework::AppPath(route)), Log());
}

void StationHudViewModel::OnGangClicked() { RunRoute("App/Gang"); }
void StationHudViewModel::OnSettingsClicked() { RunRoute("App/Settings"); }

void StationHudViewModel::OnStaffClicked() {
    if (!_s.Windows) return;
    auto run = [](StationHudViewModel& self) -> platform::Task<> {
        auto window = co_await self._s.Windows->ShowInstanceAsync<StaffWindowViewModel>();
        // Init needs the instance that the await yields, so it cannot come before the window is
        // shown.
        window->Init();
        self.UpdateInteractive();
    };
    platform::RunDetached(run(*this), Log());
}

void StationHudViewModel::UpdateInteractive() {
    if (!_s.Features) return;
    // With the feature off or a service absent, the patrol flag keeps its last value.
    if (_s.Features->IsEnabled(model::Constants::EnergyFeatureId) && _s.Cops && _s.Busy) {
        // One officer with no rest left is enough: with timers of 40 s and 0 s the second one sets
        // the flag. An empty roster leaves it false.
        bool anyReady = false;
        for (const auto& cop : _s.Cops->Cops())
            if (_s.Busy->GetBusyTimer(cop->Id, model::OfficerBusyType::Rest) <= platform::TimeSpan::zero()) {
                anyReady = true;
                break;
            }
        SetProperty(_isPatrolButtonInteractive, anyReady, "IsPatrolButtonInteractive");
    }
    // Both features must be on for either flag to change; without an investigations service both
    // become false.
    if (_s.Features->IsEnabled(model::Constants::InvestigationFeatureId) &&
        _s.Features->IsEnabled(model::Constants::GangFeatureId)) {
        SetProperty(_isInvestigationComplete, _s.Investigations && _s.Investigations->IsAnyInvestigationComplete(),
                    "IsInvestigationComplete");
        SetProperty(_isGangButtonInteractive, _s.Investigations && _s.Investigations->HasCurrentGang(),
                    "IsGangButtonInteractive");
    }
}

}  // namespace precinct::station
