/*
 * Writes both arguments of the command to the log at info level and touches no other state.
 */
#include "framework/commands/TemplateCommand.h"

namespace precinct::framework {

void TemplateCommandHandler::Process(TemplateCommand& command, CommandContext&) {
    _log.Info("Executing command with 1=" + command.SomeArg1 + ", 2=" + std::to_string(command.SomeArg2));
}

}  // namespace precinct::framework
