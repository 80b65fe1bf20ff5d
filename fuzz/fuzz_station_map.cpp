// Fuzzes the station map reader and the queries over whatever it accepted.
#include <cstdint>
#include <string_view>

#include "station/map/StationMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace precinct::station;
    try {
        const StationMap map = ReadStationMap(std::string_view(reinterpret_cast<const char*>(data), size));
        (void)map.SpritePaths();
        for (const RoomPlace& room : map.Rooms) {
            (void)map.FindRoom(room.Id);
            for (const ItemSlot& item : room.Items) (void)map.FindRoomOfItem(item.Id);
        }
    } catch (const StationMapError&) {
    }
    return 0;
}
