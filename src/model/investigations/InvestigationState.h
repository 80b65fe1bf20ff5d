// The saved state of one investigation case and its JSON form in the chunk "INVESTIGATION".
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/investigations/InvestigationRuleSyntax.h"
#include "model/save/ChunkJson.h"

namespace precinct::model {

// The variables that end a case.
namespace InvestigationVariableNames {
inline constexpr std::string_view Success = "success";
inline constexpr std::string_view Failed = "failed";
}  // namespace InvestigationVariableNames

// needView of a finished stage that occupied no room.
inline constexpr std::string_view InvestigationOutsideRoom = "room";

// A finished stage.
struct InvestigationStageState {
    std::string Id;     // the action id
    std::string CopId;  // the officer who ran it
    float Time = 0;     // the action's ActionTimer, not the sped-up duration
    bool operator==(const InvestigationStageState&) const = default;
};

struct InvestigationState {
    std::string Id;                              // the case id
    std::vector<InvestigationStageState> Steps;  // oldest first
    InvestigationVariables Variables;
    std::optional<std::string> timerId;  // the running stage's timer id; none or empty when none runs
    bool isTaken = false;
    bool isComplete = false;  // the reward of the ended case has been claimed
    // Set when a stage ends: its room id, or "room"; cleared when the case window shows the case.
    std::optional<std::string> needView;

    bool IsSuccess() const { return Variables.contains(InvestigationVariableNames::Success); }
    bool IsFailed() const { return Variables.contains(InvestigationVariableNames::Failed); }
    bool IsEnded() const { return IsSuccess() || IsFailed(); }
    bool IsInProgress() const { return timerId && !timerId->empty(); }
    bool IsFinished() const { return IsEnded() && isComplete; }
    bool operator==(const InvestigationState&) const = default;
};

// States live in a deque, so a reference stays valid while states are added.
using InvestigationStateList = std::deque<InvestigationState>;

// The chunk's JSON array: each state with the members Id, Steps ({Id, CopId, Time}), Variables,
// timerId, isTaken, isComplete, needView in that order, none as JSON null.
std::string WriteInvestigationStates(const InvestigationStateList& states);
// A missing member keeps its default and an unknown one is skipped; text that is not JSON, or a
// member of the wrong kind, is a SaveFormatError naming the state and the member.
InvestigationStateList ReadInvestigationStates(std::string_view text);

}  // namespace precinct::model
