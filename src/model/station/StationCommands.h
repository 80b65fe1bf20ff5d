// The commands that buy and upgrade rooms and items. Each handler checks everything first and refuses
// with its message before it changes anything; a purchase pays its price and reports it.
#pragma once

#include <string>

#include "framework/commands/CommandHandler.h"
#include "framework/config/ConfigManager.h"
#include "framework/save/JsonRecord.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/update/TimerService.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"

namespace precinct::model {

// Carries station changes as small records that each hold one id, and pairs each record with a
// handler whose Process receives it together with the command context. The four paying handlers
// reach the station, wallet and analytics through StationHandlerBase. A room upgrade takes two
// commands: UpgradeRoomCommand pays and starts a timer, and once that timer ends
// TimersHandlerSystem sends CompleteUpgradeRoomCommand. The handlers keep references and own none
// of these services, so the services must outlive them.
struct BuyRoomCommand {
    std::string RoomId;
};
PRECINCT_JSON_RECORD(BuyRoomCommand, RoomId)

struct BuyRoomItemCommand {
    std::string ItemId;
};
PRECINCT_JSON_RECORD(BuyRoomItemCommand, ItemId)

// Pays the current level's cost and starts the timer named by the room; the level rises when it ends.
struct UpgradeRoomCommand {
    std::string RoomId;
    // The constructor below suppresses the implicit default one, so the form without a room has to
    // be declared.
    UpgradeRoomCommand() = default;
    // Explicit, so that a plain string never turns into an upgrade command unnoticed.
    explicit UpgradeRoomCommand(std::string room) : RoomId(std::move(room)) {}
};
PRECINCT_JSON_RECORD(UpgradeRoomCommand, RoomId)

// Pays the current level's cost and raises the item's level at once.
struct UpgradeRoomItemCommand {
    std::string ItemId;
};
PRECINCT_JSON_RECORD(UpgradeRoomItemCommand, ItemId)

// Sent when a room's upgrade timer ends.
struct CompleteUpgradeRoomCommand {
    // TimersHandlerSystem puts the finished timer's whole id here after finding a RoomConfig with
    // that id, so an upgrade timer must be named by the bare room id.
    std::string RoomId;
};
PRECINCT_JSON_RECORD(CompleteUpgradeRoomCommand, RoomId)

// What the purchase handlers share.
class StationHandlerBase {
protected:
    // Protected, so the base exists only as part of a handler. The handlers inherit it privately,
    // which keeps outside code from converting them to it.
    StationHandlerBase(IPoliceStation& station, IWallet& wallet, framework::IAnalyticsService& analytics)
        : _station(station), _wallet(wallet), _analytics(analytics) {}

    IPoliceStation& _station;
    IWallet& _wallet;
    framework::IAnalyticsService& _analytics;
};

class BuyRoomCommandHandler final : public framework::CommandHandler<BuyRoomCommand>, StationHandlerBase {
public:
    BuyRoomCommandHandler(IPoliceStation& station, IWallet& wallet, const framework::IConfigManager& configManager,
                          framework::IAnalyticsService& analytics)
        : StationHandlerBase(station, wallet, analytics), _configManager(configManager) {}
    void Process(BuyRoomCommand& command, framework::CommandContext& context) override;

private:
    const framework::IConfigManager& _configManager;
};

class BuyRoomItemCommandHandler final : public framework::CommandHandler<BuyRoomItemCommand>, StationHandlerBase {
public:
    BuyRoomItemCommandHandler(IPoliceStation& station, IWallet& wallet, const framework::IConfigManager& configManager,
                              framework::IAnalyticsService& analytics)
        : StationHandlerBase(station, wallet, analytics), _configManager(configManager) {}
    void Process(BuyRoomItemCommand& command, framework::CommandContext& context) override;

private:
    const framework::IConfigManager& _configManager;
};

// Covers only the first half of an upgrade. It needs the timer service but no configuration
// manager, since RoomData already links to its current and next level rows.
class UpgradeRoomCommandHandler final : public framework::CommandHandler<UpgradeRoomCommand>, StationHandlerBase {
public:
    UpgradeRoomCommandHandler(IPoliceStation& station, IWallet& wallet, framework::ITimerService& timerService,
                              framework::IAnalyticsService& analytics)
        : StationHandlerBase(station, wallet, analytics), _timerService(timerService) {}
    void Process(UpgradeRoomCommand& command, framework::CommandContext& context) override;

private:
    framework::ITimerService& _timerService;
};

// Takes no timer service, because no second command follows: the item's level rises within
// Process.
class UpgradeRoomItemCommandHandler final : public framework::CommandHandler<UpgradeRoomItemCommand>,
                                            StationHandlerBase {
public:
    UpgradeRoomItemCommandHandler(IPoliceStation& station, IWallet& wallet, framework::IAnalyticsService& analytics)
        : StationHandlerBase(station, wallet, analytics) {}
    void Process(UpgradeRoomItemCommand& command, framework::CommandContext& context) override;
};

// Takes no wallet, since the cost was paid when the upgrade started. It therefore holds its own
// two references instead of deriving from StationHandlerBase.
class CompleteUpgradeRoomCommandHandler final : public framework::CommandHandler<CompleteUpgradeRoomCommand> {
public:
    CompleteUpgradeRoomCommandHandler(IPoliceStation& station, framework::IAnalyticsService& analytics)
        : _station(station), _analytics(analytics) {}
    void Process(CompleteUpgradeRoomCommand& command, framework::CommandContext& context) override;

private:
    IPoliceStation& _station;
    framework::IAnalyticsService& _analytics;
};

}  // namespace precinct::model
