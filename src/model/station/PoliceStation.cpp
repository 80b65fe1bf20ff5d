/*
 * Holds the owned rooms and their items, and keeps each one's pointers to configuration rows in
 * step with its level. Creating, upgrading and loading all end in FillRoom or FillItem, which look
 * the rows up again, and only then raise the change signals, so listeners see linked data. Saving
 * writes ids and numbers without the pointers, which is why loading has to link everything anew.
 */
#include "model/station/PoliceStation.h"

#include <set>

#include "model/ModelErrors.h"
#include "model/config/StationConfigs.h"
#include "model/save/ChunkJson.h"
#include "platform/log/Check.h"

namespace precinct::model {

using chunk_json::Json;
using chunk_json::OrderedJson;

const RoomLevelConfig* FindRoomLevel(const framework::IConfigManager& configManager, std::string_view roomId,
                                     std::int32_t level) {
    for (const RoomLevelConfig* row : configManager.Get<RoomLevelConfig>())
        if (row->RoomId == roomId && row->Level == level) return row;
    // Null is an ordinary answer: FillRoom asks for the level after the current one, and finding
    // no row is how the top level is recognised.
    return nullptr;
}

const RoomItemLevelConfig* FindItemLevel(const framework::IConfigManager& configManager, std::string_view itemId,
                                         std::int32_t level) {
    for (const RoomItemLevelConfig* row : configManager.Get<RoomItemLevelConfig>())
        if (row->RoomItemId == itemId && row->Level == level) return row;
    return nullptr;
}

// Must run again after a change of level. With rows for levels 1 to 3, a room at level 2 gets rows
// 2 and 3; at level 3 its next row is null. It throws nothing itself for a missing row but leaves
// that pointer null.
void PoliceStation::FillRoom(RoomData& room) const {
    room.RoomConfig = _configManager.GetAll().FindAs<RoomConfig>(room.Id);
    room.LevelConfig = FindRoomLevel(_configManager, room.Id, room.Level);
    room.NextLevelConfig = FindRoomLevel(_configManager, room.Id, room.Level + 1);
    for (const auto& item : room.Items) {
        // A plain back pointer, which stays valid when the room list grows or moves because the
        // list holds rooms by unique_ptr.
        item->Room = &room;
        FillItem(*item);
    }
}

void PoliceStation::FillItem(ItemData& item) const {
    item.ItemConfig = _configManager.GetAll().FindAs<RoomItemConfig>(item.Id);
    item.LevelConfig = FindItemLevel(_configManager, item.Id, item.Level);
    item.NextLevelConfig = FindItemLevel(_configManager, item.Id, item.Level + 1);
}

// The station keeps ownership; the pointer lasts until SetData replaces the rooms.
RoomData* PoliceStation::GetRoom(std::string_view id) const {
    for (const auto& room : _rooms)
        if (room->Id == id) return room.get();
    return nullptr;
}

RoomData& PoliceStation::CreateRoom(const std::string& id) {
    PRECINCT_CHECK(!GetRoom(id), "Already exist");
    // Checked before anything is built, so a failure leaves the list as it was. A missing level
    // row is not checked here; the purchase handler does that.
    if (!_configManager.GetAll().FindAs<RoomConfig>(id))
        throw MissingConfigError("There is no RoomConfig with id " + id);
    auto room = std::make_unique<RoomData>();
    room->Id = id;
    room->Level = 1;
    FillRoom(*room);
    // Taken before the move, which leaves the local pointer empty; the room itself stays at the
    // same address.
    RoomData& created = *room;
    _rooms.push_back(std::move(room));
    RaiseRooms();
    return created;
}

// Does not test for a top level: past the last row LevelConfig would become null, so the caller
// checks NextLevelConfig first.
void PoliceStation::UpgradeRoom(const std::string& id) {
    RoomData* room = GetRoom(id);
    PRECINCT_CHECK(room, "Not exist");
    ++room->Level;
    FillRoom(*room);
    RaiseRooms();
}

ItemData* PoliceStation::GetItem(std::string_view id) const {
    for (const auto& room : _rooms)
        for (const auto& item : room->Items)
            if (item->Id == id) return item.get();
    return nullptr;
}

ItemData& PoliceStation::CreateItem(const std::string& id) {
    PRECINCT_CHECK(!GetItem(id), id + " Already exist");
    const auto* config = _configManager.GetAll().FindAs<RoomItemConfig>(id);
    if (!config) throw MissingConfigError("There is no RoomItemConfig with id " + id);
    // The room comes from the item's configuration, so it must have been created earlier.
    RoomData* room = GetRoom(config->RoomId);
    PRECINCT_CHECK(room, id + " Not exist");
    auto item = std::make_unique<ItemData>();
    item->Id = id;
    item->Level = 1;
    item->Room = room;
    FillItem(*item);
    ItemData& created = *item;
    room->Items.push_back(std::move(item));
    RaiseItems();
    // The room's contents changed too, so room listeners are also told.
    RaiseRooms();
    return created;
}

void PoliceStation::UpgradeItem(const std::string& id) {
    ItemData* item = GetItem(id);
    PRECINCT_CHECK(item, id + " Not exist");
    ++item->Level;
    FillItem(*item);
    RaiseItems();
    RaiseRooms();
}

std::optional<std::string> PoliceStation::GetData() const {
    OrderedJson list = OrderedJson::array();
    for (const auto& room : _rooms) {
        OrderedJson items = OrderedJson::array();
        // A braced list of pairs that each start with a string becomes a JSON object, and the
        // ordered type keeps the members in this order.
        for (const auto& item : room->Items) items.push_back(OrderedJson{{"Id", item->Id}, {"Level", item->Level}});
        list.push_back(OrderedJson{
            {"Id", room->Id}, {"Level", room->Level}, {"BusySlots", room->BusySlots}, {"Items", std::move(items)}});
    }
    return list.dump();
}

// Builds the whole list in a local first, so an exception while reading leaves the current rooms
// untouched and raises nothing. The nested contexts spell out the place of an error, as in "Chunk
// STATION: [2]: Items[0]: Level: ...".
void PoliceStation::SetData(const std::optional<std::string>& jsonData) {
    RoomList loaded = chunk_json::InContext("Chunk " + _key, [&] {
        const Json list = chunk_json::Parse(jsonData);
        chunk_json::RequireArray(list);
        RoomList rooms;
        // The item ids span all rooms: an item saved in rooms 0 and 1 stays in room 0 and is
        // dropped from room 1.
        std::set<std::string> roomIds, itemIds;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto room = chunk_json::InContext("[" + std::to_string(i) + "]", [&] {
                const Json& value = list[i];
                chunk_json::RequireObject(value);
                auto read = std::make_unique<RoomData>();
                chunk_json::Read(value, "Id", read->Id);
                chunk_json::Read(value, "Level", read->Level);
                chunk_json::Read(value, "BusySlots", read->BusySlots);
                if (const Json* items = chunk_json::FindArray(value, "Items")) {
                    for (std::size_t k = 0; k < items->size(); ++k) {
                        chunk_json::InContext("Items[" + std::to_string(k) + "]", [&] {
                            const Json& itemValue = (*items)[k];
                            chunk_json::RequireObject(itemValue);
                            auto item = std::make_unique<ItemData>();
                            chunk_json::Read(itemValue, "Id", item->Id);
                            chunk_json::Read(itemValue, "Level", item->Level);
                            read->Items.push_back(std::move(item));
                        });
                    }
                }
                return read;
            });
            // The id is recorded only when its configuration exists, and the first of two equal
            // rooms wins. A dropped room skips the item filter below, so its items do not count as
            // owned and may still be kept in a later room.
            if (!_configManager.GetAll().FindAs<RoomConfig>(room->Id) || !roomIds.insert(room->Id).second) {
                _log.Warning("[Station]: the saved room " + room->Id +
                             " is not in the configuration or is owned twice; it is dropped");
                continue;
            }
            std::erase_if(room->Items, [&](const std::unique_ptr<ItemData>& item) {
                if (_configManager.GetAll().FindAs<RoomItemConfig>(item->Id) && itemIds.insert(item->Id).second)
                    return false;
                _log.Warning("[Station]: the saved item " + item->Id + " of room " + room->Id +
                             " is not in the configuration or is owned twice; it is dropped");
                return true;
            });
            // Linked after the filter, so only the items that stay are looked up.
            FillRoom(*room);
            rooms.push_back(std::move(room));
        }
        return rooms;
    });
    // Destroys the old rooms and items, so pointers obtained earlier must not be used after this.
    _rooms = std::move(loaded);
    RaiseRooms();
    RaiseItems();
}

}  // namespace precinct::model
