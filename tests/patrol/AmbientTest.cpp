// The city's ambience: traffic cars between the traffic points, and the lighting rig on the day's clock.
#include <gtest/gtest.h>

#include <chrono>

#include "support/DayTest.h"

namespace precinct::patrol {
namespace {

using namespace test;
using namespace std::chrono_literals;

// Plays frames of a day to watch traffic cars come and go, then checks the lighting rig on its own
// and the day's clock that drives such times. The traffic tests use a call that is due only after
// 1000 seconds, so the day does not end while cars are being counted. Cars are counted after each
// tick, which makes even a one-frame gap visible.
class Traffic : public DayTest {
protected:
    int Cars() {
        int cars = 0;
        for (const auto entry : day->State().GetAll(ecs::TrafficCarComponent::Default)) {
            static_cast<void>(entry);
            ++cars;
        }
        return cars;
    }
    // A long day so that the traffic has time to run.
    std::vector<Json> Rows(bool on, const char* count = "3") {
        return DayRows({Call("c", "Park", {{"SecondsAfter", 1000}})}, Json::object(),
                       {Flag("TrafficCarsFeature", on), Meta("TrafficCarCount", count), Meta("TrafficCarSpeed", "20")});
    }
};

TEST_F(Traffic, NoTrafficWhenSwitchedOffOrWithoutTwoPointsAndNoError) {
    struct Case {
        bool on;
        std::vector<Vec3> points;
    };
    // Two points with the feature off, then the feature on with one point and with none: in each
    // case a car has no trip to make.
    for (const auto& c : {Case{false, {{0, 0, 0}, {10, 0, 0}}}, Case{true, {{0, 0, 0}}}, Case{true, {}}}) {
        city.Traffic = c.points;
        Start(Rows(c.on));
        day->Frames(120);
        EXPECT_EQ(Cars(), 0);
        EXPECT_EQ(WorldErrors(), std::vector<std::string>{});
    }
}

TEST_F(Traffic, UpToTheLimitOneCarIsAddedATickAndACarAtItsEndIsReplacedInTheSameTick) {
    city.Traffic = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
    Start(Rows(true));
    day->Frame();
    EXPECT_EQ(Cars(), 1);
    day->Frames(2);
    EXPECT_EQ(Cars(), 3);
    // The loop starts with three cars, so starting the maximum at 0 and the minimum at 3 lets
    // either bound show a single frame off the limit.
    int most = 0;
    int fewest = 3;
    for (int i = 0; i < 600; ++i) {
        day->Frame();
        most = std::max(most, Cars());
        fewest = std::min(fewest, Cars());
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(fewest, 3);
    EXPECT_GT(mesh.Queries, 20);  // cars did reach their ends and new ones left
    // Each car in the world has one view and one path. Equal counts show that replaced cars gave
    // theirs back.
    EXPECT_EQ(day->Get<ViewProvider>().Count(), 3);
    EXPECT_EQ(day->Get<PathCreator>().Count(), 3);
    EXPECT_EQ(WorldErrors(), std::vector<std::string>{});
}

TEST(DayNight, TheRigFollowsTheClockAndSetsItsTriggersOnce) {
    DayNightCircle rig;
    rig.SetDayTime(17h + 17min, 1);
    rig.Update(0.1f);
    rig.Update(0.1f);
    EXPECT_TRUE(rig.ActivateLight);
    EXPECT_EQ(rig.DuskTriggers, 1);
    EXPECT_EQ(rig.LastTrigger, "Dusk");
    const float sun = rig.SunLight;
    rig.Update(0.1f);
    EXPECT_LT(rig.SunLight, sun);  // fading out at dusk
    rig.SetDayTime(17h + 19min, 1);
    rig.Update(0.1f);
    EXPECT_FALSE(rig.ActivateLight);
    // The earlier reading was taken one fade step before, so the comparison allows 0.1 for the
    // light lost in that step.
    EXPECT_GT(rig.SunLight, sun - 0.1f);  // fading back in
    rig.SetDayTime(5h + 46min, 1);
    rig.Update(0.1f);
    EXPECT_EQ(rig.DuskTriggers, 1);
    EXPECT_EQ(rig.DayTriggers, 1);
    EXPECT_EQ(rig.LastTrigger, "Day");

    DayNightCircle late;
    DayNightCircle early;
    // Hours past midnight wrap around: 25:30 must give the same progress as 1:30.
    late.SetDayTime(25h + 30min, 1);
    early.SetDayTime(1h + 30min, 1);
    EXPECT_FLOAT_EQ(late.DayNightProgress, early.DayNightProgress);
    early.SetDayTime(8h + 24min, 1);
    EXPECT_NEAR(early.DayNightProgress, 0.0f, 1e-5f);
}

TEST(DayNight, TheDaysClockRunsAnHourPerTimeSpeedSeconds) {
    FakeCity city;
    StraightLineMesh mesh;
    PatrolApp app(DayRows({Call("c", "Park", {{"SecondsAfter", 1000}})}, {{"TimeSpeed", 10}}));
    app.Player({{"a", 1, 1}}, "pool");
    PatrolDay day(app, city, mesh);
    day.Begin();
    day.Frames(600);  // ten seconds: an hour
    // 600 frames are ten seconds, which at a TimeSpeed of 10 is one hour, so a clock that starts
    // at 8:00 reads 9:00.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(EcsExtension::GetDayTime(day.Data())), 9h);
}

}  // namespace
}  // namespace precinct::patrol
