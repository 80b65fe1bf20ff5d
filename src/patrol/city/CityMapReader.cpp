/*
 * Turns JSON text into a CityMap in one pass, stopping at the first problem by throwing a
 * CityMapError. Small checkers for kind, range and presence sit at the bottom, and the readers for
 * each section combine them, passing along a path such as "nodes[3].x" so that a message can point
 * at the exact value. Nodes are read before edges because the edges are checked against the node
 * ids. Sections are otherwise independent, and the map is returned only after all of them have
 * passed.
 */
#include "patrol/city/CityMapReader.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>

#include "platform/json/Json.h"

namespace precinct::patrol {
namespace {

using json = nlohmann::json;

// Being noreturn, this lets a checker use a value straight after its test, and lets ReadDecorKind
// end without a return.
[[noreturn]] void Fail(const std::string& what) { throw CityMapError("city map: " + what); }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Refusing unknown members catches a misspelt optional one, such as "include_point", which would
// otherwise be ignored silently. Whether a required member is present is not tested here; Member
// does that when the value is fetched.
const json& Object(const json& value, const std::string& path, std::initializer_list<const char*> members) {
    if (!value.is_object()) Fail(path + " must be an object");
    for (const auto& [key, member] : value.items()) {
        bool known = false;
        for (const char* name : members) known = known || key == name;
        if (!known) Fail(path + " has an unknown member " + Quoted(key));
    }
    return value;
}

const json& Array(const json& value, const std::string& path) {
    if (!value.is_array()) Fail(path + " must be an array");
    return value;
}

const json* Optional(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const json& Member(const json& object, const char* key, const std::string& path) {
    const json* member = Optional(object, key);
    // Members of the root are fetched with an empty path, so the message reads "nodes is missing"
    // and not ".nodes is missing".
    if (!member) Fail((path.empty() ? std::string(key) : path + "." + key) + " is missing");
    return *member;
}

float Number(const json& value, const std::string& path) {
    if (!value.is_number()) Fail(path + " must be a number");
    const double number = value.get<double>();
    // Both widths are tested because a value such as 1e300 is finite as a double but not as the
    // float that the map stores.
    if (!std::isfinite(number) || !std::isfinite(static_cast<float>(number))) Fail(path + " is not a finite number");
    return static_cast<float>(number);
}

// The limit itself is allowed: 400 and -400 pass, while 400.5 is refused as outside -400..400.
float Coordinate(const json& value, const std::string& path) {
    const float number = Number(value, path);
    if (std::fabs(number) > MapCoordinateLimit) {
        const std::string limit = std::to_string(static_cast<int>(MapCoordinateLimit));
        Fail(path + " is outside -" + limit + ".." + limit);
    }
    return number;
}

// Above 0 and at most `most`.
float Extent(const json& value, const std::string& path, float most) {
    const float number = Number(value, path);
    if (!(number > 0)) Fail(path + " must be above 0");
    if (number > most) Fail(path + " must be at most " + std::to_string(static_cast<int>(most)));
    return number;
}

// Empty text is refused even for optional members, so a decor piece without a name has to leave
// "name" out and not give "".
std::string Text(const json& value, const std::string& path) {
    if (!value.is_string()) Fail(path + " must be a string");
    std::string text = value.get<std::string>();
    if (text.empty()) Fail(path + " is empty");
    return text;
}

platform::Vec3 Position(const json& value, const std::string& path) {
    // The size is tested before indexing, so the three reads below stay within the array. Each
    // number carries its own index, giving messages such as "station.spawn[1] must be a number".
    if (!value.is_array() || value.size() != 3) Fail(path + " must be [x, y, z]");
    return {Coordinate(value[0], Index(path, 0)), Coordinate(value[1], Index(path, 1)),
            Coordinate(value[2], Index(path, 2))};
}

MapPoint FlatPoint(const json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 2) Fail(path + " must be [x, z]");
    return {Coordinate(value[0], Index(path, 0)), Coordinate(value[1], Index(path, 1))};
}

std::vector<RoadNode> ReadNodes(const json& value) {
    std::vector<RoadNode> nodes;
    std::set<std::string, std::less<>> ids;
    const json& array = Array(value, "nodes");
    // A map without nodes is refused here and one without edges in ReadEdges, while the point and
    // decor lists may be empty.
    if (array.empty()) Fail("nodes is empty");
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string path = Index("nodes", i);
        const json& item = Object(array[i], path, {"id", "x", "z"});
        RoadNode node{
            Text(Member(item, "id", path), path + ".id"),
            {Coordinate(Member(item, "x", path), path + ".x"), Coordinate(Member(item, "z", path), path + ".z")}};
        // FindNode returns the first match, so a second node with the same id could never be
        // reached by an edge.
        if (!ids.insert(node.Id).second) Fail("node " + Quoted(node.Id) + " appears twice (" + path + ")");
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// The ids must come from the complete node list; an edge may name any node whatever the order in
// the file.
std::vector<RoadEdge> ReadEdges(const json& value, const std::set<std::string, std::less<>>& nodeIds) {
    std::vector<RoadEdge> edges;
    const json& array = Array(value, "edges");
    if (array.empty()) Fail("edges is empty");
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string path = Index("edges", i);
        const json& item = Object(array[i], path, {"from", "to", "width"});
        RoadEdge edge{Text(Member(item, "from", path), path + ".from"), Text(Member(item, "to", path), path + ".to"),
                      Extent(Member(item, "width", path), path + ".width", MaxRoadWidth)};
        // The edge number counts from 0, matching the "edges[7]" form used by the other messages.
        for (const std::string* end : {&edge.From, &edge.To})
            if (!nodeIds.contains(*end)) Fail("edge " + std::to_string(i) + " names unknown node " + Quoted(*end));
        // A road from a node to itself has no direction, and so no sides to build its quad from.
        if (edge.From == edge.To) Fail("edge " + std::to_string(i) + " joins node " + Quoted(edge.From) + " to itself");
        edges.push_back(std::move(edge));
    }
    return edges;
}

// Names must be unique within one list only, so a mission point and a traffic point may share a
// name. The list argument builds the paths in messages, while what is the wording used for a
// duplicate.
std::vector<NamedPoint> ReadPoints(const json& value, const std::string& list, const char* what) {
    std::vector<NamedPoint> points;
    std::set<std::string, std::less<>> names;
    const json& array = Array(value, list);
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string path = Index(list, i);
        const json& item = Object(array[i], path, {"name", "position"});
        NamedPoint point{Text(Member(item, "name", path), path + ".name"),
                         Position(Member(item, "position", path), path + ".position")};
        if (!names.insert(point.Name).second)
            Fail(std::string(what) + " " + Quoted(point.Name) + " appears twice (" + path + ")");
        points.push_back(std::move(point));
    }
    return points;
}

StationPlace ReadStation(const json& value) {
    const json& item = Object(value, "station", {"spawn", "light"});
    return {Position(Member(item, "spawn", "station"), "station.spawn"),
            Position(Member(item, "light", "station"), "station.light")};
}

// The orthographic size is required even when include points are given. It may reach 800, the full
// span from -400 to 400. Without include_points the vector stays empty.
CityCamera ReadCamera(const json& value) {
    const json& item = Object(value, "camera", {"position", "orthographic_size", "include_points"});
    CityCamera camera;
    camera.Position = Position(Member(item, "position", "camera"), "camera.position");
    camera.OrthographicSize =
        Extent(Member(item, "orthographic_size", "camera"), "camera.orthographic_size", MapCoordinateLimit * 2);
    if (const json* points = Optional(item, "include_points")) {
        const json& array = Array(*points, "camera.include_points");
        for (std::size_t i = 0; i < array.size(); ++i)
            camera.IncludePoints.push_back(Position(array[i], Index("camera.include_points", i)));
    }
    return camera;
}

// The plain traffic template is required even when variants are listed, so there is a fallback in
// every map that loads.
CarTemplates ReadCars(const json& value) {
    const json& item = Object(value, "cars", {"patrol", "traffic", "traffic_variants"});
    CarTemplates cars{
        Text(Member(item, "patrol", "cars"), "cars.patrol"), Text(Member(item, "traffic", "cars"), "cars.traffic"), {}};
    if (const json* variants = Optional(item, "traffic_variants")) {
        const json& array = Array(*variants, "cars.traffic_variants");
        for (std::size_t i = 0; i < array.size(); ++i)
            cars.TrafficVariants.push_back(Text(array[i], Index("cars.traffic_variants", i)));
    }
    return cars;
}

DecorKind ReadDecorKind(const json& value, const std::string& path) {
    const std::string text = Text(value, path);
    // Matching goes through DecorKindName, so the spelling is kept in one place. A new kind must
    // still be added to this list and to the message below, or maps using it are refused.
    for (DecorKind kind :
         {DecorKind::Block, DecorKind::Park, DecorKind::Water, DecorKind::Square, DecorKind::Rail, DecorKind::Dock})
        if (text == DecorKindName(kind)) return kind;
    Fail(path + " " + Quoted(text) + " is not one of block, park, water, square, rail, dock");
}

std::vector<DecorPiece> ReadDecor(const json& value) {
    std::vector<DecorPiece> decor;
    const json& array = Array(value, "decor");
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string path = Index("decor", i);
        const json& item = Object(array[i], path, {"kind", "name", "rect", "polygon"});
        DecorPiece piece;
        piece.Kind = ReadDecorKind(Member(item, "kind", path), path + ".kind");
        if (const json* name = Optional(item, "name")) piece.Name = Text(*name, path + ".name");
        const json* rect = Optional(item, "rect");
        const json* polygon = Optional(item, "polygon");
        // The two tests are equal when both shapes are present or both are absent, so this leaves
        // exactly one of them for the code below.
        if ((rect != nullptr) == (polygon != nullptr)) Fail(path + " needs either a rect or a polygon");
        if (rect) {
            const std::string at = path + ".rect";
            const json& r = Object(*rect, at, {"x", "z", "width", "depth"});
            const float x = Coordinate(Member(r, "x", at), at + ".x");
            const float z = Coordinate(Member(r, "z", at), at + ".z");
            const float width = Extent(Member(r, "width", at), at + ".width", MapCoordinateLimit * 2);
            const float depth = Extent(Member(r, "depth", at), at + ".depth", MapCoordinateLimit * 2);
            // The corners run round the rectangle from (x, z), not across it, so they form a
            // proper outline. With x 10, z 20, width 5 and depth 3 they are (10, 20), (15, 20),
            // (15, 23) and (10, 23).
            piece.Outline = {{x, z}, {x + width, z}, {x + width, z + depth}, {x, z + depth}};
        } else {
            const std::string at = path + ".polygon";
            const json& points = Array(*polygon, at);
            // Fewer than three points enclose no area. A rectangle needs no such test, as both its
            // extents are above 0.
            if (points.size() < 3) Fail(at + " needs at least 3 points");
            for (std::size_t p = 0; p < points.size(); ++p) piece.Outline.push_back(FlatPoint(points[p], Index(at, p)));
        }
        decor.push_back(std::move(piece));
    }
    return decor;
}

}  // namespace

