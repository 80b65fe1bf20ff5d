/*
 * Answers the routes of the investigation screens. Each action first checks the ids it was given
 * through Case or CaseAction, then either awaits a window and tells it what to show, or executes a
 * model command. A failed check comes back as an error result before any window is shown or
 * command executed; FillOfficer alone has a further check that needs the window. The actions are
 * coroutines, so work on a window starts once it has been awaited.
 */
#include "investigations/InvestigationController.h"

#include <algorithm>

#include "investigations/screens/CaseList.h"
#include "investigations/screens/CaseWindow.h"
#include "investigations/screens/GangWindow.h"
#include "model/investigations/InvestigationCommands.h"
#include "platform/log/Errors.h"

namespace precinct::investigations {

using framework::ActionResultPtr;
using platform::ArgumentError;

// The listed names are the route's arguments in the order of the method's parameters. SelectAction
// and SelectCop call theirs "action", while FillOfficer and Do use "actionId"; the checks below
// pass the same name on, so an error points to the argument the caller really sent.
framework::ActionTable InvestigationController::Actions() {
    using C = InvestigationController;
    return {
        Action("List", &C::List),
        Action("Archive", &C::Archive),
        Action("Gang", &C::Gang),
        Action("Info", &C::Info, {"investigationId"}),
        Action("Take", &C::Take, {"investigationId"}),
        Action("TakeTutorialInvestigation", &C::TakeTutorialInvestigation, {"investigationId"}),
        Action("SelectAction", &C::SelectAction, {"investigationId", "action"}),
        Action("SelectCop", &C::SelectCop, {"investigationId", "action"}),
        Action("FillOfficer", &C::FillOfficer, {"investigationId", "actionId", "copId"}),
        Action("Do", &C::Do, {"investigationId", "actionId", "copId"}),
        Action("TutorialDo", &C::TutorialDo),
        Action("Complete", &C::Complete, {"investigationId"}),
    };
}

// Finds the configuration of a case. On failure it returns null and fills error; on success error
// is left alone, so callers decide by the returned pointer.
const model::InvestigationConfig* InvestigationController::Case(const std::string& investigationId,
                                                                ActionResultPtr& error) const {
    // An empty id is treated as unknown without asking the feature.
    const model::InvestigationConfig* config = investigationId.empty() ? nullptr : _feature.GetConfig(investigationId);
    if (!config) error = Error(ArgumentError("investigationId", "no investigation '" + investigationId + "'"));
    return config;
}

// Checks the case first and the action second, so an unknown case is reported as such even when
// the action is wrong too. It proves that the case lists the action, not that the action can be
// started now.
bool InvestigationController::CaseAction(const std::string& investigationId, const std::string& actionId,
                                         const char* argumentName, ActionResultPtr& error) const {
    const auto* config = Case(investigationId, error);
    if (!config) return false;
    if (std::find(config->Actions.begin(), config->Actions.end(), actionId) != config->Actions.end()) return true;
    error = Error(ArgumentError(argumentName, "no action '" + actionId + "' in " + investigationId));
    return false;
}

InvestigationController::Result InvestigationController::List() {
    auto window = co_await _windows.ShowInstanceAsync<InvestigationViewModel>();
    // The cards are filled before the window is switched to the current cases; Archive only
    // switches the flag and does not fill them.
    window->FillCards();
    window->SetIsArchive(false);
    co_return Ok();
}

InvestigationController::Result InvestigationController::Archive() {
    auto window = co_await _windows.ShowInstanceAsync<InvestigationViewModel>();
    window->SetIsArchive(true);
    co_return Ok();
}

InvestigationController::Result InvestigationController::Gang() {
    co_await _windows.ShowInstanceAsync<GangViewModel>();
    co_return Ok();
}

// The id is taken by value because the coroutine may be suspended while the window opens, and a
// reference to the caller's string could be dead by the time Setup reads it.
InvestigationController::Result InvestigationController::Info(std::string investigationId) {
    ActionResultPtr error;
    if (!Case(investigationId, error)) co_return error;
    auto window = co_await _windows.ShowInstanceAsync<InvestigationStagesViewModel>();
    window->Setup(investigationId);
    co_return Ok();
}

InvestigationController::Result InvestigationController::Take(std::string investigationId) {
    ActionResultPtr error;
    if (!Case(investigationId, error)) co_return error;
    // The outcome of the command is not examined, so Ok means that the case exists and the command
    // was handed over.
    _commands.Execute(model::TakeInvestigationCommand{investigationId});
    co_return Ok();
}

InvestigationController::Result InvestigationController::TakeTutorialInvestigation(std::string investigationId) {
    ActionResultPtr error;
    if (!Case(investigationId, error)) co_return error;
    auto window = co_await _windows.ShowInstanceAsync<InvestigationStagesViewModel>();
    // The case is taken between showing the window and Setup, so Setup runs after the command and
    // can show its effect. Take executes the same command without a window.
    _commands.Execute(model::TakeInvestigationCommand{investigationId});
    window->Setup(investigationId);
    co_return Ok();
}

InvestigationController::Result InvestigationController::SelectAction(std::string investigationId, std::string action) {
    ActionResultPtr error;
    if (!CaseAction(investigationId, action, "action", error)) co_return error;
    auto window = co_await _windows.ShowInstanceAsync<InvestigationStagesViewModel>();
    // The window gets the ids again, as it is not assumed to show this case already.
    window->OnActionClick(investigationId, action);
    co_return Ok();
}

InvestigationController::Result InvestigationController::SelectCop(std::string investigationId, std::string action) {
    ActionResultPtr error;
    if (!CaseAction(investigationId, action, "action", error)) co_return error;
    auto window = co_await _windows.ShowInstanceAsync<InvestigationStagesViewModel>();
    window->SelectCop(investigationId, action);
    co_return Ok();
}

// Here copId is a zero-based position in the staff list of the window's picker, unlike in Do,
// where it is a text id.
InvestigationController::Result InvestigationController::FillOfficer(std::string investigationId, std::string actionId,
                                                                     std::int32_t copId) {
    ActionResultPtr error;
    if (!CaseAction(investigationId, actionId, "actionId", error)) co_return error;
    auto window = co_await _windows.ShowInstanceAsync<InvestigationStagesViewModel>();
    // The list belongs to the window, so the position can be checked only once the window is
    // there; a bad position therefore leaves the window open.
    const auto count = window->Picker().Staff().Count();
    // With 4 officers, positions 0 to 3 pass and 4 is refused as outside 0..3. With an empty list
    // every position is refused, and the signed cast makes the message end in -1 instead of a huge
    // unsigned number.
    if (copId < 0 || static_cast<std::size_t>(copId) >= count)
        co_return Error(ArgumentError("copId", "officer position " + std::to_string(copId) + " outside 0.." +
                                                   std::to_string(static_cast<std::int64_t>(count) - 1)));
    window->FillOfficer(investigationId, actionId, copId);
    co_return Ok();
}

// Starts the action directly through the model, without showing a window. The officer's id is
// passed on in the command as it came; the check here covers the case and the action.
InvestigationController::Result InvestigationController::Do(std::string investigationId, std::string actionId,
                                                            std::string copId) {
    ActionResultPtr error;
    if (!CaseAction(investigationId, actionId, "actionId", error)) co_return error;
    // A refusal (a busy officer, a full room) is logged by the command bus; the route still succeeds.
    _commands.Execute(model::StartInvestigationActionCommand{investigationId, actionId, copId});
    co_return Ok();
}

// Takes no ids, so there is nothing to check: the window starts the investigation from what it
// holds itself.
InvestigationController::Result InvestigationController::TutorialDo() {
    auto window = co_await _windows.ShowInstanceAsync<InvestigationStagesViewModel>();
    window->InitiateInvestigation();
    co_return Ok();
}

// The check covers the existence of the case; its progress is not looked at here before the reward
// command is executed.
InvestigationController::Result InvestigationController::Complete(std::string investigationId) {
    ActionResultPtr error;
    if (!Case(investigationId, error)) co_return error;
    _commands.Execute(model::GrantInvestigationRewardCommand{investigationId});
    co_return Ok();
}

}  // namespace precinct::investigations
