// The investigation badges over the station's rooms: a clock while a case stage runs in the room, a mark
// while a stage finished there waits to be looked at. Tapping a mark opens that case and the case list;
// tapping a clock opens the case list.
#pragma once

#include <string>
#include <vector>

#include "framework/input/TouchHandlers.h"
#include "framework/routing/AppRouter.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "station/map/StationMap.h"
#include "station/screens/StationInvestigations.h"

namespace precinct::station {

// One room's badge: the tap target over its two pictures.
class RoomBadge final : public platform::Component, public framework::ISceneTouchHandler {
public:
    RoomBadge(const IStationInvestigations& investigations, framework::IAppRouter& router, std::string roomId)
        : _investigations(investigations), _router(router), _roomId(std::move(roomId)) {}
    const std::string& RoomId() const { return _roomId; }
    void OnClick() override;

private:
    const IStationInvestigations& _investigations;
    framework::IAppRouter& _router;
    std::string _roomId;
};

// Makes a badge per room of the map and shows each one's picture for the room's state every frame.
class RoomBadges final : public platform::Component {
public:
    RoomBadges(const StationMap& map, const IStationInvestigations& investigations, framework::IAppRouter& router)
        : _map(map), _investigations(investigations), _router(router) {}
    // The node of the room's badge (active while it shows), or null for a room not on the map.
    platform::Node* Badge(std::string_view roomId) const;

protected:
    void Awake() override;
    void Update(float) override;

private:
    struct Entry {
        std::string RoomId;
        platform::NodeRef Badge, Running, Finished;
    };
    const StationMap& _map;
    const IStationInvestigations& _investigations;
    framework::IAppRouter& _router;
    std::vector<Entry> _entries;
};

}  // namespace precinct::station
