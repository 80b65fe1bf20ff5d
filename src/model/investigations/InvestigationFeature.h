// The investigation service the screens and commands read: the feature flag, capacities, which cases
// are active or archived, which actions are offered, notifications, the running stage and stage
// durations. A case id without configuration (from a route, tutorial data or an old save) has no state
// here and never gets one: the queries answer null, empty or false for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/update/TimerService.h"
#include "model/config/Resolvers.h"
#include "model/investigations/InvestigationConfigs.h"
#include "model/investigations/InvestigationsModel.h"
#include "model/station/PoliceStation.h"
#include "platform/time/Clock.h"

namespace precinct::model {

// The running stage of a case.
struct ActiveInvestigationStage {
    const InvestigationActionConfig* Action = nullptr;  // null when the action is no longer configured
    platform::TimeSpan TimeLeft{};                      // zero once passed, or when its timer is gone
    std::string CopId;
    std::string RoomId;  // empty for a stage outside the station
};

// What a room shows of the investigations: the stage that runs in it, or else the newest finished
// stage in it that the player has not looked at yet.
struct RoomInvestigationStage {
    std::string InvestigationId;
    bool Finished = false;  // false: the stage runs; true: it ended and waits to be viewed
};

class IInvestigationFeature {
public:
    virtual ~IInvestigationFeature() = default;

    // The feature flag "InvestigationFeature" (missing: off).
    virtual bool IsEnabled() const = 0;
    static constexpr std::int32_t GetMaxPossibleDifficulty() { return 5; }
    // The active-case capacity: the sum over the built rooms of GetInvestigationsCount.
    virtual std::int32_t GetMaxPossibleInvestigations() const = 0;
    // The design value "MaxPossibleInvestigationActions", default 2.
    virtual std::int32_t GetMaxPossibleActions() const = 0;
    // Null (after the store's warning) for an unknown id.
    virtual const InvestigationConfig* GetConfig(std::string_view id) const = 0;
    // The case's state, created with its starting results on first request; null for an unknown case.
    virtual InvestigationState* GetState(std::string_view investigationId) = 0;
    // The state if it exists; never creates one.
    virtual const InvestigationState* FindState(std::string_view investigationId) const = 0;
    // The actions whose conditions hold, in the case's order, at most GetMaxPossibleActions of them.
    virtual std::vector<const InvestigationActionConfig*> GetAvailableActions(std::string_view investigationId) = 0;
    // The offered actions on a given state, which need not be stored yet (a command checks on the
    // state a case would start with before it stores it).
    virtual std::vector<const InvestigationActionConfig*> AvailableActions(const InvestigationConfig& config,
                                                                           const InvestigationState& state) const = 0;
    // The first capacity cases in Order that are not finished (claimed).
    virtual std::vector<std::string> GetActiveInvestigations() = 0;
    // The claimed cases, in the order their states were created.
    virtual std::vector<std::string> GetArchivedInvestigations() const = 0;
    // The case wants the player's attention: it ended and waits to be claimed, or a stage finished
    // that the player has not viewed. roomId receives needView.
    virtual bool HasNotification(std::string_view investigationId, std::optional<std::string>* roomId = nullptr) = 0;
    // The running stage, or none.
    virtual std::optional<ActiveInvestigationStage> HasActiveStage(std::string_view investigationId) const = 0;
    // The stage's duration in seconds after the speed-up of the room of its first department (none,
    // or a room not built: ActionTimer).
    virtual float GetActionFullTime(const InvestigationActionConfig& action) const = 0;
    // The running stage's elapsed share, 0 to 1; 1 for a stage of no duration; 0 when none runs.
    virtual float GetStageProgress(std::string_view investigationId) const = 0;
    // The badge of a room: the first running stage there, else the first case whose finished stage
    // there waits to be viewed (needView is the room id); none otherwise. Cases in creation order.
    virtual std::optional<RoomInvestigationStage> GetRoomStage(std::string_view roomId) const = 0;
};

namespace InvestigationsExtension {

// The current level's InvestigationsCount plus that of each item's current level.
std::int32_t GetInvestigationsCount(const RoomData& room);
std::int32_t GetInvestigationsCount(const ItemData& item);
// Likewise for InvestigationSlots: the stages that can run in the room at once.
std::int32_t GetInvestigationSlotsCount(const RoomData& room);
std::int32_t GetInvestigationSlotsCount(const ItemData& item);
// A fresh state of the case: its starting results applied.
InvestigationState NewState(const InvestigationConfig& config);
// Some active case has a notification.
bool HasNotification(IInvestigationFeature& feature);

}  // namespace InvestigationsExtension

class InvestigationFeature final : public IInvestigationFeature {
public:
    InvestigationFeature(const framework::IConfigManager& configManager, const IFeatureConfigResolver& features,
                         InvestigationsModel& model, const IRoomsProvider& rooms,
                         const framework::ITimerService& timerService)
        : _configManager(configManager),
          _features(features),
          _model(model),
          _rooms(rooms),
          _timerService(timerService) {}

    bool IsEnabled() const override;
    std::int32_t GetMaxPossibleInvestigations() const override;
    std::int32_t GetMaxPossibleActions() const override;
    const InvestigationConfig* GetConfig(std::string_view id) const override;
    InvestigationState* GetState(std::string_view investigationId) override;
    const InvestigationState* FindState(std::string_view investigationId) const override;
    std::vector<const InvestigationActionConfig*> GetAvailableActions(std::string_view investigationId) override;
    std::vector<const InvestigationActionConfig*> AvailableActions(const InvestigationConfig& config,
                                                                   const InvestigationState& state) const override;
    std::vector<std::string> GetActiveInvestigations() override;
    std::vector<std::string> GetArchivedInvestigations() const override;
    bool HasNotification(std::string_view investigationId, std::optional<std::string>* roomId = nullptr) override;
    std::optional<ActiveInvestigationStage> HasActiveStage(std::string_view investigationId) const override;
    float GetActionFullTime(const InvestigationActionConfig& action) const override;
    float GetStageProgress(std::string_view investigationId) const override;
    std::optional<RoomInvestigationStage> GetRoomStage(std::string_view roomId) const override;

private:
    const framework::IConfigManager& _configManager;
    const IFeatureConfigResolver& _features;
    InvestigationsModel& _model;
    const IRoomsProvider& _rooms;
    const framework::ITimerService& _timerService;
};

}  // namespace precinct::model
