// The station as authored data (content/scenes/station.json): where each room sits in the building,
// its item slots, the camera's focus point of each room, the art of each level template, the camera's
// settings and pan borders, and the backdrop. Read and checked when the station scene loads.
//
// World units, y up: the building is a cross-section seen from the front, one room beside the other
// and floors above each other; a rectangle is [x, y, width, height] from its lower-left corner.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Geometry.h"

namespace precinct::framework {
class IConfigManager;
}

namespace precinct::station {

// The station map cannot be used; the message names the file part (room, item, member) at fault.
class StationMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MapSprite {
    std::string Sprite;
    platform::Rect Area;
};

struct ItemSlot {
    std::string Id;  // RoomItemConfig id
    platform::Rect Area;
    // Level template path (the configuration's TemplatePath) -> sprite path.
    std::map<std::string, std::string, std::less<>> Templates;
};

struct RoomPlace {
    std::string Id;  // RoomConfig id
    platform::Rect Area;
    platform::Vec2 Focus;  // where the camera glides to when the room window opens
    std::map<std::string, std::string, std::less<>> Templates;
    std::vector<ItemSlot> Items;
};

struct CameraMapSettings {
    float DefaultZoom = 15;
    float MinZoom = 6;
    float MaxZoom = 20;
    platform::Vec2 Start;
    // Each point widens the area the camera may pan over.
    std::vector<platform::Vec2> Borders;
};

struct StationMap {
    CameraMapSettings Camera;
    std::vector<MapSprite> Backdrop;
    std::string BuildingSite;  // the sprite of a room not built yet
    std::vector<RoomPlace> Rooms;

    const RoomPlace* FindRoom(std::string_view id) const;
    // The room whose slots hold the item, or null.
    const RoomPlace* FindRoomOfItem(std::string_view itemId) const;
    const ItemSlot* FindItem(std::string_view itemId) const;
    // Every sprite path the map names, for the art check.
    std::vector<std::string> SpritePaths() const;
};

// Parses and checks the shape of the map: required members of the right kinds, finite numbers, sizes
// above 0, unique room and item ids, at least one border point, MinZoom <= DefaultZoom <= MaxZoom.
// Throws StationMapError.
StationMap ReadStationMap(std::string_view text);

// Checks the map against the configuration: every configured room is placed, every placed room is
// configured, each room's slots are exactly its configured items, and every level row of a room or
// item names a template the map has. Throws StationMapError naming the room or item.
void CheckStationMap(const StationMap& map, const framework::IConfigManager& config);

}  // namespace precinct::station