CityMap ReadCityMap(std::string_view text) {
    json root;
    // The JSON library's own exceptions are turned into CityMapError here, so callers have one
    // error type to handle for bad text.
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        Fail("not valid JSON at byte " + std::to_string(e.byte));
    } catch (const json::out_of_range&) {
        // The library reports a number too large for a double, such as 1e999, as out_of_range and
        // not as a parse error.
        Fail("not valid JSON: a number is too large");
    }
    // Only the root's kind and member names are checked here. The returned reference is the root
    // itself, so it can be dropped.
    Object(root, "the map",
           {"nodes", "edges", "station", "mission_points", "traffic_points", "camera", "cars", "decor"});
    CityMap map;
    map.Nodes = ReadNodes(Member(root, "nodes", ""));
    std::set<std::string, std::less<>> nodeIds;
    for (const RoadNode& node : map.Nodes) nodeIds.insert(node.Id);
    map.Edges = ReadEdges(Member(root, "edges", ""), nodeIds);
    map.Station = ReadStation(Member(root, "station", ""));
    map.MissionPoints = ReadPoints(Member(root, "mission_points", ""), "mission_points", "mission point");
    map.TrafficPoints = ReadPoints(Member(root, "traffic_points", ""), "traffic_points", "traffic point");
    map.Camera = ReadCamera(Member(root, "camera", ""));
    map.Cars = ReadCars(Member(root, "cars", ""));
    // Decor is the one optional section; without it the list stays empty.
    if (const json* decor = Optional(root, "decor")) map.Decor = ReadDecor(*decor);
    return map;
}

}  // namespace precinct::patrol
