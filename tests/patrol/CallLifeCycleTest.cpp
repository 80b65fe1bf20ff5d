// A call's life through the day's systems, played frame by frame on a small city: scheduling, its
// appearance, dispatch, the car's trip and the report, expiry, and the end of the day.
#include <gtest/gtest.h>

#include "support/DayTest.h"

namespace precinct::patrol {
namespace {

using namespace test;

// Plays patrol days frame by frame and checks when signals fire, what state each call ends in and
// what is left in the world afterwards. Most tests build a day from configuration rows, wait for a
// call to appear, send officers and run on until the day finishes. Sending comes after the
// appearance because officers answer a call that is already active. Tests that play several days
// drop the old one before they start the next.
class CallLifeCycle : public DayTest {};

TEST_F(CallLifeCycle, ACarTakesHalfTheTripOutTheStayAtThePointAndHalfTheTripBack) {
    // The complete time of 20 includes the stay of 10, which leaves 10 seconds of travel: 5 out
    // and 5 back.
    Start(DayRows({Call("c", "Park", {{"CompleteTime", 20}, {"TimeOnPoint", 10}})}));
    Appear("c");
    ASSERT_TRUE(day->Controller().SendToCall("c", {"a"}).Ok());
    const float sent = day->Time();
    const float arrived = TimeOfSignal("c_on_point");
    EXPECT_TRUE(city.Point("Park").IsLightVisible() == false);
    const float left = TimeOfSignal("c_report");
    EXPECT_TRUE(city.StationLight);
    const float back = TimeOfSignal("c_completed");
    EXPECT_NEAR(arrived - sent, 5.0f, 0.1f);
    EXPECT_NEAR(left - arrived, 10.0f, 0.1f);
    EXPECT_NEAR(back - left, 5.0f, 0.1f);
    EXPECT_FALSE(city.StationLight);
    EXPECT_TRUE(day->RunUntil([&] { return day->Finished(); }, 10));
    EXPECT_EQ(WorldErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace precinct::patrol

namespace precinct::patrol {
namespace {

using namespace test;

// Cars are looked up by the index of their call and not by its id. The result is false both before
// a car exists and after it is gone.
bool CarOf(PatrolDay& day, const std::string& callId) {
    return EcsExtension::GetCarEntity(day.State(), day.Parameters().GetCallIndex(callId)).has_value();
}

TEST_F(CallLifeCycle, TheStationLightStaysOnUntilTheLastReturningCarIsBack) {
    // The longer complete time of 24 brings the second car back after the first, so there is a
    // moment with only one car still on its way.
    Start(DayRows({Call("near", "Park"), Call("far", "Market", {{"CompleteTime", 24}})}));
    Appear("far");
    ASSERT_TRUE(day->Controller().SendToCall("near", {"a"}).Ok());
    ASSERT_TRUE(day->Controller().SendToCall("far", {"b"}).Ok());
    // The wait below is for the absence of a car, which would also hold before the car was
    // created, so one frame is played first.
    day->Frame();
    ASSERT_TRUE(day->RunUntil([&] { return !CarOf(*day, "near"); }));
    EXPECT_TRUE(city.StationLight);
    ASSERT_TRUE(day->RunUntil([&] { return !CarOf(*day, "far"); }));
    EXPECT_FALSE(city.StationLight);
}

TEST_F(CallLifeCycle, AFinishedCallIsReportedWhenItsCarLeavesThePointOrWithTheOldTimingWhenItIsBack) {
    for (const bool old : {false, true}) {
        SCOPED_TRACE(old ? "old timing" : "new timing");
        Start(DayRows({Call("c", "Park")}, Json::object(), {Flag("UseOldCallNotificationsTime", old)}));
        Appear("c");
        ASSERT_TRUE(day->Controller().SendToCall("c", {"a"}).Ok());
        const float sent = day->Time();
        const float reported = TimeOfSignal("c_report") - sent;
        // Leaving the point comes after 5 seconds of travel and 10 of stay, 15 in all. The old
        // timing adds the 5 seconds back and reports at 20.
        EXPECT_NEAR(reported, old ? 20.0f : 15.0f, 0.1f);
        const auto& entries = day->Get<NotificationListModel>().Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(entries[0].IsDone);
        // Whichever timing is chosen, the report fires once and not at both moments.
        EXPECT_EQ(std::count(day->Signals.begin(), day->Signals.end(), "call_report"), 1);
        day.reset();
    }
}

TEST_F(CallLifeCycle, EveryOfficerOfACompletedCallGainsThePoolsExperienceOnce) {
    Start(DayRows({Call("c", "Park")}));
    Appear("c");
    ASSERT_TRUE(day->Controller().SendToCall("c", {"a", "b"}).Ok());
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }));
    ASSERT_EQ(day->Record("c")->State, model::CallState::Completed);  // 30 experience against 10 needed
    // Each officer receives the full 15, which is not shared out: 20 becomes 35 for one and 10
    // becomes 25 for the other.
    EXPECT_EQ(day->Parameters().GetCop("a").Experience, 20 + 15);
    EXPECT_EQ(day->Parameters().GetCop("b").Experience, 10 + 15);
    EXPECT_TRUE(app->log.Contains("Add 15 exp to a"));
    EXPECT_TRUE(app->log.Contains("Add 15 exp to b"));
    // The reward command pays the saved officers the same.
    EXPECT_EQ(app->Get<model::ICopsProvider>().GetOfficer("a")->Experience, 35);
}

TEST_F(CallLifeCycle, ACallStartsCountingAfterItsPredecessorAppearsOrAfterItIsGone) {
    struct Case {
        int startType;
        float appearsAt;  // call "next", seconds into the day
    };
    // Start type 0 counts from the appearance of the first call at the start of the day, so 5
    // seconds. Type 1 counts from its end: nobody answers it, it expires after 3 seconds, and 3 +
    // 5 gives 8.
    for (const Case c : {Case{0, 5.0f}, Case{1, 3.0f + 5.0f}}) {
        SCOPED_TRACE(c.startType);
        Start(DayRows({Call("first", "Park", {{"ResponseTime", 3}}),
                       Call("next", "Market", {{"SecondsAfter", 5}, {"StartType", c.startType}})}));
        Appear("next");
        EXPECT_NEAR(day->Time(), c.appearsAt, 0.1f);
        day.reset();
    }
}

TEST_F(CallLifeCycle, ACallWithoutResponseTimeAppearsAndExpiresInOneTick) {
    Start(DayRows({Call("c", "Park", {{"ResponseTime", 0}})}));
    day->Frame();
    ASSERT_EQ(day->Data().Result().FinishedMissions.size(), 1u);
    EXPECT_EQ(day->Record("c")->State, model::CallState::Ignored);
    // The order matters: the call appears, is reported and is then ignored, and each signal with
    // the call's id comes just before its general form.
    EXPECT_EQ(day->Signals, (std::vector<std::string>{"c_appear", "call_appear", "c_report", "call_report", "c_ignored",
                                                      "call_ignored"}));
}

TEST_F(CallLifeCycle, AWeatherDueAtTheStartIsShownInTheFirstTick) {
    Start(DayRows({},
                  {{"WeatherList", Json::array({{{"Key", "Rain"}, {"Value", 0}}, {{"Key", "sunny"}, {"Value", 30}}})}},
                  {Row("WeatherConfig", "Rain"), Row("WeatherConfig", "sunny")}));
    auto& weather = day->Get<WeatherActivationController>();
    day->Frame();
    EXPECT_EQ(weather.ActiveWeather(), "rain");
    // Together with the frame already played this makes 1801 frames, just past the 30 seconds at
    // which the second weather is due.
    day->Frames(60 * 30);
    EXPECT_EQ(weather.ActiveWeather(), "sunny");
    // No row names this weather. Asking for it switches the current one off instead of keeping it.
    weather.SetWeatherView("fog");
    EXPECT_EQ(weather.ActiveWeather(), "");
}

TEST_F(CallLifeCycle, ADayWithoutCallsEndsOnceAfterASecondAndTheRewardRunsOnce) {
    Start(DayRows({}));
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }));
    EXPECT_GT(day->Time(), 1.0f);
    EXPECT_LT(day->Time(), 1.0f + 2 * Frame60);
    // Two more seconds show that a finished day does not finish again: the signal, the saved day
    // count and the start event all stay at one.
    day->Frames(120);
    EXPECT_EQ(std::count(day->Signals.begin(), day->Signals.end(), "day_finished"), 1);
    EXPECT_EQ(app->Get<model::IPlayerGlobalParameters>().Data()->FinishedDays, 1);
    const auto& result = day->Get<MatchResultModel>();
    EXPECT_TRUE(result.RewardGranted) << result.RewardError;
    EXPECT_EQ(result.CurrentDay, 1);
    EXPECT_EQ(app->analytics.Count("day_start"), 1);
}

