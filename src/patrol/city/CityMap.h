// The city of a patrol day as authored data (content/scenes/city.json): the road network, the station, the
// mission and traffic points, the camera, the car templates and the decor drawn under the roads. The city is
// flat: roads lie at y = 0, and map points (x, z) are world points (x, 0, z).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Transform.h"

namespace precinct::patrol {

// A map that cannot be used; the message names the item ("city map: edge 7 names unknown node 'n12'").
class CityMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MapPoint {
    float X = 0;
    float Z = 0;
    bool operator==(const MapPoint&) const = default;
};

struct RoadNode {
    std::string Id;
    MapPoint Position;
};

// A straight road between two nodes, Width across.
struct RoadEdge {
    std::string From;
    std::string To;
    float Width = 0;
};

struct NamedPoint {
    std::string Name;
    platform::Vec3 Position;
};

struct StationPlace {
    platform::Vec3 SpawnPoint;  // where patrol cars leave from and return to
    platform::Vec3 LightPosition;
};

struct CityCamera {
    platform::Vec3 Position;     // above the city; the view is centred on its x and z
    float OrthographicSize = 5;  // used when there are no include points
    std::vector<platform::Vec3> IncludePoints;
};

struct CarTemplates {
    std::string Patrol;   // "Cars/Patrol"
    std::string Traffic;  // used when TrafficVariants is empty
    std::vector<std::string> TrafficVariants;
};

enum class DecorKind { Block, Park, Water, Square, Rail, Dock };

// Ground drawn under the roads, without behaviour. Rectangles are read as their four corners.
struct DecorPiece {
    DecorKind Kind = DecorKind::Block;
    std::string Name;               // may be empty
    std::vector<MapPoint> Outline;  // at least three points
};

struct CityMap {
    std::vector<RoadNode> Nodes;
    std::vector<RoadEdge> Edges;
    StationPlace Station;
    std::vector<NamedPoint> MissionPoints;
    std::vector<NamedPoint> TrafficPoints;
    CityCamera Camera;
    CarTemplates Cars;
    std::vector<DecorPiece> Decor;

    const RoadNode* FindNode(std::string_view id) const;
    const NamedPoint* FindMissionPoint(std::string_view name) const;
};

// The text of a decor kind as the map file spells it ("park").
const char* DecorKindName(DecorKind kind);

}  // namespace precinct::patrol
