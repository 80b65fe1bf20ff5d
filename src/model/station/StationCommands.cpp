/*
 * Carries out purchases and upgrades in a fixed order: look up and check everything, take the
 * money, then change the station or start a timer. A refusal is an exception thrown before Pay, so
 * it costs nothing. Buying a room or item and upgrading an item finish in one command. A room
 * upgrade takes two: the first pays and sets a timer, the second raises the level without charging
 * again.
 */
#include "model/station/StationCommands.h"

#include "model/ModelErrors.h"
#include "model/analytics/AnalyticExtensions.h"
#include "model/config/ModelExtension.h"
#include "model/station/StationAnalytics.h"
#include "model/station/StationDataExtensions.h"

namespace precinct::model {

namespace Station = StationDataExtensions;
using ModelExtension::HasEnough;
using ModelExtension::RequirePrice;

namespace {

// The wallet affords the price, or the refusal every purchase shares.
void RequireMoney(const IWallet& wallet, const CurrencyCostConfig& price) {
    if (!HasEnough(wallet, price)) throw ModelError("Have not money.");
}

// Makes no check of its own; RequireMoney must have passed for the same price.
void Pay(IWallet& wallet, const CurrencyCostConfig& price) {
    wallet.RemoveCurrency(price.CurrencyId, CurrencyAmount(price.Amount));
}

// The amount as spent: negated without overflow for the smallest 64-bit value.
std::int64_t Spent(std::int64_t amount) { return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(amount)); }

const RoomConfig& RequireRoomConfig(const framework::IConfigManager& configManager, const std::string& id) {
    const auto* config = configManager.GetAll().FindAs<RoomConfig>(id);
    if (!config) throw MissingConfigError("There is no RoomConfig with id " + id);
    return *config;
}

}  // namespace

void BuyRoomCommandHandler::Process(BuyRoomCommand& command, framework::CommandContext&) {
    const std::string& id = command.RoomId;
    // Refused here as a ModelError, before CreateRoom would treat the same case as a broken
    // invariant after payment.
    if (_station.GetRoom(id)) throw ModelError("already have room " + id);
    const RoomConfig& config = RequireRoomConfig(_configManager, id);
    const CurrencyCostConfig& price = RequirePrice(config.Price, "The room " + id);
    // CreateRoom does not insist on this row and would leave the level unlinked, so it is checked
    // while nothing has been paid.
    if (!FindRoomLevel(_configManager, id, 1))
        throw MissingConfigError("The room " + id + " has no level row for level 1");
    RequireMoney(_wallet, price);
    Pay(_wallet, price);
    // Spending is reported as a negative amount: a price of 500 is sent as -500.
    AnalyticExtensions::TrackCurrency(_analytics, price.CurrencyId, SpendCurrencyCategory::buy, config.AnalyticsId,
                                      "room", Spent(price.Amount));
    _station.CreateRoom(id);
    AnalyticExtensions::TrackRoomCreated(_analytics, config);
}

void BuyRoomItemCommandHandler::Process(BuyRoomItemCommand& command, framework::CommandContext&) {
    const std::string& id = command.ItemId;
    if (_station.GetItem(id)) throw ModelError("already have room item " + id);
    const auto* config = _configManager.GetAll().FindAs<RoomItemConfig>(id);
    if (!config) throw MissingConfigError("There is no RoomItemConfig with id " + id);
    // The item goes into its room, which must be owned before anything is paid.
    const RoomData* room = _station.GetRoom(config->RoomId);
    if (!room) throw ModelError(id + " Not exist");
    // Fetched before payment because the event at the end needs it.
    const RoomConfig& roomConfig = Station::RequireConfig(*room);
    const CurrencyCostConfig& price = RequirePrice(config->Price, "The room item " + id);
    if (!FindItemLevel(_configManager, id, 1))
        throw MissingConfigError("The item " + id + " has no level row for level 1");
    RequireMoney(_wallet, price);
    Pay(_wallet, price);
    AnalyticExtensions::TrackCurrency(_analytics, price.CurrencyId, SpendCurrencyCategory::buy, config->AnalyticsId,
                                      "room", Spent(price.Amount));
    // The event takes the item that CreateItem returns, already linked at level 1.
    const ItemData& item = _station.CreateItem(id);
    AnalyticExtensions::TrackRoomItemAdded(_analytics, roomConfig, item);
}