TEST_F(CallLifeCycle, ARewardTheCommandRefusesIsShownAsNotGranted) {
    // The negative experience reward is there to make the reward command refuse, while the call
    // itself is played and completed as usual.
    Start(DayRows({Call("c", "Park")}, {{"ExpReward", Json::array({{{"Key", "easy"}, {"Value", -5}}})}}));
    Appear("c");
    ASSERT_TRUE(day->Controller().SendToCall("c", {"a"}).Ok());
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }));
    const auto& result = day->Get<MatchResultModel>();
    EXPECT_FALSE(result.RewardGranted);
    EXPECT_EQ(result.Reward, 0);
    // What was earned is kept apart from what was paid out, so the result can show 10 earned
    // although 0 was granted.
    EXPECT_EQ(result.EarnedReward, 10);
    EXPECT_FALSE(result.RewardError.empty());
    // A refused reward does not count the day as finished in the player's data, yet the day itself
    // still ends, once.
    EXPECT_EQ(app->Get<model::IPlayerGlobalParameters>().Data()->FinishedDays, 0);
    EXPECT_EQ(std::count(day->Signals.begin(), day->Signals.end(), "day_finished"), 1);
}

TEST_F(CallLifeCycle, ALegWithoutAPathSendsTheCarHomeAndNeverBlocksTheEndOfTheDay) {
    struct Case {
        const char* name;
        std::function<void(StraightLineMesh&, FakeCity&)> breakMap;
        bool reachesPoint;
    };
    const Case cases[] = {
        {"no way out",
         [](StraightLineMesh& m, FakeCity&) {
             m.Unreachable = {{10, 0, 0}};
         },
         false},
        {"point off the mesh",
         [](StraightLineMesh& m, FakeCity&) {
             m.OffMesh = {{10, 0, 0}};
         },
         false},
        {"way out ends halfway",
         [](StraightLineMesh& m, FakeCity&) {
             // A path that stops short still counts as an arrival, so the on-point signal is
             // expected here, unlike in the two cases above.
             m.PartlyReachable = {{10, 0, 0}};
         },
         true},
        {"no way back", [](StraightLineMesh& m, FakeCity& c) { m.Unreachable = {c.Spawn}; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case breaks the map in its own way, so the mesh is renewed first. Otherwise the
        // faults would add up from case to case.
        mesh = StraightLineMesh();
        c.breakMap(mesh, city);
        Start(DayRows({Call("c", "Park")}));
        Appear("c");
        ASSERT_TRUE(day->Controller().SendToCall("c", {"a"}).Ok());
        // The limit turns a car that is stuck for good into a failed check instead of an endless
        // run.
        ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }, 60 * 60));
        EXPECT_EQ(Fired("c_on_point"), c.reachesPoint);
        EXPECT_TRUE(Fired("c_report"));
        // The outcome may differ between the cases. What matters is that no call stays active,
        // because that would keep the day open.
        EXPECT_NE(day->Record("c")->State, model::CallState::Active);
        // Whichever leg failed, the car must leave no path, view or light behind.
        EXPECT_EQ(day->Get<PathCreator>().Count(), 0);
        EXPECT_EQ(day->Get<ViewProvider>().Count(), 0);
        EXPECT_FALSE(city.StationLight);
        EXPECT_FALSE(city.Point("Park").IsLightVisible());
        EXPECT_EQ(WorldErrors(), std::vector<std::string>{});
        day.reset();
    }
}

TEST_F(CallLifeCycle, APlayerWhosePoolIsNotConfiguredGetsNoDayAndTheErrorNamesThePool) {
    // The app is built by hand because the constructor of the day is the step expected to throw.
    // The player is given a pool that the rows do not contain.
    app = std::make_unique<PatrolApp>(DayRows({Call("c", "Park")}));
    app->Player({{"a", 1, 1}}, "ghost");
    try {
        PatrolDay broken(*app, city, mesh);
        ADD_FAILURE() << "the day was built";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("ghost"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace precinct::patrol
