/*
 * Carries out the busy-period commands by passing each change to the officers provider or the busy
 * service; ending a rest and firing both throw a ModelError for an unknown officer before anything
 * changes.
 */
#include "model/busy/BusyCommands.h"

#include <nlohmann/json.hpp>

#include "model/ModelErrors.h"
#include "model/config/ModelExtension.h"

namespace precinct::model {

void to_json(nlohmann::ordered_json& json, const SetOfficerBusyCommand& command) {
    json = {{"OfficerId", command.OfficerId},
            {"Seconds", command.Seconds},
            {"Type", std::string(OfficerBusyTypeName(command.Type))}};
}

void SetOfficerBusyCommand::Handler::Process(SetOfficerBusyCommand& command, framework::CommandContext&) {
    // The officer is not looked up here; StartCopBusy only refuses a period whose timer already
    // exists.
    const platform::TimeSpan duration = SecondsToTimeSpan(command.Seconds, "The busy period of " + command.OfficerId);
    _busyService.StartCopBusy(command.OfficerId, command.Type, duration);
}

void CompleteCopRestCommandHandler::Process(CompleteCopRestCommand& command, framework::CommandContext&) {
    const CopData* cop = _copsProvider.GetOfficer(command.CopId);
    if (!cop) throw ModelError("Can not find cop=" + command.CopId);
    // Sets the full value rather than adding to it, so running the command twice gives the same
    // energy.
    _copsProvider.SetOfficerEnergy(cop->Id, cop->EnergyData.MaxEnergy);
}

void FireCopCommandHandler::Process(FireCopCommand& command, framework::CommandContext&) {
    if (!_copsProvider.GetOfficer(command.CopId))
        throw ModelError("Unable to fire an officer. There is no such officer:" + command.CopId);
    _copsProvider.RemoveOfficer(command.CopId);
    _busyService.RemoveCopBusy(command.CopId);
}

}  // namespace precinct::model
