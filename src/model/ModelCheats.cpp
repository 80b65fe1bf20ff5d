/*
 * Registers three cheat classes, each with a factory that builds it from container services. The
 * call order is the menu order, so moving a call moves its entry on the page.
 */
#include "model/ModelCheats.h"

#include "framework/cheats/CheatClassEntry.h"
#include "model/EconomicsCheats.h"
#include "model/investigations/InvestigationCheats.h"
#include "model/patrol/MatchParametersCheat.h"

namespace precinct::model {

void InstallModelCheats(platform::Container& c) {
    using platform::Container;
    using platform::Get;
    framework::AddCheatClass<EconomicsCheats>(c, [](Container& r) {
        return std::make_shared<EconomicsCheats>(Get<IWallet>(r), Get<framework::IDataSaver>(r), r.Log());
    });
    // Unlike the other two, this class also gets the router; all three get the data saver, so a
    // cheat can write its change out itself.
    framework::AddCheatClass<MatchParametersCheat>(c, [](Container& r) {
        return std::make_shared<MatchParametersCheat>(Get<IPlayerGlobalParameters>(r),
                                                      Get<IPatrolPoolConfigResolver>(r), Get<framework::IDataSaver>(r),
                                                      Get<framework::IAppRouter>(r), r.Log());
    });
    framework::AddCheatClass<InvestigationCheats>(c, [](Container& r) {
        return std::make_shared<InvestigationCheats>(Get<IInvestigationFeature>(r), Get<framework::ITimerService>(r),
                                                     Get<framework::IDataSaver>(r), r.Log());
    });
}

}  // namespace precinct::model
