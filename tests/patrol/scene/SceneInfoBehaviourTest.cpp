/*
 * Builds a SceneInfoBehaviour from the small city's map and checks that it hands out the map's
 * cars, places and camera points, with the station and mission lights off until they are switched
 * on.
 */
#include <gtest/gtest.h>

#include "../city/SmallCity.h"
#include "patrol/city/CityMapReader.h"
#include "patrol/scene/SceneInfoBehaviour.h"

namespace precinct::patrol {
namespace {

TEST(SceneInfoBehaviour, ShowsTheMapsPlacesWithEveryLightOff) {
    SceneInfoBehaviour info(ReadCityMap(test::SmallCity().dump()));
    // Both names refer to one object, so what is set through the interface can be read back
    // through the class itself.
    ISceneInfo& scene = info;
    EXPECT_EQ(scene.CarTemplate(), "Cars/Patrol");
    EXPECT_EQ(scene.TrafficCarTemplate(), "Cars/Traffic");
    EXPECT_EQ(std::vector<std::string>(scene.TrafficCars().begin(), scene.TrafficCars().end()),
              std::vector<std::string>{"Cars/Van"});
    EXPECT_EQ(scene.SpawnPoint(), (platform::Vec3{1, 0, 0}));
    EXPECT_EQ(info.LightPosition(), (platform::Vec3{1, 0, -2}));
    ASSERT_EQ(scene.TrafficPoints().size(), 2u);
    EXPECT_EQ(scene.TrafficPoints()[1], (platform::Vec3{20, 0, 18}));
    EXPECT_EQ(scene.CameraIncludePoints().size(), 2u);
    EXPECT_FALSE(scene.IsLightVisible());
    ASSERT_EQ(scene.MissionPoints().size(), 1u);
    EXPECT_EQ(scene.MissionPoints()[0].Name(), "M1");
    EXPECT_EQ(scene.MissionPoints()[0].Position(), (platform::Vec3{20, 0, 10}));
    EXPECT_FALSE(scene.MissionPoints()[0].IsLightVisible());
    scene.MissionPoints()[0].SetLightVisibility(true);
    scene.SetLightVisibility(true);
    // Reading through info shows that the light was set on the stored mission point and not on a
    // temporary copy.
    EXPECT_TRUE(info.MissionPoints()[0].IsLightVisible());
    EXPECT_TRUE(info.IsLightVisible());
}

}  // namespace
}  // namespace precinct::patrol
