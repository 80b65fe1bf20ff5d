// The station's HUD: the balances, the feature-gated entries and the gang, staff, settings and patrol
// buttons. The patrol button is interactive while some officer has no rest left (with the "Energy"
// feature on).
#pragma once

#include <functional>

#include "framework/routing/AppRouter.h"
#include "framework/ui/UiManager.h"
#include "framework/ui/UiWindowBase.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/Resolvers.h"
#include "model/flow/IApplicationController.h"
#include "model/officers/CopsProvider.h"
#include "platform/binding/BindingSetup.h"
#include "station/screens/StationInvestigations.h"

namespace precinct::station {

class StationHudViewModel final : public framework::UiWindowBase {
public:
    // Gives the application's flows when the patrol button is pressed: they are made after the windows.
    using FindApplication = std::function<model::IApplicationController&()>;
    struct Services {
        FindApplication Application;
        const model::ICopsProvider* Cops = nullptr;
        const model::IFeatureConfigResolver* Features = nullptr;
        const model::IOfficerBusyService* Busy = nullptr;
        framework::IAppRouter* Router = nullptr;
        const IStationInvestigations* Investigations = nullptr;
        framework::IUiManager* Windows = nullptr;
    };

    // Without services no button does anything and the flags keep their first values.
    StationHudViewModel() = default;
    explicit StationHudViewModel(Services services) : _s(std::move(services)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<StationHudViewModel>& b);

    bool IsPatrolButtonVisible() const { return _isPatrolButtonVisible; }
    bool IsPatrolButtonInteractive() const { return _isPatrolButtonInteractive; }
    bool IsInvestigationComplete() const { return _isInvestigationComplete; }
    bool IsGangButtonInteractive() const { return _isGangButtonInteractive; }

    // Closes the HUD and starts the patrol day without its pre-patrol window; a failure is logged.
    void OnPatrolClicked();
    void OnGangClicked();
    void OnSettingsClicked();
    // Shows the staff window on its own-staff tab.
    void OnStaffClicked();
    void UpdateInteractive();

protected:
    void Update(float) override { UpdateInteractive(); }

private:
    void RunRoute(const char* route);

    Services _s;
    bool _isPatrolButtonVisible = true;
    bool _isPatrolButtonInteractive = true;
    bool _isInvestigationComplete = false;
    bool _isGangButtonInteractive = false;
};

}  // namespace precinct::station
