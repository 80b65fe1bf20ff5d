// The day's controller as routes and screens reach it: the pause reasons, the start of the day, the
// route actions with their checks, the call window, the notification list and the result's buttons.
#include <gtest/gtest.h>

#include "framework/effects/EffectsActivator.h"
#include "framework/routing/FlowExtensions.h"
#include "platform/scene/SceneWorld.h"
#include "support/BareDay.h"
#include "support/DayTest.h"

namespace precinct::patrol {
namespace {

using namespace test;

// Drives a day through the entry points a screen would use and reads back what changed. The
// Controller fixture starts a day with call c on the map, and its Route helper runs a route given
// as text and returns the error message, so an empty string means success. Opening a call window
// pauses the day, sending from it closes the window and queues a dispatch, and a further frame
// carries the dispatch out. Several tests call Start again to work with their own rows. The pause
// reasons and the result's clouds are tested without the fixture.
TEST(PauseReasons, TheDayRunsOnlyWhileNoReasonIsSetAndEachPauserLiftsOnlyItsOwn) {
    test::BareDay bare;
    SimulationData& data = bare.data;
    EXPECT_TRUE(data.IsPausedBy(PauseReason::Loading));  // nothing runs before the start is decided
    // A new day already has Loading set, and it must be lifted first because each round below
    // expects to begin unpaused.
    data.Resume(PauseReason::Loading);
    const PauseReason reasons[] = {PauseReason::Loading, PauseReason::Menu, PauseReason::CallWindow,
                                   PauseReason::ChoicePopup, PauseReason::TutorialWindow};
    // Tries all 25 ordered pairs, a reason paired with itself included. Reasons are flags, not
    // counters: Menu paused twice is gone after one Resume, while Menu and then CallWindow stays
    // paused until both are lifted.
    for (const PauseReason first : reasons) {
        for (const PauseReason second : reasons) {
            SCOPED_TRACE(std::string(ToString(first)) + " then " + std::string(ToString(second)));
            EXPECT_FALSE(data.IsPaused());
            data.Pause(first);
            data.Pause(second);
            EXPECT_TRUE(data.IsPaused());
            data.Resume(first);
            EXPECT_EQ(data.IsPaused(), first != second);
            EXPECT_EQ(data.IsPausedBy(second), first != second);
            // When both reasons are the same, this lifts one that is already gone, which has to do
            // nothing.
            data.Resume(second);
        }
    }
    EXPECT_FALSE(data.IsPaused());
}

class Controller : public DayTest {
protected:
    void SetUp() override {
        // c stays open for 100 s, long enough to work with. The call named later belongs to the
        // day but is 500 s away from the map, which gives the routes a known call that cannot be
        // shown yet.
        Start(DayRows({Call("c", "Park", {{"ResponseTime", 100}}), Call("later", "Market", {{"SecondsAfter", 500}})}));
        Appear("c");
    }
    // Runs the route; the error's message when it fails, "" when it succeeds.
    std::string Route(const std::string& route) {
        auto task = framework::FlowExtensions::Run(app->Get<framework::AppRouter>(), route);
        // The status is read straight after Run with no frame in between, so a route that had to
        // wait would count as a failure here.
        if (task.Status() == platform::TaskStatus::Succeeded) return "";
        // An error without a message becomes "failed", which keeps it apart from the empty string
        // of a success.
        return platform::ExceptionMessage(task.Exception()).value_or("failed");
    }
    CallWindowModel& Window() { return day->Get<CallWindowModel>(); }
};

TEST_F(Controller, TheDayWaitsForItsStartAndASecondStartAddsNoSystem) {
    Start(DayRows({Call("c", "Park")}));
    // Start leaves the day free to run, so Loading is set again before the first frame to hold it.
    day->Data().Pause(PauseReason::Loading);
    const auto systems = day->Data().World().SimulationSystems().size();
    EXPECT_EQ(systems, 17u);  // and the run-once filling, gone after the first tick
    day->Frames(30);
    EXPECT_EQ(day->Get<GameplaySimulationService>().Ticks(), 0);
    EXPECT_THROW(day->Time(), platform::InvalidOperationError);  // not even the match exists
    day->Controller().StartGame();
    // Both counts are taken before any tick, when no run-once system has left yet, so a system
    // added by this second start would show.
    EXPECT_EQ(day->Data().World().SimulationSystems().size(), systems);
    day->Data().Resume(PauseReason::Loading);
    app->speed.Set(2);
    day->Frames(30);
    // 30 frames of 1/60 s are 0.5 s, and speed 2 makes them 1 s of day time. The 30 frames held
    // before must not have counted.
    EXPECT_NEAR(day->Time(), 1.0f, 1e-4f);
    EXPECT_EQ(WorldErrors(), std::vector<std::string>{});
}

TEST_F(Controller, RouteIndicesAndIdsAreCheckedAndGiveErrors) {
    EXPECT_EQ(Route("Gameplay/ShowCall?callId=nope"), "callId: the day has no call nope");
    EXPECT_EQ(Route("Gameplay/ShowCall?callId=later"), "Call later has not appeared yet");
    EXPECT_NE(Route("Gameplay/SelectOfficer?index=0"), "");  // no window open
    EXPECT_NE(Route("Gameplay/SendSelected"), "");
    EXPECT_EQ(Route("Gameplay/ClickNotification?callId=later"), "Can not found notification for call=later");
    EXPECT_EQ(Route("Gameplay/ShowIgnoredNotification"), "There is no ignored call to show");
    // The day has two calls, numbered 0 and 1, so these are the nearest numbers outside the range.
    // The controller returns an action that carries the error and does not throw.
    for (const int index : {-1, 2})
        EXPECT_NE(dynamic_cast<framework::ExceptionAction*>(day->Controller().ShowCall(index).get()), nullptr);
    // The window has to be open for the index checks below, otherwise they would fail for the lack
    // of a window and not for the index.
    ASSERT_EQ(Route("Gameplay/ShowCall?callId=c"), "");
    EXPECT_TRUE(Window().IsVisible());
    EXPECT_NE(Route("Gameplay/SelectOfficer?index=2"), "");
    EXPECT_NE(Route("Gameplay/SelectOfficer?index=-1"), "");
    // The call has no record yet, and the refusal must not leave one behind, which the next line
    // checks.
    EXPECT_THROW(day->Controller().NotifyCallFinished("later"), platform::InvalidOperationError);
    EXPECT_FALSE(day->Data().Result().GetCallResult(day->Parameters().GetCallConfig("later")));
}

TEST_F(Controller, TheCallWindowPicksSendsAndHoldsTheDayWhileOpen) {
    ASSERT_EQ(Route("Gameplay/ShowCall?callId=c"), "");
    EXPECT_TRUE(day->Data().IsPausedBy(PauseReason::CallWindow));
    ASSERT_EQ(Window().Officers().size(), 2u);
    EXPECT_EQ(Window().Officers()[0].Id, "a");  // the most experienced first
    // Nobody is picked yet, so 0 of the 10 needed gives the low label.
    EXPECT_EQ(Window().LidSuccessChance, "LidLowSuccessChance");
    EXPECT_NE(Route("Gameplay/SendSelected"), "");  // nobody picked: refused, the window stays
    EXPECT_TRUE(Window().IsVisible());
    ASSERT_EQ(Route("Gameplay/SelectOfficer?index=0"), "");
    EXPECT_EQ(Window().SelectedCount(), 1);
    EXPECT_EQ(Window().LidSuccessChance, "LidHighSuccessChance");  // 20 of 10 needed
    ASSERT_EQ(Route("Gameplay/SendSelected"), "");
    EXPECT_FALSE(Window().IsVisible());
    // Sending closes the window and so lifts its pause. With the pause still on, the queued
    // dispatch would get no tick in the frame below.
    EXPECT_FALSE(day->Data().IsPaused());
    day->Frame();
    // Opened again, the officer shows on the way.
    ASSERT_TRUE(day->Controller().ShowCall(0));
    // Fills the window straight from the record. The call counts as finished although the car is
    // still out, because its outcome was rolled at dispatch.
    Window().SetContent(*day->Record("c"));
    EXPECT_TRUE(Window().IsCallFinished);
    ASSERT_EQ(Route("Gameplay/ReadResult"), "");
    EXPECT_FALSE(day->Data().IsPaused());
}

TEST_F(Controller, BusyOfficersShowWhyAndComeLastInTheWindow) {
    // Officer n has the most experience but will have no energy, and a will be in a car, so
    // sorting by experience alone would give n, a, b.
    Start(DayRows({Call("c", "Park", {{"ResponseTime", 100}}), Call("d", "Park", {{"ResponseTime", 100}})}),
          {{"a", 20, 5}, {"b", 10, 5}, {"n", 30, 5}});
    Appear("d");
    ASSERT_TRUE(day->Controller().SendToCall("c", {"a"}).Ok());
    day->Parameters().GetCop("n").EnergyData.Energy = 0;
    // Carries out the queued dispatch, so a is in a car by the time the window lists the officers.
    day->Frame();
    ASSERT_EQ(Route("Gameplay/ShowCall?callId=d"), "");
    const auto& cards = Window().Officers();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].Id, "b");
    EXPECT_TRUE(cards[0].IsAvailable);
    EXPECT_EQ(cards[1].Id, "n");
    EXPECT_EQ(cards[1].LidBusyReason, "LidBusyNoEnergy");
    EXPECT_TRUE(cards[1].IsOnRest);
    EXPECT_EQ(cards[2].Id, "a");
    EXPECT_EQ(cards[2].LidBusyReason, "LidBusyOnCall");
    // The trip takes 5 + 10 + 5 = 20 s and one frame has passed, so a little under 20 s is left.
    EXPECT_GT(cards[2].BusyTime, 19.0f);
    // A click on a busy officer is turned down and leaves the selection as it was.
    EXPECT_FALSE(Window().ClickOfficer(2));
    EXPECT_EQ(Window().SelectedCount(), 0);
}

