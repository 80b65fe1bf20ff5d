// The command the start-up sends once the save is loaded or created: roll the A/B groups that apply.
#pragma once

#include "framework/abtests/ABTestService.h"
#include "framework/commands/CommandHandler.h"
#include "framework/save/JsonRecord.h"

namespace precinct::framework {

struct ResolveABGroupsCommand {
    bool IsNewPlayer = false;  // this start found no save
};

PRECINCT_JSON_RECORD(ResolveABGroupsCommand, IsNewPlayer)

class ResolveABGroupsCommandHandler final : public CommandHandler<ResolveABGroupsCommand> {
public:
    explicit ResolveABGroupsCommandHandler(ABTestService& service) : _service(service) {}
    void Process(ResolveABGroupsCommand& command, CommandContext&) override {
        _service.ResolveGroups(command.IsNewPlayer);
    }

private:
    ABTestService& _service;
};

}  // namespace precinct::framework
