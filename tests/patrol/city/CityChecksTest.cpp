/*
 * Builds navigation meshes from small city maps and checks which maps are accepted and which
 * problems are reported. Each test starts from the JSON of test::SmallCity, in most cases with
 * something changed. Maps go through LoadCity, which throws CityMapError, or through the separate
 * steps of reading, mesh building and FindCityProblems, which returns the problems as a list. The
 * last test needs no mesh, as it only compares call points with the names on the map.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "SmallCity.h"
#include "model/patrol/PatrolConfigs.h"
#include "patrol/city/CityChecks.h"
#include "patrol/city/CityMapReader.h"
#include "patrol/city/RoadGeometry.h"

namespace precinct::patrol {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

TEST(CityChecks, TheSmallCityPassesAndKeepsItsRoadsShape) {
    const City city = LoadCity(test::SmallCity().dump());
    const auto& mesh = *city.NavMesh;
    // A road 2 wide: the middle is walkable, a point 2 off its centre line is 1 from the ground paths keep to
    // (they stay 0.4 inside the edges); the island is ground too.
    EXPECT_TRUE(mesh.NearestPoint({10, 0, 0.5f}, 0.05f));
    EXPECT_TRUE(mesh.NearestPoint({45, 0, 0}, 0.05f));
    // Half the width is 1, less the 0.4 margin leaves walkable ground up to 0.6 from the centre
    // line. So z = 2.0 is 1.4 away and out of the 1.0 reach, while z = 1.5 is 0.9 away and within
    // it.
    EXPECT_FALSE(mesh.NearestPoint({10, 0, 2.0f}, 1.0f));
    EXPECT_TRUE(mesh.NearestPoint({10, 0, 1.5f}, 1.0f));
    // The joint at b covers the outside of the turn.
    EXPECT_TRUE(mesh.NearestPoint({20.35f, 0, -0.35f}, 0.05f));
    platform::nav::NavPath path;
    // The route has to turn the corner at b, so a Complete status shows that the two road pieces
    // form one connected mesh.
    mesh.FindPath({1, 0, 0}, {20, 0, 19}, path);
    EXPECT_EQ(path.Status, platform::nav::PathStatus::Complete);
}

TEST(CityChecks, EachBrokenMapIsRefusedNamingTheItem) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"a mission point off the roads",
         [](json& m) {
             m["mission_points"][0]["position"] = {10, 0, 3};
         },
         {"city map: mission point 'M1' is not within 1.0 of the roads"}},
        {"a mission point the station cannot reach",
         [](json& m) {
             // This is the middle of the island, so the point passes the distance check and fails
             // only on reachability.
             m["mission_points"][0]["position"] = {45, 0, 0};
         },
         {"city map: mission point 'M1' cannot be reached from the station's spawn point (partial path)"}},
        {"the station off the roads",
         [](json& m) {
             // Just one problem is expected: with the station off the roads, M1 is not reported as
             // unreachable as well.
             m["station"]["spawn"] = {0, 0, 5};
         },
         {"city map: the station's spawn point is not within 1.0 of the roads"}},
        {"a traffic point off the roads",
         [](json& m) {
             m["traffic_points"][1]["position"] = {30, 0, 10};
         },
         {"city map: traffic point 'T2' is not within 1.0 of the roads"}},
        {"traffic points that cannot reach each other",
         [](json& m) {
             // Each direction is reported on its own line, and the order of the lines is part of
             // the expectation.
             m["traffic_points"][1]["position"] = {45, 0, 0};
         },
         {"city map: traffic point 'T2' cannot be reached from traffic point 'T1' (partial path)",
          "city map: traffic point 'T1' cannot be reached from traffic point 'T2' (partial path)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json text = test::SmallCity();
        c.change(text);
        const CityMap map = ReadCityMap(text.dump());
        const auto mesh = platform::nav::RecastNavMesh::Build(RoadGeometry(map));
        EXPECT_EQ(FindCityProblems(map, *mesh), c.problems);
        std::string all;
        // The newline goes between problems only, so a single problem has none at its end. The
        // exact match on LoadCity's message depends on this.
        for (const auto& line : c.problems) all += (all.empty() ? "" : "\n") + line;
        EXPECT_THAT([&] { LoadCity(text.dump()); }, ::testing::ThrowsMessage<CityMapError>(::testing::StrEq(all)));
    }
}

TEST(CityChecks, RoadsTooNarrowForAnyPathGiveNoMesh) {
    json text = test::SmallCity();
    // With 0.4 kept clear inside each edge, a road needs more than 0.8 of width to leave any
    // walkable ground, and 0.5 leaves none.
    for (json& edge : text["edges"]) edge["width"] = 0.5;
    EXPECT_THAT([&] { LoadCity(text.dump()); },
                ::testing::ThrowsMessage<CityMapError>(HasSubstr("city map: the roads give no navigation mesh")));
}

TEST(CityChecks, EveryCallsPointMustBeOnTheMap) {
    const CityMap map = ReadCityMap(test::SmallCity().dump());
    model::CallConfig known, missing;
    known.Id = "call_1";
    known.Point = "M1";
    missing.Id = "call_2";
    missing.Point = "Point_Nowhere";
    const model::CallConfig* calls[] = {&known, &missing};
    EXPECT_EQ(FindMissingCallPoints(map, calls),
              std::vector<std::string>{"city map: call 'call_2' names point 'Point_Nowhere', which is not on the map"});
}

}  // namespace
}  // namespace precinct::patrol