TEST_F(Controller, TheNotificationListHoldsActiveCallsByTimeLeftThenFinishedOnes) {
    // The rows are not in the order expected below: slow is listed first but has the most time
    // left.
    Start(DayRows({Call("slow", "Park", {{"ResponseTime", 30}}), Call("fast", "Park", {{"ResponseTime", 10}}),
                   Call("gone", "Market", {{"ResponseTime", 0.2}}), Call("mid", "Park", {{"ResponseTime", 20}})}));
    Appear("mid");
    // Half a second of frames is more than the 0.2 s that gone stays open, so it expires with
    // nobody sent, while the others begin with 10 s or more.
    day->Frames(30);
    auto& list = day->Get<NotificationListModel>();
    list.Refresh();
    std::vector<std::string> order;
    for (const auto& entry : list.Entries())
        order.push_back(day->Parameters().GetCallConfig(entry.IncidentIndex).Id + (entry.IsDone ? "(done)" : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "mid", "slow", "gone(done)"}));
    // gone is the one call that ran out, so the route opens the window for it, marked as ignored.
    ASSERT_EQ(Route("Gameplay/ShowIgnoredNotification"), "");
    EXPECT_TRUE(Window().IsVisible());
    EXPECT_TRUE(Window().IsIgnored);
    EXPECT_EQ(list.Entries().size(), 3u);  // the finished entry clicked leaves the list
    Window().Close();
    ASSERT_EQ(Route("Gameplay/ClickNotification?callId=fast"), "");
    EXPECT_FALSE(Window().IsCallFinished);
}

