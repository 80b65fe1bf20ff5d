// The patrol screen's other headless models: the notification list of active and finished calls, the
// end-of-day result with its three ways on, and the HUD's visibility.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands/CommandsProcessor.h"
#include "framework/effects/EffectsActivator.h"
#include "model/flow/IApplicationController.h"
#include "patrol/IGameplayController.h"
#include "patrol/SimulationData.h"
#include "platform/scene/Signal.h"
#include "platform/tasks/Task.h"

namespace precinct::patrol {

struct NotificationEntry {
    int IncidentIndex = 0;
    bool IsDone = false;
    model::CallResult* CallInfo = nullptr;  // finished entries only
    float TimeToResponse = 0;
    float TimeToResponseFromStart = 0;
    std::string LidName;
    std::string LidDesc;
};

// Active calls by ascending time left (refreshed from the newest snapshot), then the finished calls in
// the order they finished.
class NotificationListModel {
public:
    NotificationListModel(SimulationData& data, GameplayControllerRef controller)
        : _data(data), _controller(std::move(controller)) {}

    // Refills the active entries from the newest snapshot; finished entries stay as they are.
    void Refresh();
    // Appends the finished entry of that call; a call without a record is an invalid-operation error.
    void OnMissionFinished(const std::string& callConfigId);
    const std::vector<NotificationEntry>& Entries() const { return _entries; }
    // The position of the first entry of that call.
    std::optional<std::size_t> FindMark(int incidentIndex) const;
    // Clicks the entry at that position: opens the call window; a finished entry leaves the list. A
    // position outside the list is an argument-out-of-range error.
    framework::ActionResultPtr Click(std::size_t position);

private:
    void Insert(NotificationEntry entry);

    SimulationData& _data;
    GameplayControllerRef _controller;
    std::vector<NotificationEntry> _entries;
    std::vector<int> _active;  // scratch of Refresh, kept so that a running day allocates nothing
};

// The end of the day: totals, what the reward command granted (or why it did not), the day's number,
// and the way to the next day, the pre-patrol menu or the station. The city's clouds fade in when it is
// filled and out when a button leads on.
class MatchResultModel {
public:
    using ApplicationControllerRef = std::function<model::IApplicationController&()>;
    // The city scene's screen effects; may find none.
    using EffectsLookup = std::function<framework::EffectsActivator*()>;

    explicit MatchResultModel(ApplicationControllerRef application, EffectsLookup effects = {})
        : _application(std::move(application)), _effects(std::move(effects)) {}

    // earned is what the reward command pays for the day (model::DayReward), worked out by the same
    // function the command uses.
    void SetContent(const model::MatchResult& result, int dayNumber, const framework::CommandOutcome& reward,
                    std::int64_t earned);
    // Heard after every SetContent and every change of IsVisible through the buttons.
    platform::Signal<> Changed;

    bool IsVisible = false;
    int TotalIncidents = 0;
    int CompletedIncidents = 0;
    std::int64_t EarnedReward = 0;  // what the day's calls pay, as the reward command works it out
    std::int64_t Reward = 0;        // what was granted: EarnedReward, or 0 when the command was refused
    bool RewardGranted = false;
    std::string RewardError;  // why the command was refused, or why its save failed
    int CurrentDay = 0;

    // Each first takes the clouds away (DisableOnFinish), then starts its flow.
    platform::Task<> NextDay();
    platform::Task<> MainMenu();
    platform::Task<> ReturnToStation();
    void DisableOnFinish();

private:
    void Leave();
    void Clouds(bool visible);

    ApplicationControllerRef _application;
    EffectsLookup _effects;
};

struct HudModel {
    bool IsVisible = false;
    // Follows the day's switch, as the screen does every frame.
    void Refresh(const SimulationData& data) { IsVisible = data.IsHudVisible; }
};

}  // namespace precinct::patrol
