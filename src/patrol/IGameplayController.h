// The day's controller as systems and screens reach it: open windows, dispatch officers, resolve a
// call's questions. GameplayController implements it (and is the route controller "Gameplay").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/commands/CommandsProcessor.h"
#include "framework/routing/ActionResult.h"
#include "model/patrol/PatrolConfigs.h"

namespace precinct::patrol {

// Why a dispatch was refused; None when it was queued.
enum class DispatchRefusal {
    None,
    UnknownCall,        // no call of the day has that id
    CallNotOnMap,       // not yet appeared, or expired
    AlreadyDispatched,  // officers are on their way, or a dispatch is queued for the next tick
    EmptyPick,
    UnknownOfficer,
    DuplicateOfficer,
    OfficerInCar,  // rides in a patrol car, or is in a dispatch queued for the next tick
    OfficerBusy,   // resting, or on an investigation
    NoEnergy,      // the energy feature is on and the officer has none left
};

struct DispatchResult {
    DispatchRefusal Refusal = DispatchRefusal::None;
    std::string Message;  // names the call or the officer; empty when queued
    bool Ok() const { return Refusal == DispatchRefusal::None; }
};

class IGameplayController {
public:
    virtual ~IGameplayController() = default;

    virtual void ShowHud() = 0;
    // Opens the call window for the call at that index of the day's list; an error result for an index
    // outside the list or a call that has not appeared.
    virtual framework::ActionResultPtr ShowCall(int incidentId) = 0;
    // Fills the end-of-day result with the reward command's outcome and shows it.
    virtual void ShowResult(const framework::CommandOutcome& reward) = 0;
    // The call joins the notification list and its report signals fire; once per call, later calls do
    // nothing. A call without a record is an invalid-operation error.
    virtual void NotifyCallFinished(const std::string& callConfigId) = 0;
    // Checks the whole dispatch first; when it passes, spends the officers' energy and queues it for
    // the next tick. A refusal changes nothing.
    virtual DispatchResult SendToCall(const std::string& incidentId, const std::vector<std::string>& officerIds) = 0;
    // The outcome of a call with questions, from one answer index (0-2) per question. A wrong count or
    // index, or a call whose outcome is not open, is an argument error and changes nothing.
    virtual void ResolveCallProblems(const model::CallConfig& callConfig, const std::vector<int>& responses) = 0;
    // Asks the call's questions: at once, or after the questions already being asked.
    virtual void StartChoiceForCall(const std::string& callId) = 0;
};

// The controller resolved when first used: it is built after the systems that call it.
using GameplayControllerRef = std::function<IGameplayController&()>;

}  // namespace precinct::patrol
