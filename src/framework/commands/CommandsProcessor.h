// The command bus: runs each command through its one handler and saves the whole save after a
// handler that succeeded. A refusal (framework::Refusal) or a failure anywhere is logged ("[CMD]:
// failed, ...") and nothing is saved; the caller gets the outcome back, which tells the two apart.
//
// A command issued from inside a handler waits until the running command has saved, then runs; its
// Execute returns Deferred. Commands issued by a handler that then fails are dropped.
#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/commands/CommandHandler.h"
#include "framework/save/DataSaver.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/log/TypeName.h"

namespace precinct::framework {

enum class CommandStatus {
    Done,        // the handler succeeded and the save was handed to the preferences
    Refused,     // the handler refused or failed, or no handler serves the command; nothing was saved
    SaveFailed,  // the handler succeeded but the save was not written
    Deferred,    // issued from inside a handler: runs after the running command has saved
};

struct CommandOutcome {
    CommandStatus Status = CommandStatus::Done;
    std::string Message;  // what went wrong, for Refused and SaveFailed
    // Refused by a framework::Refusal: a reason the player can cause, rather than a failure (a bug,
    // missing content, no handler). Logged the same way either way.
    bool ByRefusal = false;
    bool Ok() const { return Status == CommandStatus::Done; }
};

// A command type without a handler.
class MissingCommandHandlerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Two handlers for one command type, found when the bus is built.
class DuplicateCommandHandlerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The save after a successful handler was not written.
class CommandSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One command on its way through the bus, its type erased.
class IPendingCommand {
public:
    virtual ~IPendingCommand() = default;
    virtual std::type_index Type() const = 0;
    // The class name without namespace.
    virtual std::string Name() const = 0;
    // The command's members as JSON, written anew on every call.
    virtual std::string Json() const = 0;
    virtual void Process(ICommandHandler& handler, CommandContext& context) = 0;
};

template <class TCommand>
class PendingCommand final : public IPendingCommand {
public:
    explicit PendingCommand(TCommand command) : _command(std::move(command)) {}
    std::type_index Type() const override { return typeid(TCommand); }
    std::string Name() const override { return platform::ShortTypeName<TCommand>(); }
    std::string Json() const override {
        if constexpr (std::is_constructible_v<nlohmann::ordered_json, const TCommand&>) {
            return nlohmann::ordered_json(_command).dump();
        } else {
            return "{}";
        }
    }
    void Process(ICommandHandler& handler, CommandContext& context) override {
        auto* typed = dynamic_cast<CommandHandler<TCommand>*>(&handler);
        if (!typed) throw MissingCommandHandlerError("Handler for " + Name() + " does not serve it");
        typed->Process(_command, context);
    }

private:
    TCommand _command;
};

class ICommandsProcessor {
public:
    virtual ~ICommandsProcessor() = default;

    template <class TCommand>
    CommandOutcome Execute(TCommand command) {
        return ExecutePending(std::make_unique<PendingCommand<TCommand>>(std::move(command)));
    }

    // The road of one command whose type has been erased; Execute is the way in.
    virtual CommandOutcome ExecutePending(std::unique_ptr<IPendingCommand> command) = 0;
};

class CommandsProcessor final : public ICommandsProcessor {
public:
    // Every handler of the program, each command type served once (a second one is a
    // DuplicateCommandHandlerError).
    CommandsProcessor(const std::vector<std::shared_ptr<ICommandHandler>>& handlers, IDataSaver& dataSaver,
                      platform::ILog& log);

    CommandOutcome ExecutePending(std::unique_ptr<IPendingCommand> command) override;

    // The handler for a command type; a MissingCommandHandlerError "Handler for <name> is not registered".
    template <class TCommand>
    CommandHandler<TCommand>& GetHandler() const {
        return static_cast<CommandHandler<TCommand>&>(
            HandlerFor(typeid(TCommand), platform::ShortTypeName<TCommand>()));
    }

private:
    ICommandHandler& HandlerFor(std::type_index type, const std::string& name) const;
    CommandOutcome Run(IPendingCommand& command);
    CommandOutcome Fail(CommandStatus status, const std::exception_ptr& error);

    std::unordered_map<std::type_index, std::shared_ptr<ICommandHandler>> _handlers;
    IDataSaver& _dataSaver;
    platform::ILog& _log;
    bool _running = false;
    std::deque<std::unique_ptr<IPendingCommand>> _deferred;
};

}  // namespace precinct::framework
