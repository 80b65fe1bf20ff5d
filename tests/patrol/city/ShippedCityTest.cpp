// The shipped city: it loads from the build's resources, passes every check, and every call of the shipped
// configuration has its point on it.
#include <gtest/gtest.h>

#include "fixtures/TestEnvironment.h"
#include "framework/abtests/ABTestConfigs.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/ResourceReader.h"
#include "model/install/ModelEntities.h"
#include "model/patrol/PatrolConfigs.h"
#include "patrol/city/CityChecks.h"
#include "patrol/scene/CameraScaler.h"

namespace precinct::patrol {
namespace {

TEST(ShippedCity, LoadsPassesEveryCheckAndHoldsEveryCallsPoint) {
    const framework::FileResourceReader resources(precinct::testing::BinaryDir() / "resources");
    const auto bytes = resources.ReadBytes("Scenes/city.json");
    City city;
    try {
        city = LoadCity(std::string(bytes.begin(), bytes.end()));
    } catch (const CityMapError& e) {
        FAIL() << e.what();
    }
    EXPECT_GE(city.Map.TrafficPoints.size(), 8u);

    framework::EntityRegistry registry;
    framework::RegisterConfigEntities(registry);
    framework::RegisterABTestEntities(registry);
    model::RegisterPoliceModelEntities(registry);
    platform::CaptureLog log;
    framework::ConfigManager config{registry, log};
    config.Load(resources.ReadBytes("BinConfigs/config"), "BinConfigs/config");
    const auto calls = config.Get<model::CallConfig>();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(FindMissingCallPoints(city.Map, calls), std::vector<std::string>{});

    // Every mission point is on show at the smallest window.
    const auto camera = CameraScaler::TopDown(city.Map.Camera, 360, 640);
    for (const NamedPoint& point : city.Map.MissionPoints) {
        EXPECT_LE(std::fabs(point.Position.X - camera.Position.X), camera.OrthographicSize * 360 / 640) << point.Name;
        EXPECT_LE(std::fabs(point.Position.Z - camera.Position.Y), camera.OrthographicSize) << point.Name;
    }
}

}  // namespace
}  // namespace precinct::patrol
