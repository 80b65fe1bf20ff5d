/*
 * Turns the station's JSON text into a StationMap and holds the result against the configuration.
 * ReadStationMap walks the document from its root through small helpers that check one kind of
 * value and throw through Fail at the first fault, so a caller gets a complete map or none. The
 * place of a value travels along as text for the message. CheckStationMap then compares rooms,
 * slots and level templates with the configuration, using the map's own lookups, which depend on
 * the unique ids that reading enforces.
 */
#include "station/map/StationMap.h"

#include <cmath>
#include <set>

#include "framework/config/ConfigManager.h"
#include "model/config/StationConfigs.h"
#include "platform/json/Json.h"

namespace precinct::station {

namespace {

using Json = nlohmann::json;

// Callers use the checked value straight after a failed check with no return of their own, so this
// must not come back.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw StationMapError("station map: " + where + ": " + what);
}

// The result points into the parsed document and is valid only while the root lives. A member
// holding JSON null counts as present here; the kind check that follows turns it down.
const Json& Member(const Json& object, const char* name, const std::string& where) {
    if (!object.is_object()) Fail(where, "is not an object");
    auto it = object.find(name);
    if (it == object.end()) Fail(where, std::string("has no '") + name + "'");
    return *it;
}

float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "is not a number");
    // Checked as a double before narrowing, because a value beyond float's range must not reach
    // the cast. 1e6 itself passes, 1000001 does not.
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) Fail(where, "is not a finite number within 1e6");
    return static_cast<float>(v);
}

std::string Text(const Json& value, const std::string& where) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) Fail(where, "is not a non-empty text");
    return value.get<std::string>();
}

platform::Vec2 Point(const Json& value, const std::string& where) {
    // The size is settled before indexing, since reading past the end of a const JSON array is
    // undefined.
    if (!value.is_array() || value.size() != 2) Fail(where, "is not a point [x, y]");
    return {Number(value[0], where + "[0]"), Number(value[1], where + "[1]")};
}

platform::Rect Area(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 4) Fail(where, "is not a rectangle [x, y, width, height]");
    platform::Rect r{Number(value[0], where + "[0]"), Number(value[1], where + "[1]"), Number(value[2], where + "[2]"),
                     Number(value[3], where + "[3]")};
    // Tested after the conversion to float, so a width too small for a float, which becomes 0, is
    // refused too. X and Y may be negative.
    if (r.Width <= 0 || r.Height <= 0) Fail(where, "has no area");
    return r;
}

// At least one template is required. Several paths may share a sprite, but a path has one sprite,
// as keys of a parsed object are unique.
std::map<std::string, std::string, std::less<>> Templates(const Json& value, const std::string& where) {
    if (!value.is_object() || value.empty()) Fail(where, "is not an object of template paths to sprites");
    std::map<std::string, std::string, std::less<>> result;
    for (const auto& [path, sprite] : value.items()) {
        if (path.empty()) Fail(where, "names an empty template path");
        result.emplace(path, Text(sprite, where + "." + path));
    }
    return result;
}

const Json& Array(const Json& object, const char* name, const std::string& where) {
    const Json& value = Member(object, name, where);
    if (!value.is_array()) Fail(where + "." + name, "is not an array");
    return value;
}

}  // namespace

// The pointer leads into Rooms, so adding or removing rooms can leave it dangling.
const RoomPlace* StationMap::FindRoom(std::string_view id) const {
    for (const auto& room : Rooms)
        if (room.Id == id) return &room;
    return nullptr;
}

// Returns the first match, which is the only one in a map from ReadStationMap, where an item id
// may occur once across all rooms.
const RoomPlace* StationMap::FindRoomOfItem(std::string_view itemId) const {
    for (const auto& room : Rooms)
        for (const auto& item : room.Items)
            if (item.Id == itemId) return &room;
    return nullptr;
}

const ItemSlot* StationMap::FindItem(std::string_view itemId) const {
    for (const auto& room : Rooms)
        for (const auto& item : room.Items)
            if (item.Id == itemId) return &item;
    return nullptr;
}

std::vector<std::string> StationMap::SpritePaths() const {
    // The set drops repeats and sorts: a sprite shared by two rooms is listed once, and the result
    // follows path order, not map order.
    std::set<std::string> paths{BuildingSite};
    for (const auto& b : Backdrop) paths.insert(b.Sprite);
    for (const auto& room : Rooms) {
        for (const auto& [path, sprite] : room.Templates) paths.insert(sprite);
        for (const auto& item : room.Items)
            for (const auto& [path, sprite] : item.Templates) paths.insert(sprite);
    }
    return {paths.begin(), paths.end()};
}

