/*
 * Finds nodes and mission points by a linear scan with exact comparison, returning a pointer into
 * the map's own vectors, or null when nothing matches. Such a pointer is good only until that
 * vector changes or the map goes away.
 */
#include "patrol/city/CityMap.h"

#include <algorithm>

namespace precinct::patrol {

const RoadNode* CityMap::FindNode(std::string_view id) const {
    auto it = std::find_if(Nodes.begin(), Nodes.end(), [&](const RoadNode& n) { return n.Id == id; });
    return it == Nodes.end() ? nullptr : &*it;
}

const NamedPoint* CityMap::FindMissionPoint(std::string_view name) const {
    auto it =
        std::find_if(MissionPoints.begin(), MissionPoints.end(), [&](const NamedPoint& p) { return p.Name == name; });
    return it == MissionPoints.end() ? nullptr : &*it;
}

// The map reader compares file text with these names, so changing a spelling here changes which
// maps load.
const char* DecorKindName(DecorKind kind) {
    switch (kind) {
        case DecorKind::Block:
            return "block";
        case DecorKind::Park:
            return "park";
        case DecorKind::Water:
            return "water";
        case DecorKind::Square:
            return "square";
        case DecorKind::Rail:
            return "rail";
        case DecorKind::Dock:
            return "dock";
    }
    return "?";
}

}  // namespace precinct::patrol
