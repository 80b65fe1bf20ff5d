/*
 * Answers which cases are open, which actions they offer and how far a running stage has come.
 * Rules and durations come from the configuration, progress from the saved states, and capacity
 * from the station's rooms. A running stage isn't kept as an object: it is decoded from the timer
 * id in the case's state and joined with the timer service's remaining time. Queries that go
 * through GetState may add a missing state to the model, while the const ones read what is there.
 */
#include "model/investigations/InvestigationFeature.h"

#include <algorithm>

#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "model/config/ModelExtension.h"
#include "model/config/StationConfigs.h"
#include "model/station/StationDataExtensions.h"
#include "model/timers/InvestigationHooks.h"

namespace precinct::model {

namespace InvestigationsExtension {

std::int32_t GetInvestigationsCount(const ItemData& item) {
    return StationDataExtensions::RequireLevel(item).InvestigationsCount;
}

// A room whose level gives 1, with items giving 2 and 1, counts 4.
std::int32_t GetInvestigationsCount(const RoomData& room) {
    std::int32_t count = StationDataExtensions::RequireLevel(room).InvestigationsCount;
    for (const auto& item : room.Items) count += GetInvestigationsCount(*item);
    return count;
}

std::int32_t GetInvestigationSlotsCount(const ItemData& item) {
    return StationDataExtensions::RequireLevel(item).InvestigationSlots;
}

// The same sum over InvestigationSlots, a separate number from the case count above.
std::int32_t GetInvestigationSlotsCount(const RoomData& room) {
    std::int32_t count = StationDataExtensions::RequireLevel(room).InvestigationSlots;
    for (const auto& item : room.Items) count += GetInvestigationSlotsCount(*item);
    return count;
}

// Applies the starting results to empty variables. The state isn't in the model yet; GetState adds
// it.
InvestigationState NewState(const InvestigationConfig& config) {
    InvestigationState state;
    state.Id = config.Id;
    InvestigationRuleSyntax::Apply(state.Variables, config.ParsedResults);
    return state;
}

// Asks the active cases alone, so a case beyond the station's capacity raises no notification.
bool HasNotification(IInvestigationFeature& feature) {
    for (const auto& id : feature.GetActiveInvestigations())
        if (feature.HasNotification(id)) return true;
    return false;
}

}  // namespace InvestigationsExtension

bool InvestigationFeature::IsEnabled() const { return _features.IsEnabled(Constants::InvestigationFeatureId); }

std::int32_t InvestigationFeature::GetMaxPossibleInvestigations() const {
    std::int32_t capacity = 0;
    for (const auto& room : _rooms.Rooms()) capacity += InvestigationsExtension::GetInvestigationsCount(*room);
    return capacity;
}

std::int32_t InvestigationFeature::GetMaxPossibleActions() const {
    return DesignValues::MaxPossibleInvestigationActions(_configManager);
}

const InvestigationConfig* InvestigationFeature::GetConfig(std::string_view id) const {
    return _configManager.Get<InvestigationConfig>(id);
}

// A saved state is returned even when its configuration is gone, so a non-null result doesn't
// prove that GetConfig finds the case.
InvestigationState* InvestigationFeature::GetState(std::string_view investigationId) {
    if (InvestigationState* state = _model.Find(investigationId)) return state;
    const InvestigationConfig* config = GetConfig(investigationId);
    if (!config) return nullptr;
    return &_model.Add(InvestigationsExtension::NewState(*config));
}

const InvestigationState* InvestigationFeature::FindState(std::string_view investigationId) const {
    return _model.Find(investigationId);
}

std::vector<const InvestigationActionConfig*> InvestigationFeature::AvailableActions(
    const InvestigationConfig& config, const InvestigationState& state) const {
    // Clamped before the cast, because a negative limit would become a huge unsigned number and
    // lift the limit.
    const auto limit = static_cast<std::size_t>(std::max(0, GetMaxPossibleActions()));
    std::vector<const InvestigationActionConfig*> offered;
    for (const auto* action : config.CachedActions) {
        if (offered.size() >= limit) break;
        if (action->CanBeApplied(state.Variables)) offered.push_back(action);
    }
    return offered;
}

std::vector<const InvestigationActionConfig*> InvestigationFeature::GetAvailableActions(
    std::string_view investigationId) {
    // The configuration is checked first since it is dereferenced below and a saved state can
    // exist without it.
    const InvestigationConfig* config = GetConfig(investigationId);
    const InvestigationState* state = config ? GetState(investigationId) : nullptr;
    if (!state) return {};
    return AvailableActions(*config, *state);
}

std::vector<std::string> InvestigationFeature::GetActiveInvestigations() {
    const auto capacity = static_cast<std::size_t>(std::max(0, GetMaxPossibleInvestigations()));
    std::vector<std::string> active;
    // The loop adds a case before it compares with the capacity, so a capacity of zero would still
    // let one through. Leaving here also creates no states.
    if (capacity == 0) return active;
    for (const auto* config : ModelExtension::GetOrderedInvestigations<InvestigationConfig>(_configManager)) {
        const InvestigationState* state = GetState(config->Id);
        // Finished cases take no place. With capacity 2 and A finished, the ordered cases A, B, C,
        // D give B and C; D isn't visited and gets no state.
        if (state && !state->IsFinished()) active.push_back(config->Id);
        if (active.size() >= capacity) break;
    }
    return active;
}

// Reads the model rather than the configuration, so the order is that of the saved states and no
// state is created.
std::vector<std::string> InvestigationFeature::GetArchivedInvestigations() const {
    std::vector<std::string> archived;
    for (const auto& state : _model.Investigations())
        if (state.IsFinished()) archived.push_back(state.Id);
    return archived;
}

bool InvestigationFeature::HasNotification(std::string_view investigationId, std::optional<std::string>* roomId) {
    const InvestigationState* state = GetState(investigationId);
    // Written before the null check, so the caller's variable doesn't keep an old room when the
    // case is unknown. It can be none although the result is true, for an ended case not yet
    // claimed.
    if (roomId) *roomId = state ? state->needView : std::nullopt;
    if (!state) return false;
    if (state->IsEnded() && !state->isComplete) return true;
    return state->needView && !state->needView->empty();
}

std::optional<ActiveInvestigationStage> InvestigationFeature::HasActiveStage(std::string_view investigationId) const {
    const InvestigationState* state = _model.Find(investigationId);
    if (!state || !state->IsInProgress()) return std::nullopt;
    // Relies on IsInProgress holding just for states that have a timer id.
    const std::string& timerId = *state->timerId;
    // The load reconciles stage timers with the configuration; a text that still does not parse
    // shows as no stage rather than failing every frame.
    if (!IsInvestigationTimerId(timerId)) return std::nullopt;
    InvestigationTimerParts parts;
    try {
        parts = ParseInvestigationTimerId(timerId);
    } catch (const InvestigationTimerIdError&) {
        return std::nullopt;
    }
    ActiveInvestigationStage stage;
    stage.CopId = parts.CopId;
    stage.RoomId = parts.RoomId.value_or("");
    // FindAction gives null for an action the case no longer lists, so callers check Action before
    // using it, as GetStageProgress does.
    if (const auto* config = _configManager.GetAll().FindAs<InvestigationConfig>(investigationId))
        stage.Action = config->FindAction(parts.ActionId);
    // An overdue timer would give a negative time, which is raised to zero.
    if (_timerService.HasTimer(timerId))
        stage.TimeLeft = std::max(platform::TimeSpan::zero(), _timerService.GetTimer(timerId));
    return stage;
}

float InvestigationFeature::GetActionFullTime(const InvestigationActionConfig& action) const {
    const std::string* roomId = action.Room();
    if (!roomId) return action.ActionTimer;
    const RoomData* room = _rooms.GetRoom(*roomId);
    if (!room) return action.ActionTimer;
    // 600 seconds with an accelerator of 0.25 become 450. A stage without a room, or whose room
    // isn't found, keeps the configured time.
    return action.ActionTimer * (1.0f - StationDataExtensions::GetInvestigationAccelerator(*room));
}

float InvestigationFeature::GetStageProgress(std::string_view investigationId) const {
    const auto stage = HasActiveStage(investigationId);
    if (!stage) return 0;
    const float full = stage->Action ? GetActionFullTime(*stage->Action) : 0;
    // Covers a missing action and a zero duration: both show as complete, and the division below
    // is avoided.
    if (full <= 0) return 1;
    const float left = std::chrono::duration<float>(stage->TimeLeft).count();
    // With 600 seconds in full and 150 left this gives 0.75. The full time uses the room's present
    // accelerator, so the time left can exceed it; the clamp then shows 0.
    return std::clamp((full - left) / full, 0.0f, 1.0f);
}

std::optional<RoomInvestigationStage> InvestigationFeature::GetRoomStage(std::string_view roomId) const {
    // Stages outside the station decode to an empty room id and would otherwise match here.
    if (roomId.empty()) return std::nullopt;
    for (const auto& state : _model.Investigations()) {
        if (!state.IsInProgress()) continue;
        if (auto stage = HasActiveStage(state.Id); stage && stage->RoomId == roomId)
            return RoomInvestigationStage{state.Id, false};
    }
    // A second pass, so a stage running in the room wins over a finished one waiting to be viewed
    // there, whatever the order of the states.
    for (const auto& state : _model.Investigations())
        if (state.needView && *state.needView == roomId) return RoomInvestigationStage{state.Id, true};
    return std::nullopt;
}

}  // namespace precinct::model
