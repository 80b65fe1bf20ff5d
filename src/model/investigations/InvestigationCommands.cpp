/*
 * Carries a case through its life as commands: taking it, starting a stage, ending the stage by
 * its timer or by payment, and paying the reward. The handlers look at the case through
 * CaseUnderCommand, check a constant view of its state and call Commit only when the checks have
 * passed. A running stage is tied together by its timer id, written at the start and taken apart
 * again at the finish or skip. Those two share CompleteStage and differ in their checks and in the
 * clearing of timers.
 */
#include "model/investigations/InvestigationCommands.h"

#include <algorithm>
#include <chrono>

#include "model/ModelErrors.h"
#include "model/analytics/AnalyticExtensions.h"
#include "model/config/Constants.h"
#include "model/investigations/CaseReports.h"
#include "model/timers/InvestigationHooks.h"

namespace precinct::model {

namespace {

using namespace std::string_literals;

// A case as a command sees it: its configuration and its state, which a case that has none yet gets
// only when the command goes through (a refused command must not create one).
class CaseUnderCommand {
public:
    // An unknown id throws here, so the other members can rely on a configuration. A case without
    // stored state gets a temporary one built from that configuration, which lets the checks treat
    // both kinds alike.
    CaseUnderCommand(IInvestigationFeature& feature, const std::string& id) : _feature(feature), _id(id) {
        _config = feature.GetConfig(id);
        if (!_config) throw ModelError("Investigation " + id + " does not exist");
        _stored = feature.FindState(id);
        if (!_stored) _fresh = InvestigationsExtension::NewState(*_config);
    }
    const InvestigationConfig& Config() const { return *_config; }
    // For a case that had no state this goes on showing the temporary one even after Commit.
    // Changes must therefore go through the reference that Commit returns.
    const InvestigationState& State() const { return _stored ? *_stored : _fresh; }
    // The stored state, created now when the case had none; every check must have passed.
    InvestigationState& Commit() { return *_feature.GetState(_id); }

private:
    IInvestigationFeature& _feature;
    std::string _id;
    const InvestigationConfig* _config = nullptr;
    // Null means that the case had no state when the command began, and _fresh stands in for it.
    const InvestigationState* _stored = nullptr;
    InvestigationState _fresh;
};

// The running stage's timer id in parts; the state must have one.
InvestigationTimerParts RunningStage(const InvestigationState& state) {
    // Tested first because the lines below read the timer id without a check of their own.
    if (!state.IsInProgress()) throw ModelError("Investigation " + state.Id + " has no running stage");
    if (!IsInvestigationTimerId(*state.timerId))
        throw ModelError("Investigation " + state.Id + " waits for the timer " + *state.timerId +
                         ", which is no stage timer");
    // A malformed id is turned into a ModelError, so the handlers refuse with the same error type
    // as for their other checks.
    try {
        return ParseInvestigationTimerId(*state.timerId);
    } catch (const InvestigationTimerIdError& error) {
        throw ModelError(error.what());
    }
}

// A missing, an empty and a whitespace-only text all count as blank. The character is taken as
// unsigned because isspace is undefined for negative values.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

// The record an analytics event shows for an officer who has left the staff meanwhile.
class AbsentCop final : public ICopViewData {
public:
    explicit AbsentCop(std::string id) { Id = std::move(id); }
};

// Rounds to the nearest tick instead of cutting off. The float 0.7 is really about 0.69999999,
// which with millisecond ticks would be cut to 699 but rounds to 700.
platform::TimeSpan Seconds(float seconds) {
    return std::chrono::round<platform::TimeSpan>(std::chrono::duration<double>(seconds));
}

// A room with 3 slots and 1 busy gives 2. A stage outside any room reports 0.
std::int32_t FreeSlots(const RoomData* room) {
    return room ? InvestigationsExtension::GetInvestigationSlotsCount(*room) - room->BusySlots : 0;
}

// A blank id never reaches the provider. Callers must expect null both for that and for a room the
// provider does not have.
RoomData* BuiltRoom(IRoomsProvider& rooms, const std::optional<std::string>& roomId) {
    return IsBlank(roomId) ? nullptr : rooms.GetRoom(*roomId);
}

// The test keeps the count from going below zero, and a null room is allowed, so callers need not
// check either.
void FreeSlot(RoomData* room) {
    if (room && room->BusySlots > 0) --room->BusySlots;
}

// The end of a stage that went through: results, the step, the room slot, the view mark and the
// officer's experience. Returns the room, for the report.
RoomData* CompleteStage(InvestigationState& state, const InvestigationActionConfig& action, const std::string& copId,
                        const std::optional<std::string>& roomId, IRoomsProvider& rooms, ICopsProvider& cops) {
    // The results change the very variables that the action's conditions read, so callers have to
    // test the conditions before they come here.
    InvestigationRuleSyntax::Apply(state.Variables, action.ParsedResults);
    // The step records the configured time of the action, not the full time the stage was started
    // with nor the shorter time of a skipped one.
    state.Steps.push_back({action.Id, copId, action.ActionTimer});
    RoomData* room = BuiltRoom(rooms, roomId);
    FreeSlot(room);
    state.timerId.reset();
    // A stage without a room still leaves a mark, under the name that stands for outside.
    state.needView = IsBlank(roomId) ? std::string(InvestigationOutsideRoom) : *roomId;
    // An officer who has left the staff gets no experience, but the stage completes all the same.
    if (action.ExpReward > 0 && cops.GetOfficer(copId)) cops.AddOfficerExperience(copId, action.ExpReward);
    return room;
}

void ReportStage(framework::IAnalyticsService& analytics, const InvestigationConfig& config,
                 const InvestigationActionConfig& action, const std::string& status, const ICopsProvider& cops,
                 const std::string& copId, std::int32_t stageOrder, std::int32_t availableSlots) {
    const CopData* cop = cops.GetOfficer(copId);
    const AbsentCop absent(copId);
    // The cast gives both branches the common base type, so the chosen record is passed by
    // reference and not copied.
    AnalyticExtensions::TrackInvestigationStageAnalytic(analytics, ReportOf(config), ReportOf(action), status,
                                                        cop ? static_cast<const ICopViewData&>(*cop) : absent,
                                                        stageOrder, availableSlots);
}

std::string Localized(const framework::ILocalizationManager* localization, const std::string& key) {
    if (!localization) return key;
    try {
        return localization->Converter()->GetString(key);
    } catch (const std::exception&) {
        return key;  // a notification with its key beats no notification
    }
}

}  // namespace

// The members keep the order written here, and a stage without a room is written with a null
// RoomId, not left out.
void to_json(nlohmann::ordered_json& json, const FinishInvestigationActionCommand& command) {
    json = nlohmann::ordered_json{{"InvestigationId", command.InvestigationId},
                                  {"ActionId", command.ActionId},
                                  {"CopId", command.CopId},
                                  {"RoomId", command.RoomId ? nlohmann::ordered_json(*command.RoomId) : nullptr}};
}

// Refuses only an unknown case. Commit creates the state if this is the first command to touch the
// case.
void TakeInvestigationCommand::Handler::Process(TakeInvestigationCommand& command, framework::CommandContext&) {
    CaseUnderCommand found(_feature, command.InvestigationId);
    found.Commit().isTaken = true;
    AnalyticExtensions::TrackInvestigationActionAnalytic(_analytics, ReportOf(found.Config()), "started");
    AnalyticExtensions::TrackGangAnalytic(_analytics, found.Config().GroupingName, command.InvestigationId,
                                          "case_started");
}

// Everything that can refuse the stage, and the values it needs, come before Commit. From there on
// the slot, the busy period, the timer and the state are changed together.
void StartInvestigationActionCommand::Handler::Process(StartInvestigationActionCommand& command,
                                                       framework::CommandContext&) {
    const std::string& id = command.InvestigationId;
    CaseUnderCommand found(_s.Feature, id);
    const InvestigationState& state = found.State();
    if (state.IsInProgress()) throw ModelError("Investigation " + id + " already in process");
    if (state.IsEnded()) throw ModelError("Investigation " + id + " already ended");
    // The state is handed over instead of looked up by id, so a case that has none yet can be
    // asked without creating one.
    const auto offered = _s.Feature.AvailableActions(found.Config(), state);
    auto chosen =
        std::find_if(offered.begin(), offered.end(), [&](const auto* a) { return a->Id == command.ActionId; });
    if (chosen == offered.end())
        throw ModelError("Action " + command.ActionId + " not available for investigation " + id + " right now");
    const InvestigationActionConfig& action = **chosen;
    const std::string* roomId = action.Room();
    if (!_s.Cops.GetOfficer(command.CopId)) throw ModelError("Cop " + command.CopId + " is not available");
    // A period past its end that has not finished yet still holds the officer's timer.
    if (_s.Busy.IsCopBusy(command.CopId) ||
        _s.Timers.HasTimer(OfficerBusyService::GetBusyTimerId(command.CopId, OfficerBusyType::Investigation)))
        throw ModelError("Cop " + command.CopId + " is busy");
    // Stays null for an action without a room: no slot is then checked or taken.
    RoomData* room = nullptr;
    if (roomId) {
        room = _s.Rooms.GetRoom(*roomId);
        if (!room) throw ModelError("Room " + *roomId + " is not available");
        // With 2 slots, a room with 1 busy passes and goes to 2, and the next stage there is
        // refused.
        if (room->BusySlots >= InvestigationsExtension::GetInvestigationSlotsCount(*room))
            throw ModelError("Room " + *roomId + " has not available slots");
    }
    const platform::TimeSpan duration = Seconds(_s.Feature.GetActionFullTime(action));
    // The id carries the case, action, officer and room, which is how the finish and the skip know
    // whom and what to free. An empty room text stands for no room.
    const std::string timerId =
        MakeInvestigationTimerId({id, action.Id, command.CopId, roomId ? *roomId : std::string()});
    // The delay equals the stage's duration, so the notice falls due when the stage ends.
    const platform::LocalNotification notification{InvestigationStageNotificationId,
                                                   Localized(_s.Localization.get(), action.LidName),
                                                   Localized(_s.Localization.get(), action.LidDesc), duration};

    InvestigationState& stored = found.Commit();
    if (room) ++room->BusySlots;
    // The officer's period and the stage's timer get the same duration, so neither outlasts the
    // other by design.
    _s.Busy.StartCopBusy(command.CopId, OfficerBusyType::Investigation, duration);
    _s.Timers.SetTimer(timerId, duration);
    stored.timerId = timerId;
    _s.Notifications.Schedule(notification);
    // The running stage is not among the steps yet, hence the one added: with 2 steps done this is
    // stage 3. The free slots are counted after this stage took its own.
    ReportStage(_s.Analytics, found.Config(), action, "started", _s.Cops, command.CopId,
                static_cast<std::int32_t>(stored.Steps.size()) + 1, FreeSlots(room));
}

// Completes the stage whose timer has ended, or drops it if its conditions have failed meanwhile.
void FinishInvestigationActionCommand::Handler::Process(FinishInvestigationActionCommand& command,
                                                        framework::CommandContext&) {
    const std::string& id = command.InvestigationId;
    CaseUnderCommand found(_feature, id);
    const InvestigationTimerParts running = RunningStage(found.State());
    // A command that comes late, for a stage since replaced by another, must not complete the new
    // one. A missing and an empty room id compare as equal.
    if (running.ActionId != command.ActionId || running.CopId != command.CopId ||
        running.RoomId.value_or("") != command.RoomId.value_or(""))
        throw ModelError("Investigation " + id + " is not running the stage of action " + command.ActionId);
    const InvestigationActionConfig* action = found.Config().FindAction(command.ActionId);
    if (!action) throw ModelError("Investigation " + id + " has no action " + command.ActionId);

    InvestigationState& stored = found.Commit();
    // Only the slot and the timer id are given back on this path: no results are applied, no step
    // is added and no experience is paid.
    if (!action->CanBeApplied(stored.Variables)) {
        // Keeping the stage would leave the case waiting for a timer that has already ended.
        FreeSlot(BuiltRoom(_rooms, command.RoomId));
        stored.timerId.reset();
        _log.Warning("[Investigations] the stage of action " + action->Id + " of investigation " + id +
                     " ended, but its conditions no longer hold: it is dropped without result and the case "
                     "can start a stage again");
        return;
    }
    RoomData* room = CompleteStage(stored, *action, command.CopId, command.RoomId, _rooms, _cops);
    // CompleteStage has already added the step, so the size alone gives the same number that the
    // start reported: 3 for the third stage.
    ReportStage(_analytics, found.Config(), *action, "completed", _cops, command.CopId,
                static_cast<std::int32_t>(stored.Steps.size()), FreeSlots(room));
}

// Ends the running stage early for hard currency. The officer and room come from the timer id, as
// the command names only the case.
void SkipInvestigationStageCommand::Handler::Process(SkipInvestigationStageCommand& command,
                                                     framework::CommandContext&) {
    const std::string& id = command.InvestigationId;
    CaseUnderCommand found(_s.Feature, id);
    const InvestigationTimerParts running = RunningStage(found.State());
    const InvestigationActionConfig* action = found.Config().FindAction(running.ActionId);
    if (!action) throw ModelError("Investigation " + id + " has no action " + running.ActionId);
    // A cost of zero or less marks a stage that cannot be skipped, not one that is skipped for
    // nothing.
    const std::int32_t cost = action->SkipHardCost;
    if (cost <= 0) throw ModelError("Stage " + action->Id + " of investigation " + id + " cannot be skipped");
    // Here failed conditions refuse the command, where the finish would drop the stage: the timer
    // is still there to end it, and nothing has been paid.
    if (!action->CanBeApplied(found.State().Variables)) throw ModelError("Can not apply action " + action->Id + " now");
    const std::string hard(Constants::HardCurrencyId);
    // Checked before anything changes, since the payment is taken only after the stage has been
    // completed.
    if (!_s.Wallet.HasEnough(hard, CurrencyAmount(cost))) throw ModelError("Have no enough money");

    InvestigationState& stored = found.Commit();
    // A copy is needed because CompleteStage clears the stored id, and the timer must still be
    // removed by it afterwards.
    const std::string timerId = *stored.timerId;
    RoomData* room = CompleteStage(stored, *action, running.CopId, running.RoomId, _s.Rooms, _s.Cops);
    // Neither the busy period nor the stage's timer has anything left to finish.
    _s.Timers.RemoveTimer(OfficerBusyService::GetBusyTimerId(running.CopId, OfficerBusyType::Investigation));
    _s.Timers.RemoveTimer(timerId);
    _s.Wallet.RemoveCurrency(hard, CurrencyAmount(cost));
    ReportStage(_s.Analytics, found.Config(), *action, "completed", _s.Cops, running.CopId,
                static_cast<std::int32_t>(stored.Steps.size()), FreeSlots(room));
}

// Pays a case once, after it has ended. The completed flag is tested first, so a second request is
// told that the case was already completed.
void GrantInvestigationRewardCommand::Handler::Process(GrantInvestigationRewardCommand& command,
                                                       framework::CommandContext&) {
    const std::string& id = command.InvestigationId;
    CaseUnderCommand found(_feature, id);
    if (found.State().isComplete) throw ModelError("Investigation " + id + " already completed");
    if (!found.State().IsEnded()) throw ModelError("Investigation " + id + " not finished");

    // Set ahead of the payments, so a repeated command is refused even if something below throws.
    found.Commit().isComplete = true;
    const InvestigationConfig& config = found.Config();
    // Each currency is paid and reported by itself. A case worth 500 soft and 0 hard makes one
    // wallet entry and one currency event.
    for (const auto& [currency, amount] : {std::pair{Constants::SoftCurrencyId, config.SoftCurrencyReward},
                                           std::pair{Constants::HardCurrencyId, config.HardCurrencyReward}}) {
        if (amount <= 0) continue;
        _wallet.AddCurrency(std::string(currency), CurrencyAmount(amount));
        AnalyticExtensions::TrackCurrency(_analytics, currency, SpendCurrencyCategory::investigation_reward, "",
                                          "Investigation", amount);
    }
    AnalyticExtensions::TrackInvestigationActionAnalytic(_analytics, ReportOf(config), "completed");
    AnalyticExtensions::TrackGangAnalytic(_analytics, config.GroupingName, id, "case_completed");
}

}  // namespace precinct::model
