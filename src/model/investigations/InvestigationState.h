// The saved state of one investigation case and its JSON form in the chunk "INVESTIGATION".
#pragma once

#include <optional>
#include <string>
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
    std::string Id;  // the case id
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

// Members Id, Steps ({Id, CopId, Time}), Variables, timerId, isTaken, isComplete, needView in that
// order; none as JSON null.
chunk_json::OrderedJson InvestigationStateToJson(const InvestigationState& state);
// A missing member keeps its default; a member of the wrong kind is a SaveFormatError.
InvestigationState InvestigationStateFromJson(const chunk_json::Json& value);

}  // namespace precinct::model