TEST_F(Controller, TheResultShowsTheDayAndLeadsOn) {
    // No officer is sent, so the single call runs out after 1 s. It counts in the total but not as
    // completed, and it earns nothing.
    Start(DayRows({Call("c", "Park", {{"ResponseTime", 1}})}));
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }));
    auto& result = day->Get<MatchResultModel>();
    EXPECT_EQ(result.TotalIncidents, 1);
    EXPECT_EQ(result.CompletedIncidents, 0);
    EXPECT_EQ(result.Reward, 0);
    EXPECT_EQ(result.CurrentDay, day->Parameters().DayNumber());
    // The three ways out are taken one after the other on the same result, and the fake
    // application records what each asked for, in that order.
    auto next = result.NextDay();
    auto menu = result.MainMenu();
    auto station = result.ReturnToStation();
    EXPECT_EQ(app->application.Calls,
              (std::vector<std::string>{"LoadPatrol(skip)", "LoadPatrol(menu)", "ContinueLoadingFlow"}));
    EXPECT_FALSE(result.IsVisible);
}

TEST(ResultClouds, TheCityCloudsFadeInWhenTheResultIsFilledAndOutWhenItLeadsOn) {
    platform::CaptureLog log;
    platform::SceneWorld world{log};
    world.CreateScene("City");
    platform::Node& root = world.ActiveScene().CreateRoot("City");
    platform::Node& clouds = root.CreateChild("Clouds");
    // The clouds begin transparent and switched off, so it has to be the result that turns them
    // on.
    clouds.AddComponent<framework::CloudLayer>().SetAlpha(0);
    clouds.SetActive(false);
    auto& effects = root.AddComponent<framework::EffectsActivator>();
    effects.SetClouds(&clouds);
    FakeApplication application;
    MatchResultModel result([&]() -> model::IApplicationController& { return application; }, [&] { return &effects; });
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Update(1.0f / 60);
    };
    model::PatrolPoolConfig pool;
    result.SetContent(model::MatchResult(pool, 1), 3, {}, 0);
    frames(1);
    EXPECT_TRUE(clouds.ActiveSelf());
    // 120 frames of 1/60 s are 2 s, enough for a fade to reach its end value exactly.
    frames(120);
    EXPECT_EQ(effects.CloudsAlpha(), 1.0f);
    for (auto leave : {&MatchResultModel::NextDay, &MatchResultModel::MainMenu, &MatchResultModel::ReturnToStation}) {
        // Filled anew for each button, because the one before has faded the clouds out and the
        // next fade needs them shown.
        result.SetContent(model::MatchResult(pool, 1), 3, {}, 0);
        frames(120);
        auto flow = (result.*leave)();
        frames(120);
        EXPECT_FALSE(clouds.ActiveSelf());
        EXPECT_EQ(effects.CloudsAlpha(), 0.0f);
    }
    // One application call per button, so filling the result makes none.
    EXPECT_EQ(application.Calls.size(), 3u);
}

}  // namespace
}  // namespace precinct::patrol