// Pays for the upgrade and starts its timer; the room stays at its present level until
// CompleteUpgradeRoomCommandHandler runs.
void UpgradeRoomCommandHandler::Process(UpgradeRoomCommand& command, framework::CommandContext&) {
    const std::string& id = command.RoomId;
    const RoomData* room = _station.GetRoom(id);
    if (!room) throw ModelError("Couldn't find room " + id);
    const RoomConfig& config = Station::RequireConfig(*room);
    const RoomLevelConfig& level = Station::RequireLevel(*room);
    if (!room->NextLevelConfig) throw ModelError("The room " + id + " is at its top level");
    // The timer is kept under the room's id, so one that exists means an upgrade is under way, and
    // a second payment is refused.
    if (_timerService.HasTimer(id)) throw ModelError("The room " + id + " is already upgrading");
    // The price of an upgrade is on the current level's row: going from 2 to 3 costs what row 2
    // says.
    const CurrencyCostConfig& price = RequirePrice(level.Cost, "The level " + level.Id);
    // Converted before payment, so an exception here would leave the wallet untouched.
    const platform::TimeSpan duration = SecondsToTimeSpan(level.UpgradeTimeSec, "The upgrade of " + level.Id);
    RequireMoney(_wallet, price);
    Pay(_wallet, price);
    AnalyticExtensions::TrackCurrency(_analytics, price.CurrencyId, SpendCurrencyCategory::upgrade, config.AnalyticsId,
                                      "room", Spent(price.Amount));
    // The level has not changed yet, which the event relies on when it adds 1.
    AnalyticExtensions::TrackRoomUpgradeStart(_analytics, *room);
    _timerService.SetTimer(id, duration);
}

void UpgradeRoomItemCommandHandler::Process(UpgradeRoomItemCommand& command, framework::CommandContext&) {
    const std::string& id = command.ItemId;
    const ItemData* item = _station.GetItem(id);
    if (!item) throw ModelError("Couldn't find item " + id);
    const RoomItemConfig& config = Station::RequireConfig(*item);
    const RoomConfig& roomConfig = Station::RequireConfig(*item->Room);
    const RoomItemLevelConfig& level = Station::RequireLevel(*item);
    if (!item->NextLevelConfig) throw ModelError("The room item " + id + " is at its top level");
    const CurrencyCostConfig& price = RequirePrice(level.Cost, "The level " + level.Id);
    RequireMoney(_wallet, price);
    // Must come before UpgradeItem, which changes the level and rows this event reads. The price
    // stays usable afterwards because it refers to a configuration row, not to the item.
    AnalyticExtensions::TrackRoomItemUpgraded(_analytics, roomConfig, *item);
    Pay(_wallet, price);
    AnalyticExtensions::TrackCurrency(_analytics, price.CurrencyId, SpendCurrencyCategory::upgrade, config.AnalyticsId,
                                      "room", Spent(price.Amount));
    _station.UpgradeItem(id);
}

void CompleteUpgradeRoomCommandHandler::Process(CompleteUpgradeRoomCommand& command, framework::CommandContext&) {
    const std::string& id = command.RoomId;
    const RoomData* room = _station.GetRoom(id);
    if (!room) throw ModelError("Couldn't find room " + id);
    // Called only for its check, as the event below needs the configuration once the level has
    // been raised.
    Station::RequireConfig(*room);
    // Keeps the room from rising past its last level row, which UpgradeRoom itself does not
    // prevent.
    Station::RequireNextLevel(*room);
    _station.UpgradeRoom(id);
    // The pointer is still good, since UpgradeRoom changes the room in place, and it now shows the
    // new level.
    AnalyticExtensions::TrackRoomUpgradeComplete(_analytics, *room);
}

}  // namespace precinct::model
