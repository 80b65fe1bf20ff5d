/*
 * Runs once at station start and turns each officer found without energy into a rest command.
 */
#include "model/busy/OfficerBusyController.h"

#include "model/ModelCommands.h"
#include "model/busy/BusyCommands.h"
#include "model/config/Constants.h"

namespace precinct::model {

void OfficerBusyController::Start() {
    if (_started) return;
    // Set before the flag is read, so a first call with the flag off uses up the only run.
    _started = true;
    if (!_features.IsEnabled(Constants::EnergyFeatureId)) return;
    const CopList officers = _copsProvider.Cops();  // the commands may change the list
    for (const auto& officer : officers) {
        if (officer->EnergyData.Energy > 0 || _busyService.IsCopBusy(officer->Id, OfficerBusyType::Rest)) continue;
        SendCommand(_commands,
                    SetOfficerBusyCommand(*officer, officer->EnergyData.EnergyReplenishTime, OfficerBusyType::Rest));
    }
}

}  // namespace precinct::model
