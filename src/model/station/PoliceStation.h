// The station: owned rooms and items, linked to their configuration, with change events and the save
// chunk "STATION".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/config/ConfigManager.h"
#include "framework/save/SaveDataProvider.h"
#include "model/station/StationData.h"
#include "platform/log/Log.h"
#include "platform/scene/Signal.h"

namespace precinct::model {

// The first level row of the room or item with that level, in configuration order; null when none.
const RoomLevelConfig* FindRoomLevel(const framework::IConfigManager& configManager, std::string_view roomId,
                                     std::int32_t level);
const RoomItemLevelConfig* FindItemLevel(const framework::IConfigManager& configManager, std::string_view itemId,
                                         std::int32_t level);

class IRoomsProvider {
public:
    virtual ~IRoomsProvider() = default;
    virtual platform::Signal<>& OnRoomChanged() = 0;
    // In purchase order.
    virtual const RoomList& Rooms() const = 0;
    // The room of that id, or null.
    virtual RoomData* GetRoom(std::string_view id) const = 0;
    // A new room at level 1, linked; a MissingConfigError without its row. The room must not be owned
    // (the purchase checks it): an InvariantError "Already exist" otherwise.
    virtual RoomData& CreateRoom(const std::string& id) = 0;
    // One level up, relinked. The room must be owned: an InvariantError "Not exist" otherwise.
    virtual void UpgradeRoom(const std::string& id) = 0;
};

class IItemsProvider {
public:
    virtual ~IItemsProvider() = default;
    virtual platform::Signal<>& OnItemChanged() = 0;
    // Searching the rooms in order; null when not owned.
    virtual ItemData* GetItem(std::string_view id) const = 0;
    // A new item at level 1 in its configured room; a MissingConfigError without its row. The item must
    // not be owned and its room must be (the purchase checks both): an InvariantError "<id> Already
    // exist" or "<id> Not exist" otherwise. Raises items, then rooms.
    virtual ItemData& CreateItem(const std::string& id) = 0;
    // One level up, relinked. The item must be owned: an InvariantError "<id> Not exist" otherwise.
    // Raises items, then rooms.
    virtual void UpgradeItem(const std::string& id) = 0;
};

class IPoliceStation : public IRoomsProvider, public IItemsProvider {};

class PoliceStation final : public IPoliceStation, public framework::ISaveDataProvider {
public:
    PoliceStation(const framework::IConfigManager& configManager, platform::ILog& log)
        : _configManager(configManager), _log(log) {}

    platform::Signal<>& OnRoomChanged() override { return _onRoomChanged; }
    const RoomList& Rooms() const override { return _rooms; }
    RoomData* GetRoom(std::string_view id) const override;
    RoomData& CreateRoom(const std::string& id) override;
    void UpgradeRoom(const std::string& id) override;

    platform::Signal<>& OnItemChanged() override { return _onItemChanged; }
    ItemData* GetItem(std::string_view id) const override;
    ItemData& CreateItem(const std::string& id) override;
    void UpgradeItem(const std::string& id) override;

    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override;
    // Reads and links every room; a room or item whose configuration row is gone (or that is owned
    // twice) is dropped with a warning. Then replaces the rooms and raises rooms, then items, once each.
    void SetData(const std::optional<std::string>& jsonData) override;

private:
    void FillRoom(RoomData& room) const;
    void FillItem(ItemData& item) const;
    void RaiseRooms() { _onRoomChanged.RaiseLogged(_log); }
    void RaiseItems() { _onItemChanged.RaiseLogged(_log); }

    const framework::IConfigManager& _configManager;
    platform::ILog& _log;
    const std::string _key = "STATION";
    RoomList _rooms;
    platform::Signal<> _onRoomChanged;
    platform::Signal<> _onItemChanged;
};

}  // namespace precinct::model
