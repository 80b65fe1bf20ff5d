/*
 * Keeps the notification list and the end-of-day result as plain data for the screen. The list has
 * two sources: Refresh rebuilds active entries from the latest simulated state, while
 * OnMissionFinished adds finished ones that stay until clicked. The result is filled by SetContent
 * and left through one of three methods, which hide it before starting their flow.
 */
#include "patrol/ui/DayScreens.h"

#include "ecs/EcsErrors.h"

namespace precinct::patrol {

using namespace ecs;

// Keeps active entries ahead of finished ones. With active times 10 and 30, a new 20 goes before
// the 30; a new 40 finds no later time and goes before the first finished entry, or at the end if
// there is none. A new 30 lands after the existing 30, because the comparison is strict.
void NotificationListModel::Insert(NotificationEntry entry) {
    auto at = _entries.end();
    if (!entry.IsDone) {
        at = std::find_if(_entries.begin(), _entries.end(), [&entry](const NotificationEntry& e) {
            return !e.IsDone && e.TimeToResponse > entry.TimeToResponse;
        });
        if (at == _entries.end())
            at = std::find_if(_entries.begin(), _entries.end(), [](const NotificationEntry& e) { return e.IsDone; });
    }
    _entries.insert(at, std::move(entry));
}

void NotificationListModel::Refresh() {
    const GameState& snapshot = _data.LastSimulated();
    std::vector<int>& active = _active;
    active.clear();
    for (const auto [id, incident] : snapshot.GetAll(IncidentComponent::Default)) {
        if (!snapshot.Has(id, ActiveIncidentComponent::Default)) continue;
        const auto* timer = snapshot.TryGet(id, TimerComponent::Default);
        const model::CallConfig& call = _data.Parameters().GetCallConfig(incident.Index);
        NotificationEntry fresh{.IncidentIndex = incident.Index,
                                .TimeToResponse = timer ? timer->TimeLeft : 0,
                                .TimeToResponseFromStart = timer ? timer->StartValue : 0,
                                .LidName = call.LidName,
                                .LidDesc = call.LidDesc};
        // A listed active entry is overwritten where it stands; Insert's search runs for new
        // incidents only. A finished entry of the same incident is left untouched.
        auto existing = std::find_if(_entries.begin(), _entries.end(), [&](const NotificationEntry& e) {
            return !e.IsDone && e.IncidentIndex == incident.Index;
        });
        if (existing != _entries.end())
            *existing = std::move(fresh);
        else
            Insert(std::move(fresh));
        active.push_back(incident.Index);
    }
    // Active entries whose incident was not seen in this pass go. Finished ones are exempt, since
    // their calls are no longer expected in the snapshot.
    std::erase_if(_entries, [&active](const NotificationEntry& e) {
        return !e.IsDone && std::find(active.begin(), active.end(), e.IncidentIndex) == active.end();
    });
}

void NotificationListModel::OnMissionFinished(const std::string& callConfigId) {
    // The entry stores this pointer without owning it, so the day's result must keep the record
    // alive as long as the entry.
    model::CallResult* record = nullptr;
    for (const auto& r : _data.Result().FinishedMissions)
        if (r->Config().Id == callConfigId) {
            record = r.get();
            break;
        }
    if (!record) throw InvalidOperationError("There is no result of call " + callConfigId + " to notify");
    Insert({.IncidentIndex = _data.Parameters().GetCallIndex(callConfigId),
            .IsDone = true,
            .CallInfo = record,
            .LidName = record->Config().LidName,
            .LidDesc = record->Config().LidDesc});
}

std::optional<std::size_t> NotificationListModel::FindMark(int incidentIndex) const {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].IncidentIndex == incidentIndex) return i;
    return std::nullopt;
}

framework::ActionResultPtr NotificationListModel::Click(std::size_t position) {
    if (position >= _entries.size())
        throw ArgumentOutOfRangeError("position", "is " + std::to_string(position) + ", the list holds " +
                                                      std::to_string(_entries.size()) + " entries");
    // Copied, because its fields are needed around a controller call and an erase. Erasing comes
    // last, so an error thrown by ShowCall leaves the entry listed.
    const NotificationEntry entry = _entries[position];
    auto result = _controller().ShowCall(entry.IncidentIndex);
    if (entry.IsDone) _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
    return result;
}

void MatchResultModel::SetContent(const model::MatchResult& result, int dayNumber,
                                  const framework::CommandOutcome& reward, std::int64_t earned) {
    Clouds(true);
    TotalIncidents = result.TotalCallsCount();
    CompletedIncidents = result.CompletedCallsCount();
    EarnedReward = earned;
    // A reward whose save failed is still granted: the model holds it and the next save writes it.
    RewardGranted = reward.Status != framework::CommandStatus::Refused;
    // A refused reward of 500 shows 500 earned and 0 granted.
    Reward = RewardGranted ? EarnedReward : 0;
    RewardError = reward.Message;
    CurrentDay = dayNumber;
    Changed.Raise();
}

void MatchResultModel::Clouds(bool visible) {
    // The lookup runs at each call; a missing lookup or a null result skips the effect.
    if (framework::EffectsActivator* effects = _effects ? _effects() : nullptr) effects->SetVisibilityClouds(visible);
}

void MatchResultModel::DisableOnFinish() { Clouds(false); }

void MatchResultModel::Leave() {
    DisableOnFinish();
    IsVisible = false;
    Changed.Raise();
}

platform::Task<> MatchResultModel::NextDay() {
    Leave();
    return _application().LoadPatrol(std::nullopt, true);
}

platform::Task<> MatchResultModel::MainMenu() {
    Leave();
    return _application().LoadPatrol(std::nullopt, false);
}

platform::Task<> MatchResultModel::ReturnToStation() {
    Leave();
    return _application().ContinueLoadingFlow();
}

}  // namespace precinct::patrol
