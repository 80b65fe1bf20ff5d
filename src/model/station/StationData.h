// The saved station: owned rooms, each with owned items, each at a level, linked to their rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace precinct::model {

class RoomConfig;
class RoomItemConfig;
class RoomItemLevelConfig;
class RoomLevelConfig;
struct RoomData;

struct ItemData {
    std::string Id;  // RoomItemConfig id
    std::int32_t Level = 0;
    // Linked, not saved.
    RoomData* Room = nullptr;
    const RoomItemConfig* ItemConfig = nullptr;
    const RoomItemLevelConfig* LevelConfig = nullptr;
    const RoomItemLevelConfig* NextLevelConfig = nullptr;  // null at the top level
};

struct RoomData {
    std::string Id;  // RoomConfig id
    std::int32_t Level = 0;
    std::int32_t BusySlots = 0;  // investigation slots in use
    // In purchase order. Items live on the heap so that their Room stays valid.
    std::vector<std::unique_ptr<ItemData>> Items;
    // Linked, not saved.
    const model::RoomConfig* RoomConfig = nullptr;
    const RoomLevelConfig* LevelConfig = nullptr;
    const RoomLevelConfig* NextLevelConfig = nullptr;  // null at the top level
};

using RoomList = std::vector<std::unique_ptr<RoomData>>;

}  // namespace precinct::model