StationMap ReadStationMap(std::string_view text) {
    // With exceptions turned off, bad syntax gives a discarded value instead of the library's own
    // exception, so it is reported as a StationMapError like the other faults.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) Fail("the file", "is not valid JSON");
    if (!root.is_object()) Fail("the file", "is not an object");
    StationMap map;

    const Json& camera = Member(root, "camera", "the file");
    map.Camera.DefaultZoom = Number(Member(camera, "defaultZoom", "camera"), "camera.defaultZoom");
    map.Camera.MinZoom = Number(Member(camera, "minZoom", "camera"), "camera.minZoom");
    map.Camera.MaxZoom = Number(Member(camera, "maxZoom", "camera"), "camera.maxZoom");
    // Equal values are allowed, so 10, 10, 10 passes and fixes the zoom, while a minZoom of 0
    // fails.
    if (!(map.Camera.MinZoom > 0 && map.Camera.MinZoom <= map.Camera.DefaultZoom &&
          map.Camera.DefaultZoom <= map.Camera.MaxZoom))
        Fail("camera", "needs 0 < minZoom <= defaultZoom <= maxZoom");
    map.Camera.Start = Point(Member(camera, "start", "camera"), "camera.start");
    const Json& borders = Array(camera, "borders", "camera");
    if (borders.empty()) Fail("camera.borders", "is empty: the camera would have no area to pan over");
    for (std::size_t i = 0; i < borders.size(); ++i)
        map.Camera.Borders.push_back(Point(borders[i], "camera.borders[" + std::to_string(i) + "]"));

    const Json& backdrop = Array(root, "backdrop", "the file");
    for (std::size_t i = 0; i < backdrop.size(); ++i) {
        const std::string where = "backdrop[" + std::to_string(i) + "]";
        // Backdrop sprites keep the order of the file; an empty array is accepted.
        map.Backdrop.push_back({Text(Member(backdrop[i], "sprite", where), where + ".sprite"),
                                Area(Member(backdrop[i], "rect", where), where + ".rect")});
    }
    map.BuildingSite = Text(Member(root, "buildingSite", "the file"), "buildingSite");

    const Json& rooms = Array(root, "rooms", "the file");
    // Both sets live outside the loops: an item id must be unique in the whole station, not just
    // in its room, or FindItem would hide the later slot.
    std::set<std::string, std::less<>> roomIds, itemIds;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        std::string where = "rooms[" + std::to_string(i) + "]";
        RoomPlace room;
        // Messages go by index until the id is read, then by id: a missing id is reported for
        // "rooms[2]", a missing rect for "room 'lab'".
        room.Id = Text(Member(rooms[i], "id", where), where + ".id");
        where = "room '" + room.Id + "'";
        if (!roomIds.insert(room.Id).second) Fail(where, "is placed twice");
        room.Area = Area(Member(rooms[i], "rect", where), where + ".rect");
        room.Focus = Point(Member(rooms[i], "focus", where), where + ".focus");
        room.Templates = Templates(Member(rooms[i], "templates", where), where + ".templates");
        const Json& items = Array(rooms[i], "items", where);
        for (std::size_t j = 0; j < items.size(); ++j) {
            std::string itemWhere = where + ".items[" + std::to_string(j) + "]";
            ItemSlot item;
            item.Id = Text(Member(items[j], "id", itemWhere), itemWhere + ".id");
            itemWhere = "item '" + item.Id + "'";
            if (!itemIds.insert(item.Id).second) Fail(itemWhere, "has two slots");
            item.Area = Area(Member(items[j], "rect", itemWhere), itemWhere + ".rect");
            item.Templates = Templates(Member(items[j], "templates", itemWhere), itemWhere + ".templates");
            room.Items.push_back(std::move(item));
        }
        map.Rooms.push_back(std::move(room));
    }
    return map;
}

void CheckStationMap(const StationMap& map, const framework::IConfigManager& config) {
    // Configured rooms are looked up in the map here, and placed rooms in the configuration below;
    // either check alone would let an extra on the other side through.
    for (const model::RoomConfig* room : config.Get<model::RoomConfig>())
        if (!map.FindRoom(room->Id)) Fail("room '" + room->Id + "'", "is configured but not placed");
    for (const RoomPlace& room : map.Rooms) {
        const std::string where = "room '" + room.Id + "'";
        if (!config.GetAll().FindAs<model::RoomConfig>(room.Id)) Fail(where, "is placed but not configured");
        // The room's item ids are gathered first, then compared both ways: a slot without an item
        // fails in the first loop, an item without a slot in the second. With items a, b and slots
        // a, c, the fault named is c.
        std::set<std::string, std::less<>> configured;
        for (const model::RoomItemConfig* item : config.Get<model::RoomItemConfig>())
            if (item->RoomId == room.Id) configured.insert(item->Id);
        std::set<std::string, std::less<>> slots;
        for (const ItemSlot& item : room.Items) {
            if (!configured.contains(item.Id))
                Fail("item '" + item.Id + "'", "has a slot in " + where + " but is not one of its items");
            slots.insert(item.Id);
        }
        for (const std::string& id : configured)
            if (!slots.contains(id)) Fail("item '" + id + "'", "of " + where + " has no slot");
    }
    for (const model::RoomLevelConfig* level : config.Get<model::RoomLevelConfig>()) {
        // Configured rooms are known to be placed by now, so null means the row names a room that
        // is not configured; such a row is passed over. Templates that no level uses are accepted.
        const RoomPlace* room = map.FindRoom(level->RoomId);
        if (room && !room->Templates.contains(level->TemplatePath))
            Fail("room '" + room->Id + "'",
                 "has no template '" + level->TemplatePath + "' for level " + std::to_string(level->Level));
    }
    for (const model::RoomItemLevelConfig* level : config.Get<model::RoomItemLevelConfig>()) {
        // Null here means the row's item belongs to no placed room, and the row is passed over in
        // the same way.
        const ItemSlot* item = map.FindItem(level->RoomItemId);
        if (item && !item->Templates.contains(level->TemplatePath))
            Fail("item '" + item->Id + "'",
                 "has no template '" + level->TemplatePath + "' for level " + std::to_string(level->Level));
    }
}

}  // namespace precinct::station
