// The handler of the start-up chain's InitializeCheatsCommand. Until the cheat menu exists there is
// nothing to set up: the command succeeds and changes nothing.
#pragma once

#include "framework/commands/CommandHandler.h"
#include "model/flow/InitializeCheatsCommand.h"

namespace precinct::cheats {

class InitializeCheatsCommandHandler final : public framework::CommandHandler<model::InitializeCheatsCommand> {
public:
    void Process(model::InitializeCheatsCommand&, framework::CommandContext&) override {}
};

}  // namespace precinct::cheats
