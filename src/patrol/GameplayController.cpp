/*
 * Carries out what the player does during a patrol day. A dispatch is checked against the last
 * simulated snapshot and the actions still queued, then charged and queued for the simulation; the
 * outcome of a call is decided later from the answers given. Routed actions return their refusals
 * as error results, while the other methods throw on a bad id or state. Calls are known outside by
 * id and inside by their index in the day's parameters, which also keys entities, notification
 * marks and the record of what was notified.
 */
#include "patrol/GameplayController.h"

#include <algorithm>

#include "ecs/EcsErrors.h"
#include "model/config/Constants.h"
#include "model/reward/GrantPatrolReward.h"
#include "model/signals/GenericSignal.h"
#include "patrol/cars/PatrolCarStateProcessor.h"
#include "patrol/systems/DaySystems.h"

namespace precinct::patrol {

using ecs::ArgumentError;
using ecs::InvalidOperationError;
using model::GenericSignal;

// ShowCall is routed to the version taking an id, since an index means nothing outside the day.
// StartGame is listed as not routable so that the table names it without offering it.
framework::ActionTable GameplayController::Actions() {
    return {
        Action("ShowCall", &GameplayController::ShowCallById, {"callId"}),
        Action("ShowIgnoredNotification", &GameplayController::ShowIgnoredNotification),
        Action("SelectOfficer", &GameplayController::SelectOfficer, {"index"}),
        Action("SendSelected", &GameplayController::SendSelected),
        Action("ReadResult", &GameplayController::ReadResult),
        Action("ClickNotification", &GameplayController::ClickNotification, {"callId"}),
        NotRoutable("StartGame", &GameplayController::StartGame),
    };
}

// The notified flags are sized here once, so the day's parameters must be complete before the
// controller is made and the number of calls must not grow afterwards.
GameplayController::GameplayController(SimulationData& data, SystemsInstaller& systems,
                                       GameplaySimulationService& simulation, IEcsActionSystem& actions,
                                       DayScreens screens, DayServices services)
    : _data(data),
      _systems(systems),
      _simulation(simulation),
      _actions(actions),
      _screens(screens),
      _services(services),
      _notified(static_cast<std::size_t>(data.Parameters().CallsCount()), false) {}

// The systems go into the world before the simulation begins, so that they are in place from its
// first step.
void GameplayController::StartGame() {
    _systems.Install(_data.World());
    _simulation.Begin();
}

void GameplayController::ShowHud() {
    _data.IsHudVisible = true;
    _screens.Hud.Refresh(_data);
}

// Indices start at 0, so a day of 5 calls accepts 0 to 4. A valid index can still be refused,
// because a call has no record until it appears.
framework::ActionResultPtr GameplayController::ShowCall(int incidentId) {
    const auto& parameters = _data.Parameters();
    if (incidentId < 0 || incidentId >= parameters.CallsCount())
        return Error(ecs::ArgumentOutOfRangeError("incidentId", "is " + std::to_string(incidentId) + ", the day has " +
                                                                    std::to_string(parameters.CallsCount()) +
                                                                    " calls"));
    const model::CallConfig& call = parameters.GetCallConfig(incidentId);
    model::CallResult* record = _data.Result().GetCallResult(call);
    if (!record) return Error(InvalidOperationError("Call " + call.Id + " has not appeared yet"));
    // The content is set before the window is shown, so it does not open on the previous call.
    _screens.CallWindow.SetContent(*record);
    _screens.CallWindow.SetVisible(true);
    // An active call opens for a decision; a record in another state is already a report, and
    // listeners are told which of the two it was.
    _services.Signals.Fire(record->State == model::CallState::Active ? GenericSignal::CallWindowOpen()
                                                                     : GenericSignal::CallReportOpen());
    return Ok();
}

framework::ActionResultPtr GameplayController::ShowCallById(const std::string& callId) {
    const int index = _data.Parameters().GetCallIndex(callId);
    if (index < 0) return Error(ArgumentError("callId", "the day has no call " + callId));
    return ShowCall(index);
}

void GameplayController::ShowResult(const framework::CommandOutcome& reward) {
    _screens.Result.IsVisible = true;
    _screens.Result.SetContent(_data.Result(), _data.Parameters().DayNumber(), reward,
                               model::DayReward(_data.Result(), _services.Bonus));
}

// Notifies once per call; repeats return quietly. The flag is set after the notification screen
// has taken the call, so if that throws a later attempt can still succeed, and before the signals,
// so a listener that comes back here does not start a second round.
void GameplayController::NotifyCallFinished(const std::string& callConfigId) {
    const int index = _data.Parameters().GetCallIndex(callConfigId);
    if (index < 0) throw ArgumentError("callConfigId", "the day has no call " + callConfigId);
    if (_notified[static_cast<std::size_t>(index)]) return;
    _screens.Notifications.OnMissionFinished(callConfigId);
    _notified[static_cast<std::size_t>(index)] = true;
    const model::CallConfig& call = _data.Parameters().GetCallConfig(index);
    // Two signals go out, first the one for this very call and then the general one, for listeners
    // that do not care which call it was.
    _services.Signals.Fire(GenericSignal::CallReport(call));
    _services.Signals.Fire(GenericSignal::CallReport());
}

// The first failing check decides the refusal, so the order of the checks is the order of the
// messages. Nothing in the day is changed. The indices must come in empty; after a refusal they
// may hold part of the pick and must not be used.
DispatchResult GameplayController::CheckDispatch(const std::string& callId, const std::vector<std::string>& officerIds,
                                                 std::vector<int>& indices) const {
    const auto& parameters = _data.Parameters();
    const int callIndex = parameters.GetCallIndex(callId);
    if (callIndex < 0) return {DispatchRefusal::UnknownCall, "The day has no call " + callId};
    const ecs::GameState& snapshot = _data.LastSimulated();
    // Queued sends are not in the snapshot yet. Without this look at them, two sends made before
    // the next simulation step could both pass for the same call or the same officer.
    const auto queued = [this](auto match) {
        return std::any_of(_actions.Pending().begin(), _actions.Pending().end(), [&match](const EcsActionDto& dto) {
            const auto* send = std::get_if<SelectForPatrolActionDTO>(&dto);
            return send && match(*send);
        });
    };
    // Asked before the map check, so a call with a car is refused as dispatched whatever the state
    // of its entity.
    if (EcsExtension::GetCarEntity(snapshot, callIndex) ||
        queued([&callId](const SelectForPatrolActionDTO& send) { return send.CallId == callId; }))
        return {DispatchRefusal::AlreadyDispatched, "Officers are on their way to " + callId};
    const auto call = EcsExtension::GetCallEntity(snapshot, callIndex);
    if (!call || !snapshot.Has(*call, ecs::ActiveIncidentComponent::Default))
        return {DispatchRefusal::CallNotOnMap, "Call " + callId + " is not on the map"};
    if (officerIds.empty()) return {DispatchRefusal::EmptyPick, "Nobody is picked for " + callId};
    const bool energyFeature = _services.Features.IsEnabled(model::Constants::EnergyFeatureId);
    for (const std::string& id : officerIds) {
        const int index = parameters.GetCopIndex(id);
        if (index < 0) return {DispatchRefusal::UnknownOfficer, "No officer of the day has the id " + id};
        // The indices gathered so far double as the list of those already picked: for officers 2,
        // 4, 2 the third is refused while the list holds 2 and 4.
        if (std::find(indices.begin(), indices.end(), index) != indices.end())
            return {DispatchRefusal::DuplicateOfficer, "Officer " + id + " is picked twice"};
        const auto entity = EcsExtension::GetOfficerEntity(snapshot, index);
        // An officer with no entity in the snapshot is not riding. One with a running timer counts
        // as on a call, just like one in a car.
        const bool riding = entity && (snapshot.Has(*entity, ecs::OfficerInCarComponent::Default) ||
                                       snapshot.Has(*entity, ecs::TimerComponent::Default));
        if (riding || queued([index](const SelectForPatrolActionDTO& send) {
                return std::find(send.CopsIndices.begin(), send.CopsIndices.end(), index) != send.CopsIndices.end();
            }))
            return {DispatchRefusal::OfficerInCar, "Officer " + id + " is on a call"};
        if (_services.Busy.IsCopBusy(id)) return {DispatchRefusal::OfficerBusy, "Officer " + id + " is busy"};
        // One point of energy is enough even for a call that consumes more, because the charge in
        // SendToCall stops at zero.
        if (energyFeature && parameters.GetCop(index).EnergyData.Energy <= 0)
            return {DispatchRefusal::NoEnergy, "Officer " + id + " has no energy left"};
        indices.push_back(index);
    }
    return {};
}

// A refusal is logged and returned with no energy taken and nothing queued.
DispatchResult GameplayController::SendToCall(const std::string& incidentId,
                                              const std::vector<std::string>& officerIds) {
    std::vector<int> indices;
    DispatchResult check = CheckDispatch(incidentId, officerIds, indices);
    if (!check.Ok()) {
        _services.Log.Warning("[DISPATCH] refused: " + check.Message);
        return check;
    }
    const auto& parameters = _data.Parameters();
    const std::int32_t consume = parameters.GetCallConfig(incidentId).EnergyConsume;
    for (const int index : indices) {
        auto& energy = parameters.GetCop(index).EnergyData.Energy;
        // Energy 10 with consumption 4 leaves 6, and energy 3 with consumption 5 leaves 0. The
        // outer min keeps the charge from ever adding energy: a value of -2 stays -2 instead of
        // rising to 0, and a negative consumption changes nothing.
        energy = std::min(energy, std::max(0, energy - consume));
    }
    // The indices are moved away here, so the energy loop has to come first.
    _actions.EnqueueActionDto(SelectForPatrolActionDTO{.CallId = incidentId, .CopsIndices = std::move(indices)});
    return check;
}

// Averages how well the crew's experience meets the call and each chosen answer. With officers of
// 30 and 20, a call requiring 100 gives 0.5; answers requiring 40 and 200 give 1 (capped from
// 1.25) and 0.25; the chance is 1.75 / 3, about 0.58. Responses are indexed without a check, so
// there must be one for each question.
double GameplayController::ChoiceChance(const model::CallConfig& call, const model::CallResult& record,
                                        const std::vector<const model::ChoiceCallConfig*>& questions,
                                        const std::vector<int>& responses) {
    double experience = 0;
    for (const auto& cop : record.PatrolCops) experience += cop->Experience;
    const auto ratio = [experience](double required) {
        // This also keeps a requirement of zero from being divided by.
        return required > 0 ? experience / required : 1.0;  // nothing required: met
    };
    double p = ratio(call.RequiredExpSum);
    for (std::size_t i = 0; i < questions.size(); ++i)
        p += std::clamp(ratio(questions[i]->GetAnswerExp(responses[i])), 0.0, 1.0);
    // The added one stands for the call's own requirement, so a call without questions divides by
    // 1.
    return p / static_cast<double>(questions.size() + 1);
}

// Every check comes before the record is touched, so a throw leaves the call active and it can be
// resolved again with proper answers.
void GameplayController::ResolveCallProblems(const model::CallConfig& callConfig, const std::vector<int>& responses) {
    model::CallResult* record = _data.Result().GetCallResult(callConfig);
    if (!record) throw ArgumentError("callConfig", "call " + callConfig.Id + " has no record");
    // An outcome is decided once; a second attempt throws instead of drawing again.
    if (record->State != model::CallState::Active)
        throw InvalidOperationError("The outcome of call " + callConfig.Id + " is decided already");
    if (responses.size() != callConfig.ChoiceList.size())
        throw ArgumentError("responses", std::to_string(responses.size()) + " answers to " +
                                             std::to_string(callConfig.ChoiceList.size()) + " questions");
    std::vector<const model::ChoiceCallConfig*> questions;
    for (std::size_t i = 0; i < responses.size(); ++i) {
        if (responses[i] < 0 || responses[i] > 2)
            throw ArgumentError("responses", "answer " + std::to_string(responses[i]) + " to question " +
                                                 std::to_string(i) + " is not 0, 1 or 2");
        const auto* question = _services.Config.Get<model::ChoiceCallConfig>(callConfig.ChoiceList[i]);
        if (!question) throw ArgumentError("callConfig", "question " + callConfig.ChoiceList[i] + " is not configured");
        questions.push_back(question);
    }
    std::string joined;
    for (const int response : responses) joined += (joined.empty() ? "" : ",") + std::to_string(response);
    _services.Log.Info("[CHOICE] resolving problem " + callConfig.Id + ", choices=" + joined);

    // A fake call ends as Fake whatever the crew or the answers, and no random value is drawn for
    // it.
    if (callConfig.IsFake) {
        record->State = model::CallState::Fake;
    } else {
        const double p = ChoiceChance(callConfig, *record, questions, responses);
        // The floor matters because the comparison includes equality: a chance of 0 would
        // otherwise win against a draw of 0. With a chance of 0.58, a draw of 0.5 completes the
        // call and 0.6 fails it.
        const double draw = std::max(static_cast<double>(_services.Random.Value()), 0.01);
        record->State = p >= draw ? model::CallState::Completed : model::CallState::Failed;
    }
    const float time = EcsExtension::GetTimeFromStart(_data);
    // Sent after the state is set, since the record carries the outcome.
    SendCallResult(_services.Analytics, _data.Parameters().Config(), *record, &_services.Chance, time);
    // A car already back could not report an open outcome: it is reported now.
    const int index = _data.Parameters().GetCallIndex(callConfig.Id);
    if (!EcsExtension::GetCarEntity(_data.LastSimulated(), index))
        ReportCallOutcome(*record, _data.Parameters().Config(), _services.Signals, _services.Log);
}

// Only queues the call for the popup; its state does not change until the answers are resolved.
void GameplayController::StartChoiceForCall(const std::string& callId) {
    const int index = _data.Parameters().GetCallIndex(callId);
    if (index < 0) throw ArgumentError("callId", "the day has no call " + callId);
    _screens.ChoicePopup.Enqueue(_data.Parameters().GetCallConfig(index));
}

// The marks are refreshed before the search, so the one found belongs to the current state of the
// day. The id serves only the error text.
framework::ActionResultPtr GameplayController::ClickMark(int callIndex, const std::string& idForMessage) {
    _screens.Notifications.Refresh();
    const auto mark = _screens.Notifications.FindMark(callIndex);
    if (!mark) return Error(InvalidOperationError("Can not found notification for call=" + idForMessage));
    return _screens.Notifications.Click(*mark);
}

// Takes the first ignored call in the order of the finished missions. If that one has no mark the
// error is returned; later ignored calls are not tried.
framework::ActionResultPtr GameplayController::ShowIgnoredNotification() {
    for (const auto& record : _data.Result().FinishedMissions) {
        if (record->State != model::CallState::Ignored) continue;
        return ClickMark(_data.Parameters().GetCallIndex(record->Config().Id), record->IdCall());
    }
    return Error(InvalidOperationError("There is no ignored call to show"));
}

// The index is a place in the window's own list, not the officer's index in the day that
// dispatching uses.
framework::ActionResultPtr GameplayController::SelectOfficer(std::int32_t index) {
    CallWindowModel& window = _screens.CallWindow;
    if (!window.IsVisible()) return Error(InvalidOperationError("The call window is not open"));
    if (index < 0 || index >= static_cast<std::int32_t>(window.Officers().size()))
        return Error(ecs::ArgumentOutOfRangeError("index", "is " + std::to_string(index) + ", the window lists " +
                                                               std::to_string(window.Officers().size()) + " officers"));
    if (!window.ClickOfficer(index))
        return Error(InvalidOperationError("Officer card " + std::to_string(index) + " cannot be picked"));
    return Ok();
}

// The window holds the pick and does the sending; its refusal message becomes the text of the
// action's error.
framework::ActionResultPtr GameplayController::SendSelected() {
    CallWindowModel& window = _screens.CallWindow;
    if (!window.IsVisible()) return Error(InvalidOperationError("The call window is not open"));
    const DispatchResult result = window.Send();
    if (!result.Ok()) return Error(InvalidOperationError(result.Message));
    return Ok();
}

// Closes without asking whether the window was open, so a repeated call also answers Ok.
framework::ActionResultPtr GameplayController::ReadResult() {
    _screens.CallWindow.Close();
    return Ok();
}

framework::ActionResultPtr GameplayController::ClickNotification(const std::string& callId) {
    const int index = _data.Parameters().GetCallIndex(callId);
    // An id the day does not know gives the same message as a known call without a mark.
    if (index < 0) return Error(InvalidOperationError("Can not found notification for call=" + callId));
    return ClickMark(index, callId);
}

}  // namespace precinct::patrol
