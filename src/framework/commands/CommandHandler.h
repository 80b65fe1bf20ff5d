// Command handlers: the one place where a command's change of the player's model is checked and made.
//
// A command is a plain record. Give it to_json (PRECINCT_JSON_RECORD) to have its members shown in the
// bus's log lines; a command without one shows as {}. A handler serves exactly one command type:
//     class BuyRoomHandler final : public CommandHandler<BuyRoomCommand> {
//         void Process(BuyRoomCommand& command, CommandContext& context) override;  // check, then apply
//     };
// and refuses by throwing before it changes anything.
#pragma once

#include <typeindex>
#include <typeinfo>

namespace precinct::framework {

// Made afresh for every command and handed to its handler.
class CommandContext {};

class ICommandHandler {
public:
    virtual ~ICommandHandler() = default;
    // The one command type this handler serves.
    virtual std::type_index CommandType() const = 0;
};

template <class TCommand>
class CommandHandler : public ICommandHandler {
public:
    using Command = TCommand;
    std::type_index CommandType() const final { return typeid(TCommand); }
    virtual void Process(TCommand& command, CommandContext& context) = 0;
};

}  // namespace precinct::framework
