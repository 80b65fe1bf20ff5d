/*
 * Connects a day's models to their windows when constructed and undoes it in Dispose. For the
 * call, popup and result windows, a subscription to the model's Changed signal opens the window if
 * the model is visible and the window's node is inactive. The hotbar has no such condition and is
 * shown at once.
 */
#include "patrol/ui/DayWindowLinks.h"

#include "platform/tasks/RunDetached.h"

namespace precinct::patrol {

template <class TWindow>
void DayWindowLinks::ShowWhen(std::shared_ptr<TWindow> window, platform::Signal<>& changed,
                              std::function<bool()> visible) {
    _subscriptions.push_back(changed.Subscribe([this, window, visible = std::move(visible)] {
        // Changed also fires while the window is open; the active check keeps it from being shown
        // again.
        if (!visible() || window->GetNode().ActiveSelf()) return;
        platform::RunDetached(_ui->ShowInstanceAsync<TWindow>(), _log);
        window->Refresh();
    }));
}

DayWindowLinks::DayWindowLinks(platform::Container& day) : _log(day.Log()) {
    auto ui = day.TryResolve<framework::IUiManager>();
    if (!ui) return;
    _ui = ui.get();
    auto callModel = day.Resolve<CallWindowModel>();
    auto popupModel = day.Resolve<ChoicePopupModel>();
    auto resultModel = day.Resolve<MatchResultModel>();
    // A window the container lacks stays null and is skipped, here and in Dispose.
    _call = day.TryResolve<GameplayCallFullInfoViewModel>();
    _popup = day.TryResolve<GameplayCallPopupViewModel>();
    _result = day.TryResolve<GameplayIncidentMatchResultViewModel>();
    _hotbar = day.TryResolve<OfficersHotbarViewModel>();
    if (_call) {
        _call->Attach(callModel);
        // The predicate holds a bare pointer, which is enough because it runs from that model's
        // own signal.
        ShowWhen(_call, callModel->Changed, [m = callModel.get()] { return m->IsVisible(); });
    }
    if (_popup) {
        _popup->Attach(popupModel);
        ShowWhen(_popup, popupModel->Changed, [m = popupModel.get()] { return m->IsVisible(); });
    }
    if (_result) {
        _result->Attach(resultModel);
        ShowWhen(_result, resultModel->Changed, [m = resultModel.get()] { return m->IsVisible; });
    }
    if (_hotbar) {
        _hotbar->Attach(day.Resolve<SimulationData>());
        platform::RunDetached(_ui->ShowInstanceAsync<OfficersHotbarViewModel>(), _log);
    }
}

void DayWindowLinks::Dispose() {
    // Subscriptions end first, so detaching and closing cannot reopen a window. The window
    // pointers are reset below, so the destructor's repeated call finds nothing left to release.
    _subscriptions.clear();
    const auto release = [](auto& window) {
        if (!window) return;
        window->Attach(nullptr);
        if (window->GetNode().ActiveSelf()) window->Close();
        window.reset();
    };
    release(_call);
    release(_popup);
    release(_result);
    if (_hotbar) {
        _hotbar->Attach(nullptr);
        if (_hotbar->GetNode().ActiveSelf()) _hotbar->Close();
        _hotbar.reset();
    }
}

}  // namespace precinct::patrol
