// The five commands that change investigation cases: take a case, start a stage, finish a stage when
// its timer ends, skip a running stage for hard currency and claim the reward of an ended case. Each
// handler checks everything first and refuses (ModelError) before it changes anything, so a refused
// command leaves the model as it was; a case id without configuration is refused and gets no state.
//
// A started stage occupies its officer (busy kind Investigation) and a slot of its room, runs the
// timer "FBI:<case>:<action>:<officer>:<room>" on the game clock (so it also ends while the game is
// closed) and schedules the local notification 19 for its end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/commands/CommandHandler.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/save/JsonRecord.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/update/TimerService.h"
#include "model/busy/OfficerBusy.h"
#include "model/investigations/InvestigationFeature.h"
#include "model/officers/CopsProvider.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"
#include "platform/log/Log.h"
#include "platform/notify/LocalNotifications.h"

namespace precinct::model {

// The notification id of every finishing stage; a new stage replaces a pending one.
inline constexpr std::int32_t InvestigationStageNotificationId = 19;

struct TakeInvestigationCommand {
    std::string InvestigationId;
    class Handler;
};
PRECINCT_JSON_RECORD(TakeInvestigationCommand, InvestigationId)

struct StartInvestigationActionCommand {
    std::string InvestigationId;
    std::string ActionId;
    std::string CopId;
    class Handler;
};
PRECINCT_JSON_RECORD(StartInvestigationActionCommand, InvestigationId, ActionId, CopId)

// Sent by the finished-timer dispatch with the parts of the stage's timer id.
struct FinishInvestigationActionCommand {
    std::string InvestigationId;
    std::string ActionId;
    std::string CopId;
    std::optional<std::string> RoomId;  // none or empty: a stage outside the station
    class Handler;
};
void to_json(nlohmann::ordered_json& json, const FinishInvestigationActionCommand& command);

// Cost is what the window showed; the handler charges the running action's configured SkipHardCost.
struct SkipInvestigationStageCommand {
    std::string InvestigationId;
    std::int32_t Cost = 0;
    class Handler;
};
PRECINCT_JSON_RECORD(SkipInvestigationStageCommand, InvestigationId, Cost)

struct GrantInvestigationRewardCommand {
    std::string InvestigationId;
    class Handler;
};
PRECINCT_JSON_RECORD(GrantInvestigationRewardCommand, InvestigationId)

// Marks the case taken and reports "case" started and "gang" case_started; taking a taken case
// succeeds again.
class TakeInvestigationCommand::Handler final : public framework::CommandHandler<TakeInvestigationCommand> {
public:
    Handler(IInvestigationFeature& feature, framework::IAnalyticsService& analytics)
        : _feature(feature), _analytics(analytics) {}
    void Process(TakeInvestigationCommand& command, framework::CommandContext& context) override;

private:
    IInvestigationFeature& _feature;
    framework::IAnalyticsService& _analytics;
};

class StartInvestigationActionCommand::Handler final
    : public framework::CommandHandler<StartInvestigationActionCommand> {
public:
    struct Services {
        IInvestigationFeature& Feature;
        IRoomsProvider& Rooms;
        const ICopsProvider& Cops;
        IOfficerBusyService& Busy;
        framework::ITimerService& Timers;
        // Null: the notification shows the action's keys (a container without localisation).
        std::shared_ptr<const framework::ILocalizationManager> Localization;
        platform::ILocalNotifications& Notifications;
        framework::IAnalyticsService& Analytics;
    };
    explicit Handler(Services services) : _s(services) {}
    // Refusals, checked in this order: the case is unknown, a stage runs, the case has ended, the action
    // is not offered now, the officer is unknown, the officer is busy (also with a period past its end
    // that has not finished yet), the room is not built, the room has no free slot.
    void Process(StartInvestigationActionCommand& command, framework::CommandContext& context) override;

private:
    Services _s;
};

// Ends the running stage: applies the action's results, appends the step, frees the room slot, marks
// the case to be viewed and pays the officer's experience. When the action's conditions no longer
// hold, the stage is dropped without result instead (logged), so the case can start a stage again.
class FinishInvestigationActionCommand::Handler final
    : public framework::CommandHandler<FinishInvestigationActionCommand> {
public:
    Handler(IInvestigationFeature& feature, IRoomsProvider& rooms, ICopsProvider& cops,
            framework::IAnalyticsService& analytics, platform::ILog& log)
        : _feature(feature), _rooms(rooms), _cops(cops), _analytics(analytics), _log(log) {}
    // Refused when the case is unknown or is not running that action's stage.
    void Process(FinishInvestigationActionCommand& command, framework::CommandContext& context) override;

private:
    IInvestigationFeature& _feature;
    IRoomsProvider& _rooms;
    ICopsProvider& _cops;
    framework::IAnalyticsService& _analytics;
    platform::ILog& _log;
};

// Finishes the running stage at once for its action's SkipHardCost of "HardCurrency", ending the
// officer's busy period and dropping the stage's timer.
class SkipInvestigationStageCommand::Handler final : public framework::CommandHandler<SkipInvestigationStageCommand> {
public:
    struct Services {
        IInvestigationFeature& Feature;
        IRoomsProvider& Rooms;
        ICopsProvider& Cops;
        IOfficerBusyService& Busy;
        framework::ITimerService& Timers;
        IWallet& Wallet;
        framework::IAnalyticsService& Analytics;
    };
    explicit Handler(Services services) : _s(services) {}
    // Refusals: the case is unknown, no stage runs, its action is gone, the action cannot be skipped,
    // its conditions no longer hold, the wallet holds less than the skip cost.
    void Process(SkipInvestigationStageCommand& command, framework::CommandContext& context) override;

private:
    Services _s;
};

// Claims an ended case ("success" or "failed"): pays both rewards and reports it.
class GrantInvestigationRewardCommand::Handler final
    : public framework::CommandHandler<GrantInvestigationRewardCommand> {
public:
    Handler(IInvestigationFeature& feature, IWallet& wallet, framework::IAnalyticsService& analytics)
        : _feature(feature), _wallet(wallet), _analytics(analytics) {}
    void Process(GrantInvestigationRewardCommand& command, framework::CommandContext& context) override;

private:
    IInvestigationFeature& _feature;
    IWallet& _wallet;
    framework::IAnalyticsService& _analytics;
};

}  // namespace precinct::model
