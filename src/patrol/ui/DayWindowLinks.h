// Ties one patrol day's screen models to the application's windows: each window follows its model,
// the window manager shows a window when its model becomes visible, and the hotbar is shown for the
// day. Without a window manager (a headless day in a test) it does nothing.
#pragma once

#include <memory>
#include <vector>

#include "framework/ui/UiManager.h"
#include "patrol/SimulationData.h"
#include "patrol/actions/DispatchActions.h"
#include "patrol/ui/CallWindowModel.h"
#include "patrol/ui/CallWindowViewModels.h"
#include "patrol/ui/ChoicePopupModel.h"
#include "patrol/ui/ChoicePopupViewModel.h"
#include "patrol/ui/DayScreens.h"
#include "patrol/ui/HotbarViewModel.h"
#include "patrol/ui/ResultWindowViewModel.h"
#include "platform/di/Container.h"
#include "platform/di/Disposable.h"

namespace precinct::patrol {

class DayWindowLinks final : public platform::IDisposable {
public:
    // Resolves the windows and the day's models from the container and attaches them.
    explicit DayWindowLinks(platform::Container& day);
    ~DayWindowLinks() override { Dispose(); }
    void Dispose() override;

private:
    template <class TWindow>
    void ShowWhen(std::shared_ptr<TWindow> window, platform::Signal<>& changed, std::function<bool()> visible);

    framework::IUiManager* _ui = nullptr;
    platform::ILog& _log;
    std::shared_ptr<GameplayCallFullInfoViewModel> _call;
    std::shared_ptr<GameplayCallPopupViewModel> _popup;
    std::shared_ptr<GameplayIncidentMatchResultViewModel> _result;
    std::shared_ptr<OfficersHotbarViewModel> _hotbar;
    std::vector<platform::Subscription> _subscriptions;
};

}  // namespace precinct::patrol
