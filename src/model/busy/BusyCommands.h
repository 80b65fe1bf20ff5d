// The commands of busy periods: start one, end a rest (refilling the energy) and fire an officer.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/commands/CommandHandler.h"
#include "framework/save/JsonRecord.h"
#include "model/busy/OfficerBusy.h"
#include "model/officers/CopsProvider.h"

namespace precinct::model {

// Starts a busy period of Seconds (rounded to the millisecond) for the officer.
struct SetOfficerBusyCommand {
    // The officer's id; kept rather than the officer, so a command that runs later cannot outlive it.
    std::string OfficerId;
    float Seconds = 0;
    OfficerBusyType Type = OfficerBusyType::Rest;

    SetOfficerBusyCommand() = default;
    SetOfficerBusyCommand(const ICopViewData& officerEntity, std::int32_t seconds, OfficerBusyType type)
        : OfficerId(officerEntity.Id), Seconds(static_cast<float>(seconds)), Type(type) {}

    class Handler;
};

// OfficerId, Seconds and the type's name, for the bus's log lines.
void to_json(nlohmann::ordered_json& json, const SetOfficerBusyCommand& command);

class SetOfficerBusyCommand::Handler final : public framework::CommandHandler<SetOfficerBusyCommand> {
public:
    explicit Handler(IOfficerBusyService& busyService) : _busyService(busyService) {}
    void Process(SetOfficerBusyCommand& command, framework::CommandContext& context) override;

private:
    IOfficerBusyService& _busyService;
};

// Refills the officer's energy to its maximum: what the end of a rest does.
struct CompleteCopRestCommand {
    std::string CopId;
};
PRECINCT_JSON_RECORD(CompleteCopRestCommand, CopId)

class CompleteCopRestCommandHandler final : public framework::CommandHandler<CompleteCopRestCommand> {
public:
    explicit CompleteCopRestCommandHandler(ICopsProvider& copsProvider) : _copsProvider(copsProvider) {}
    void Process(CompleteCopRestCommand& command, framework::CommandContext& context) override;

private:
    ICopsProvider& _copsProvider;
};

// Removes the officer and drops every busy timer it still has, so that none of them finishes later for
// an officer that is gone.
struct FireCopCommand {
    std::string CopId;
};
PRECINCT_JSON_RECORD(FireCopCommand, CopId)

class FireCopCommandHandler final : public framework::CommandHandler<FireCopCommand> {
public:
    FireCopCommandHandler(ICopsProvider& copsProvider, IOfficerBusyService& busyService)
        : _copsProvider(copsProvider), _busyService(busyService) {}
    void Process(FireCopCommand& command, framework::CommandContext& context) override;

private:
    ICopsProvider& _copsProvider;
    IOfficerBusyService& _busyService;
};

}  // namespace precinct::model
