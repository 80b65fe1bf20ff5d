/*
 * Feeds map JSON to ReadCityMap and checks the CityMap it returns or the exact CityMapError
 * message it throws. The first test reads the small city unchanged, the second breaks one thing at
 * a time in a copy of it, and the last passes raw text to cover failures in parsing and in number
 * size.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "SmallCity.h"
#include "patrol/city/CityMapReader.h"

namespace precinct::patrol {
namespace {

using nlohmann::json;

TEST(CityMapReader, ReadsEveryPartOfTheMap) {
    const CityMap map = ReadCityMap(test::SmallCity().dump());
    // The sizes are asserted before any indexing, so a short list ends the test instead of being
    // read out of bounds.
    ASSERT_EQ(map.Nodes.size(), 5u);
    EXPECT_EQ(map.Nodes[2].Id, "c");
    // Nodes lie on the ground plane and hold just x and z, while the spawn, light and named points
    // below have three coordinates.
    EXPECT_EQ(map.Nodes[2].Position, (MapPoint{20, 20}));
    ASSERT_EQ(map.Edges.size(), 3u);
    EXPECT_EQ(map.Edges[1].From, "b");
    EXPECT_EQ(map.Edges[1].To, "c");
    EXPECT_EQ(map.Edges[1].Width, 2);
    EXPECT_EQ(map.Station.SpawnPoint, (platform::Vec3{1, 0, 0}));
    EXPECT_EQ(map.Station.LightPosition, (platform::Vec3{1, 0, -2}));
    ASSERT_EQ(map.MissionPoints.size(), 1u);
    EXPECT_EQ(map.MissionPoints[0].Name, "M1");
    EXPECT_EQ(map.MissionPoints[0].Position, (platform::Vec3{20, 0, 10}));
    ASSERT_EQ(map.TrafficPoints.size(), 2u);
    EXPECT_EQ(map.TrafficPoints[1].Name, "T2");
    EXPECT_EQ(map.Camera.Position, (platform::Vec3{10, 30, 10}));
    EXPECT_EQ(map.Camera.OrthographicSize, 12);
    EXPECT_EQ(map.Camera.IncludePoints.size(), 2u);
    EXPECT_EQ(map.Cars.Patrol, "Cars/Patrol");
    EXPECT_EQ(map.Cars.Traffic, "Cars/Traffic");
    EXPECT_EQ(map.Cars.TrafficVariants, std::vector<std::string>{"Cars/Van"});
    ASSERT_EQ(map.Decor.size(), 2u);
    EXPECT_EQ(map.Decor[0].Kind, DecorKind::Park);
    EXPECT_EQ(map.Decor[0].Name, "Green");
    // The rect is turned into its four corners: from x 2, z 2 with width 16 and depth 16 the far
    // sides are at 2 + 16 = 18. A polygon, like the water below, keeps its own points.
    EXPECT_EQ(map.Decor[0].Outline, (std::vector<MapPoint>{{2, 2}, {18, 2}, {18, 18}, {2, 18}}));
    EXPECT_EQ(map.Decor[1].Kind, DecorKind::Water);
    EXPECT_EQ(map.Decor[1].Outline.size(), 3u);
}

TEST(CityMapReader, MalformedMapsAreRefusedNamingTheItem) {
    struct Case {
        std::function<void(json&)> change;
        const char* message;
    };
    // The position is a valid one, so a case that adds such a point can fail only because of its
    // name.
    auto point = [](const char* name) { return json{{"name", name}, {"position", {20, 0, 5}}}; };
    // Messages locate the item by a path counted from zero or by its name. Widths of -2 and 0 are
    // both tried because the lower bound is exclusive. The second decor item already has a polygon
    // of three points, so adding a rect gives it both shapes, and erasing one point leaves two,
    // below the minimum.
    const Case cases[] = {
        {[&](json& m) {
             // M1 is at index 0, and M2 and M3 take 1 and 2, so the nameless point lands at index
             // 3. This shows that the message gives the real index and not always the first.
             for (const char* name : {"M2", "M3"}) m["mission_points"].push_back(point(name));
             m["mission_points"].push_back({{"position", {20, 0, 5}}});
         },
         "city map: mission_points[3].name is missing"},
        {[](json& m) { m["edges"][1]["to"] = "n12"; }, "city map: edge 1 names unknown node 'n12'"},
        {[](json& m) { m["edges"][0]["to"] = "a"; }, "city map: edge 0 joins node 'a' to itself"},
        {[](json& m) { m["edges"][2]["width"] = -2; }, "city map: edges[2].width must be above 0"},
        {[](json& m) { m["edges"][2]["width"] = 0; }, "city map: edges[2].width must be above 0"},
        {[](json& m) { m["edges"][0].erase("width"); }, "city map: edges[0].width is missing"},
        {[](json& m) { m["nodes"][1]["id"] = "a"; }, "city map: node 'a' appears twice (nodes[1])"},
        {[&](json& m) { m["mission_points"].push_back(point("M1")); },
         "city map: mission point 'M1' appears twice (mission_points[1])"},
        {[&](json& m) { m["traffic_points"].push_back(point("T2")); },
         "city map: traffic point 'T2' appears twice (traffic_points[2])"},
        {[](json& m) { m["nodes"][0]["x"] = "4"; }, "city map: nodes[0].x must be a number"},
        {[](json& m) { m["nodes"][0]["x"] = 1e6; }, "city map: nodes[0].x is outside -400..400"},
        {[](json& m) { m["nodes"][0]["y"] = 0; }, "city map: nodes[0] has an unknown member 'y'"},
        {[](json& m) {
             m["station"]["spawn"] = {1, 0};
         },
         "city map: station.spawn must be [x, y, z]"},
        {[](json& m) { m["traffic_points"][0]["name"] = ""; }, "city map: traffic_points[0].name is empty"},
        {[](json& m) { m.erase("cars"); }, "city map: cars is missing"},
        {[](json& m) { m["cars"]["traffic_variants"][0] = 3; }, "city map: cars.traffic_variants[0] must be a string"},
        {[](json& m) { m["decor"][0]["kind"] = "lake"; },
         "city map: decor[0].kind 'lake' is not one of block, park, water, square, rail, dock"},
        {[](json& m) { m["decor"][1]["rect"] = m["decor"][0]["rect"]; },
         "city map: decor[1] needs either a rect or a polygon"},
        {[](json& m) { m["decor"][1]["polygon"].erase(0); }, "city map: decor[1].polygon needs at least 3 points"},
        {[](json& m) { m = json::array(); }, "city map: the map must be an object"},
    };
    for (const Case& c : cases) {
        // Every case edits its own new map, so one change cannot leak into the next.
        json map = test::SmallCity();
        c.change(map);
        EXPECT_THAT([&] { ReadCityMap(map.dump()); },
                    ::testing::ThrowsMessage<CityMapError>(::testing::StrEq(c.message)));
    }
}

TEST(CityMapReader, TextThatIsNotJsonOrHasNumbersBeyondAFloatIsRefused) {
    // The first text is 11 bytes long and breaks off, so the error is at byte 12, one past the
    // end; empty text likewise fails at byte 1. 1e999 is too large even for a double and stops the
    // parser. 1e39 fits a double but not a float, whose limit is about 3.4e38, so it is refused at
    // its field, with the finite check reported ahead of the -400..400 range.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"nodes\": [", "city map: not valid JSON at byte 12"},
        {"", "city map: not valid JSON at byte 1"},
        {"{\"nodes\": [{\"id\": \"a\", \"x\": 1e999, \"z\": 0}]}", "city map: not valid JSON: a number is too large"},
        {"{\"nodes\": [{\"id\": \"a\", \"x\": 1e39, \"z\": 0}]}", "city map: nodes[0].x is not a finite number"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { ReadCityMap(text); }, ::testing::ThrowsMessage<CityMapError>(::testing::StrEq(message)))
            << text;
}

}  // namespace
}  // namespace precinct::patrol
