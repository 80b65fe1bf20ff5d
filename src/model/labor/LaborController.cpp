/*
 * Reads the exchange's on/off flag and runs a refresh as separate commands on the command bus.
 */
#include "model/labor/LaborController.h"

#include "model/ModelCommands.h"
#include "model/config/Constants.h"
#include "model/labor/LaborCommands.h"

namespace precinct::model {

bool LaborController::IsEnabled() const { return _features.IsEnabled(Constants::LaborExchangeFeatureId); }

void LaborController::Refresh(bool isAds) {
    _log.Info(std::string("[Labor]: start refresh isAds=") + (isAds ? "True" : "False"));
    if (isAds) _log.Warning("Here must be ads showing");
    SendCommand(_commands, GenerateApplicantsCommand{});
    SendCommand(_commands, StartNewLaborExchangeTimerCommand{});
    if (isAds) SendCommand(_commands, StartNewAdsLaborExchangeTimerCommand{});
    // No command's result is looked at, so this line shows that the commands were sent, not that
    // they succeeded.
    _log.Info("[Labor]: refreshed");
}

}  // namespace precinct::model
