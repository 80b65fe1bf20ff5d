// Sends a command through the command bus. Going through the type-erased entry point directly keeps
// overload resolution away from the bus's own Execute template, whose inner call would otherwise pick
// that template again for the pending command itself.
#pragma once

#include <memory>
#include <utility>

#include "framework/commands/CommandsProcessor.h"

namespace precinct::model {

template <class TProcessor, class TCommand>
framework::CommandOutcome SendCommand(TProcessor& processor, TCommand command) {
    std::unique_ptr<framework::IPendingCommand> pending =
        std::make_unique<framework::PendingCommand<TCommand>>(std::move(command));
    if constexpr (requires { processor.ExecutePending(std::move(pending)); }) {
        return processor.ExecutePending(std::move(pending));
    } else {
        return processor.Execute(std::move(pending));
    }
}

}  // namespace precinct::model
