// What the game model asks of the investigation subsystem: the timers of investigation stages
// ("FBI:" ids) and the starting states of a new player. The model knows only this small interface;
// NoInvestigations stands in until investigations exist.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/commands/CommandsProcessor.h"

namespace precinct::model {

inline constexpr std::string_view InvestigationTimerPrefix = "FBI:";

// The parts of "FBI:<investigation>:<action>:<officer>[:<room>]".
struct InvestigationTimerParts {
    std::string InvestigationId;
    std::string ActionId;
    std::string CopId;
    std::optional<std::string> RoomId;  // none when the id has four parts
};

// An "FBI:" id with fewer than four parts.
class InvestigationTimerIdError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

bool IsInvestigationTimerId(std::string_view timerId);
// Splits at every ":"; parts after the fifth are ignored.
InvestigationTimerParts ParseInvestigationTimerId(std::string_view timerId);
std::string MakeInvestigationTimerId(const InvestigationTimerParts& parts);

class IInvestigationHooks {
public:
    virtual ~IInvestigationHooks() = default;
    // True while the investigation's current stage waits for exactly this timer id.
    virtual bool IsWaitingForTimer(const std::string& investigationId, const std::string& timerId) const = 0;
    // Finishes the stage action the timer belongs to through the dispatcher's command bus (which the
    // hooks cannot hold: the bus holds the new player's handler, which holds the hooks).
    virtual void FinishInvestigationAction(const InvestigationTimerParts& parts,
                                           framework::ICommandsProcessor& commands) = 0;
    // Creates the starting state of every configured investigation, in their order.
    virtual void CreateStartingStates() = 0;
};

// No investigations yet: no stage waits, and a new player starts with none.
class NoInvestigations final : public IInvestigationHooks {
public:
    bool IsWaitingForTimer(const std::string&, const std::string&) const override { return false; }
    void FinishInvestigationAction(const InvestigationTimerParts&, framework::ICommandsProcessor&) override {}
    void CreateStartingStates() override {}
};

}  // namespace precinct::model
