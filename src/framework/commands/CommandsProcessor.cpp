/*
 * Runs commands one at a time, handler first and save second, and turns what they throw into a
 * CommandOutcome. ExecutePending is the entry: _running marks a command in progress, and calls
 * made meanwhile only add to _deferred, which the outermost call empties in order. Run takes one
 * command through both steps, and Fail logs an error and builds its outcome. Nothing here locks,
 * so calls must not overlap between threads.
 */
#include "framework/commands/CommandsProcessor.h"

#include "framework/commands/Refusal.h"
#include "framework/save/Errors.h"

namespace precinct::framework {

// Keeps a share of each handler but only references to the saver and the log, which must outlive
// the bus.
CommandsProcessor::CommandsProcessor(const std::vector<std::shared_ptr<ICommandHandler>>& handlers,
                                     IDataSaver& dataSaver, platform::ILog& log)
    : _dataSaver(dataSaver), _log(log) {
    for (const auto& handler : handlers) {
        if (!handler) throw ArgumentNullError("handlers");
        // emplace leaves an existing entry alone and reports false, which is how a second handler
        // is noticed.
        if (!_handlers.emplace(handler->CommandType(), handler).second)
            throw DuplicateCommandHandlerError("Two handlers are registered for " +
                                               platform::ShortTypeName(handler->CommandType()));
    }
}

ICommandHandler& CommandsProcessor::HandlerFor(std::type_index type, const std::string& name) const {
    auto it = _handlers.find(type);
    if (it == _handlers.end()) throw MissingCommandHandlerError("Handler for " + name + " is not registered");
    return *it->second;
}

CommandOutcome CommandsProcessor::ExecutePending(std::unique_ptr<IPendingCommand> command) {
    if (!command) throw ArgumentNullError("command");
    if (_running) {
        _deferred.push_back(std::move(command));
        return {CommandStatus::Deferred, {}};
    }
    _running = true;
    CommandOutcome outcome;
    try {
        outcome = Run(*command);
        while (!_deferred.empty()) {
            // Taken off the queue before it runs, so that Run counts only the commands still
            // waiting. If B and C wait and B issues D, the order is B, C, D. Their outcomes reach
            // only the log.
            auto next = std::move(_deferred.front());
            _deferred.pop_front();
            Run(*next);
        }
    } catch (...) {
        // Were the flag left set, every later command would be deferred and never run.
        _running = false;
        _deferred.clear();
        throw;
    }
    _running = false;
    return outcome;
}

CommandOutcome CommandsProcessor::Run(IPendingCommand& command) {
    // Marks where this command's own additions begin. With C waiting the count is 1; if B then
    // issues D and throws, D is dropped and C stays.
    const std::size_t deferredBefore = _deferred.size();
    try {
        _log.Info("[CMD]: start processing " + command.Name() + " " + command.Json());
        ICommandHandler& handler = HandlerFor(command.Type(), command.Name());
        CommandContext context;
        command.Process(handler, context);
        _log.Info("[CMD]: " + command.Name() + " " + command.Json() + " processed, saving...");
    } catch (...) {
        // Commands the failed handler issued belong to a change that did not happen.
        while (_deferred.size() > deferredBefore) {
            _log.Warning("[CMD]: dropped " + _deferred.back()->Name() + ", issued by a command that failed");
            _deferred.pop_back();
        }
        return Fail(CommandStatus::Refused, std::current_exception());
    }
    try {
        const SaveResult saved = _dataSaver.Save();
        // Thrown so that a failed result and an exception from Save take the same path.
        if (!saved.Ok()) throw CommandSaveError(saved.Error);
    } catch (...) {
        return Fail(CommandStatus::SaveFailed, std::current_exception());
    }
    _log.Info("[CMD]: saved");
    return {CommandStatus::Done, {}};
}

CommandOutcome CommandsProcessor::Fail(CommandStatus status, const std::exception_ptr& error) {
    _log.Warning("[CMD]: failed, " + platform::DescribeException(error));
    _log.Exception(error);
    std::string message = "unknown exception";
    bool byRefusal = false;
    // Rethrowing is how the stored exception's type is found. A Refusal counts as one only when
    // the handler step failed, not the save.
    try {
        std::rethrow_exception(error);
    } catch (const Refusal& e) {
        message = e.what();
        byRefusal = status == CommandStatus::Refused;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    return {status, std::move(message), byRefusal};
}

}  // namespace precinct::framework
