// The patrol screen's view models over a real day: mark colours and thresholds, the power countdown,
// the map layer's recycled marks and drops, the notification list's order, the day clock and its
// phases, the pre-patrol window's block of days, and the camera fit at every window size.
#include <gtest/gtest.h>

#include "../support/DayTest.h"
#include "patrol/screens/UiWindowMainMenu.h"
#include "patrol/ui/GameplayHudViewModel.h"
#include "patrol/view/CityView.h"
#include "platform/render/DrawList.h"

namespace precinct::patrol::test {
namespace {

using std::chrono::duration_cast;
using Seconds = std::chrono::duration<double>;

// Takes a double so that the tests can pass times such as 1.5 or 2.01 seconds; the cast cuts off
// whatever is finer than a tick of TimeSpan.
platform::TimeSpan Span(double seconds) { return duration_cast<platform::TimeSpan>(Seconds(seconds)); }

// World height is ignored and the depth is a constant 10, so a mark's place depends on X and Z
// alone. A point at (10, 0, 0) lands on pixel (280, 480), which is 10 right of the middle of a 540
// x 960 screen.
struct FixedProjection final : ICityProjection {
    // One world unit a pixel, the world origin at the screen's middle.
    platform::Vec3 WorldToScreenPoint(platform::Vec3 w) const override { return {w.X + 270, w.Z + 480, 10}; }
    platform::Vec2 ScreenSize() const override { return {540, 960}; }
};

// Tests start the day themselves, through Start or Mark, because each needs its own rows. Services
// needs that day, so it can be called only afterwards.
class HudTest : public DayTest {
protected:
    // Starts a fresh day on every call, with the extra rows added to its design data. Start has to
    // come first: the mark reads its thresholds from the config which those rows fill.
    std::unique_ptr<GameplayCallMarkViewModel> Mark(std::vector<Json> extra = {}) {
        Start(DayRows({Call("c", "Park")}, Json::object(), std::move(extra)));
        return std::make_unique<GameplayCallMarkViewModel>(nullptr, app->config, app->log);
    }
    CallMarkServices Services() {
        // The controller is handed over as a function, so it is looked up when it is used and not
        // when the services are put together.
        return {day->Data(), [this]() -> IGameplayController& { return day->Controller(); }, city, app->config, camera,
                app->log};
    }
    FixedProjection camera;
};

// Covers both where the two limits come from and which colour wins exactly on a limit.
TEST_F(HudTest, AMarkIsColouredByTimeLeftAgainstThresholdsReadWithTheirDefaults) {
    struct Case {
        const char* Name;
        std::vector<Json> Config;
        float Red, Yellow;
    } cases[] = {
        {"defaults", {}, 1, 2},
        {"configured", {Meta("CallMarkThresholdRed", "5"), Meta("CallMarkThresholdYellow", "10")}, 5, 10},
        {"yellow that does not parse", {Meta("CallMarkThresholdYellow", "soon")}, 1, 1},
    };
    // Each case starts its own day, since the thresholds come from that day's config. A yellow
    // value that is not a number gives 1, not the 2 of a missing row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto mark = Mark(c.Config);
        EXPECT_EQ(mark->RedThreshold(), c.Red);
        EXPECT_EQ(mark->YellowThreshold(), c.Yellow);
    }
    auto mark = Mark();
    EXPECT_TRUE(mark->IsGreen());  // a new mark
    // The full response time, 4 seconds, is what the time left is divided by in the last check.
    mark->SetTimeToResponseFromStart(Span(4));
    // Both limits belong to the more urgent colour: 1.0 is still red and 2.0 still yellow, while
    // 2.01 is already green. Exactly one colour holds at each time.
    for (auto [left, green, yellow, red] :
         std::vector<std::tuple<double, bool, bool, bool>>{{1.0, false, false, true},
                                                           {1.5, false, true, false},
                                                           {2.0, false, true, false},
                                                           {2.01, true, false, false}}) {
        mark->SetTimeToResponse(Span(left));
        EXPECT_EQ(std::make_tuple(mark->IsGreen(), mark->IsYellow(), mark->IsRed()),
                  std::make_tuple(green, yellow, red))
            << left;
    }
    // The loop left the mark at 2.01 seconds, so the share left is 2.01 / 4 = 0.5025.
    EXPECT_FLOAT_EQ(mark->TimeToResponseNormalized(), 2.01f / 4);
}

TEST_F(HudTest, APowerCountdownStepsDownToPowerAndStopsAndSoundPlayIsRaisedOnEveryWrite) {
    auto mark = Mark();
    std::vector<std::string> raised;
    auto watch = mark->PropertyChanged().Subscribe(
        [&](platform::IBindable&, std::string_view name) { raised.emplace_back(name); });
    // The shown count (5) and the real power (2) are set apart, which gives the countdown three
    // steps to make.
    mark->SetAnimatedPower(5);
    mark->SetPower(2);
    mark->OnPowerTicked();  // outside a countdown: nothing
    EXPECT_EQ(mark->AnimatedPower(), 5);
    mark->StartTicking();
    std::vector<int> shown;
    // The mark ends the countdown itself on the tick that reaches Power: 5 becomes 4, 3, then 2.
    // If it did not, this loop would never finish.
    while (mark->IsPowerTicking()) {
        mark->OnPowerTicked();
        shown.push_back(mark->AnimatedPower());
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2}));
    // More experience taken off than the count shows: the count stops at Power, never below it.
    mark->SetPower(4);
    // The count stands at 2 from the first countdown and Power is now 4, so a single tick lifts
    // the count to 4 and ends the ticking.
    mark->SetIsPowerTicking(true);
    mark->OnPowerTicked();
    EXPECT_EQ(mark->AnimatedPower(), 4);
    EXPECT_FALSE(mark->IsPowerTicking());

    // The setters above may have raised names too; only the two writes below are to be counted.
    raised.clear();
    mark->SetIsActive(false);
    // The second write changes nothing and still raises SoundPlay, so listeners must not take the
    // event as a sign that the value changed.
    mark->SetIsActive(false);
    EXPECT_EQ(raised, (std::vector<std::string>{"SoundPlay", "SoundPlay"}));
}

// Follows one mark object through its whole life: filled for a call, hit by a drop, pooled, and
// filled again for another call.
TEST_F(HudTest, TheMapLayerMarksActiveCallsCountsDroppedExperienceAndRecyclesMarks) {
    // The second call comes later, so the first has the map to itself. Officer a brings 3
    // experience against the 5 required, which leaves 2 after the drop.
    Start(DayRows({Call("first", "Park", {{"RequiredExpSum", 5}}), Call("second", "Market", {{"SecondsAfter", 30}})},
                  Json::object(), {Meta("CrimeIconsCollection", "A;B;C")}),
          {{"a", 3, 5}, {"b", 10, 5}});
    auto hud = std::make_shared<HudViewModel>(day->Data(), app->config);
    int signals = 0;
    auto watch = app->bus.Subscribe<model::GenericSignal>([&](const model::GenericSignal& s) {
        // Signals of this type are told apart by name, so the others on the bus add 0 to the
        // count.
        signals += s.Name() == model::GenericSignal::OnCallDifficultyChangedGeneric().Name();
    });
    auto layer =
        std::make_shared<GameplayHudViewModel>(Services(), app->bus, [this] { return &day->Get<EcsActionSystem>(); });
    // The layer puts its marks into this view model's Incidents, so it has to be given before the
    // first Refresh.
    layer->SetHud(*hud);
    Appear("first");
    layer->Refresh();
    ASSERT_EQ(hud->Incidents().Count(), 1u);
    // Kept as a reference on purpose: the checks at the end read the same object after it has been
    // pooled and reused.
    auto& mark = *hud->Incidents()[0];
    EXPECT_EQ(mark.Power(), 5);
    // A new mark shows its power at once. Only a later fall in power starts a countdown.
    EXPECT_EQ(mark.AnimatedPower(), 5);
    EXPECT_FALSE(mark.IsPowerTicking());
    EXPECT_EQ(mark.CasualIconPath(), "A");
    EXPECT_TRUE(mark.IsActive());
    EXPECT_EQ(mark.AnchoredPosition(), (platform::Vec2{10, 0}));  // Park at (10, 0, 0), from the middle

    // A drop carries no officer with it: the mark takes the index from the day's shared Temp data
    // and sets it back to -1, meaning nobody is being dragged.
    day->Data().Temp.draggedCopIndex = day->Parameters().GetCopIndex("a");
    mark.OnDrop();
    EXPECT_EQ(day->Data().Temp.draggedCopIndex, -1);
    EXPECT_EQ(signals, 1);
    // The drop takes effect in the day's next frame, and the mark sees it at the Refresh after
    // that. Power falls to 5 - 3 = 2 while the shown count stays at 5, waiting for its ticks.
    day->Frame();
    layer->Refresh();
    EXPECT_EQ(mark.Power(), 2);
    EXPECT_TRUE(mark.IsPowerTicking());
    EXPECT_EQ(mark.AnimatedPower(), 5);

    // The call leaves the map: its mark goes to the pool, and the next call takes it.
    ASSERT_TRUE(day->RunUntil([&] { return day->Record("first")->State != model::CallState::Active; }));
    layer->Refresh();
    EXPECT_FALSE(mark.IsActive());
    EXPECT_EQ(layer->PooledCount(), 1u);
    Appear("second");
    layer->Refresh();
    EXPECT_EQ(hud->Incidents().Count(), 1u);
    // The same object now stands for the second call, so everything tied to the call, such as its
    // index and icon, must be written anew on reuse.
    EXPECT_EQ(mark.IncidentIndex, day->Parameters().GetCallIndex("second"));
    EXPECT_EQ(mark.CasualIconPath(), "B");
}

// Time left decides the order among active calls only; a finished call goes behind them all,
// however little time it had.
TEST_F(HudTest, TheListHoldsActiveCallsByTimeLeftThenFinishedOnesAndAFinishedEntryLeavesWhenClicked) {
    Start(DayRows({Call("slow", "Park", {{"ResponseTime", 30}}), Call("fast", "Market", {{"ResponseTime", 10}}),
                   Call("mid", "Park", {{"ResponseTime", 20}})}));
    GameplayCallNotificationViewModel list(Services(), day->Get<NotificationListModel>());
    // By the time this call is on the map the other two are as well, as the first check shows.
    Appear("mid");
    list.Refresh();
    auto names = [&] {
        std::vector<std::string> out;
        // An entry reads as its name, with a plus sign once it is done.
        for (const auto& m : list.Notification()) out.push_back(m->LidName() + (m->IsDone() ? "+" : ""));
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Lidfast", "Lidmid", "Lidslow"}));
    ASSERT_TRUE(day->RunUntil([&] { return day->Record("fast")->State != model::CallState::Active; }));
    list.Refresh();
    EXPECT_EQ(names(), (std::vector<std::string>{"Lidmid", "Lidslow", "Lidfast+"}));
    // The finished entry is the third one. The click takes it out of the list straight away, with
    // no Refresh in between.
    list.Notification()[2]->OnClick();
    EXPECT_EQ(names(), (std::vector<std::string>{"Lidmid", "Lidslow"}));
}

// A phase begins just after its limit, not on it: 04:00:00 is still night and 04:00:01 is morning;
// 23:00:00 is still evening and 23:00:01 is night. Seconds are dropped from the text, not rounded,
// and 25 hours wraps to 01:00.
TEST_F(HudTest, TheClockShowsHoursAndMinutesAndItsPhaseFromTheDesignValues) {
    Start(DayRows({Call("c", "Park")}));
    GameplayTimeViewModel clock(day->Data(), app->config);
    struct Case {
        double Seconds;
        const char* Text;
        bool Night, Morning, Day, Evening;
    } cases[] = {
        {7 * 3600 + 5 * 60 + 30, "07:05", false, true, false, false}, {4 * 3600, "04:00", true, false, false, false},
        {4 * 3600 + 1, "04:00", false, true, false, false},           {23 * 3600, "23:00", false, false, false, true},
        {23 * 3600 + 1, "23:00", true, false, false, false},          {25 * 3600, "01:00", true, false, false, false},
    };
    for (const Case& c : cases) {
        clock.SetDayTime(Span(c.Seconds));
        EXPECT_EQ(std::make_tuple(clock.IsNight(), clock.IsMorning(), clock.IsDay(), clock.IsEvening()),
                  std::make_tuple(c.Night, c.Morning, c.Day, c.Evening))
            << c.Text;
    }
    clock.RefreshClock();  // the day's own time: 08:00 at its start
    EXPECT_EQ(clock.DayNightTimer(), "08:00");
    // The four digits are separate strings, so adding them joins them into "0800".
    EXPECT_EQ(clock.Hours0() + clock.Hours1() + clock.Minutes0() + clock.Minutes1(), "0800");
}

// The value is in seconds from midnight: 36000 is 10:00. That moment itself is still morning, and
// day begins a second later.
TEST_F(HudTest, ADayPhaseStartsWhereItsDesignValueSays) {
    Start(DayRows({Call("c", "Park")}, Json::object(), {Meta("startDayTime", "36000")}));
    GameplayTimeViewModel clock(day->Data(), app->config);
    clock.SetDayTime(Span(10 * 3600));
    EXPECT_TRUE(clock.IsMorning());
    clock.SetDayTime(Span(10 * 3600 + 1));
    EXPECT_TRUE(clock.IsDay());
}

// Days come in blocks of five, and the block shown is that of the first unfinished day. With 4
// finished it is still 1 to 5, with the fifth selected; with 5 finished it moves on to 6 to 10,
// and nothing in it is completed.
TEST_F(HudTest, ThePrePatrolWindowShowsTheBlockOfFiveDaysOfTheNextDay) {
    Start(DayRows({Call("c", "Park")}));
    auto& profile = app->Get<model::IPlayerGlobalParameters>();
    UiWindowMainMenu menu({&profile, {}, {}});
    struct Case {
        int Finished, First;
        std::vector<bool> Completed;
        int Selected;
    } cases[] = {
        {0, 1, {false, false, false, false, false}, 1},
        {4, 1, {true, true, true, true, false}, 5},
        {5, 6, {false, false, false, false, false}, 1},
    };
    for (const Case& c : cases) {
        // The window is not rebuilt between cases: it reads the profile on each question.
        profile.Data()->FinishedDays = c.Finished;
        EXPECT_EQ(menu.Stage(1), c.First) << c.Finished;
        for (int k = 1; k <= 5; ++k) {
            // Places in the window count from 1, the expected values from 0.
            EXPECT_EQ(menu.IsStageCompleted(k), c.Completed[static_cast<std::size_t>(k - 1)]) << c.Finished << k;
            EXPECT_EQ(menu.IsStageSelected(k), k == c.Selected) << c.Finished << k;
        }
    }
}

TEST(CityCameraFit, TheIncludePointsStayOnScreenAtEveryWindowSize) {
    // The four points are the corners of a square 60 units wide, centred on the camera's own X and
    // Z of 31.
    CityCamera map{{31, 50, 31}, 32, {{1, 0, 1}, {61, 0, 1}, {1, 0, 61}, {61, 0, 61}}};
    for (auto [w, h] : std::vector<std::pair<float, float>>{
             {360, 640}, {540, 960}, {600, 900}, {800, 600}, {1280, 720}, {1920, 1080}}) {
        platform::FixedScreen screen(w, h);
        CityViewCamera camera(map, screen);
        bool touches = false;
        for (const auto& p : map.IncludePoints) {
            const platform::Vec3 s = camera.WorldToScreenPoint(p);
            EXPECT_GE(s.X, -0.01f) << w << "x" << h;
            EXPECT_LE(s.X, w + 0.01f) << w << "x" << h;
            EXPECT_GE(s.Y, -0.01f) << w << "x" << h;
            EXPECT_LE(s.Y, h + 0.01f) << w << "x" << h;
            // Half a pixel from X = 0 or Y = 0 counts as touching. Without this check a camera
            // zoomed much too far out would pass the bounds above.
            touches = touches || std::abs(s.X) < 0.5f || std::abs(s.Y) < 0.5f;
        }
        EXPECT_TRUE(touches) << "the fit is tight on one axis at " << w << "x" << h;
    }
}

// Sprite numbers run in steps of 45 degrees from +X towards +Z: +X is 0, +Z is 2, the diagonal of
// -X and -Z is 225 / 45 = 5, and -Z is 6.
TEST(CityDrawing, CarsFaceTheirNearestEighthAndTheRouteColourLoopsWithoutASeam) {
    EXPECT_EQ(CarSprite("Cars/Patrol", LookRotation({1, 0, 0})), "Cars/Patrol_0");
    EXPECT_EQ(CarSprite("Cars/Patrol", LookRotation({0, 0, 1})), "Cars/Patrol_2");
    EXPECT_EQ(CarSprite("Cars/Patrol", LookRotation({-1, 0, -1})), "Cars/Patrol_5");
    EXPECT_EQ(CarSprite("Cars/Van", LookRotation({0, 0, -1})), "Cars/Van_6");
    const RouteColour route = RouteColour::Default();
    EXPECT_EQ(route.Evaluate(0), route.Evaluate(1));
    // Guards against a single flat colour, which would also have equal ends.
    EXPECT_NE(route.Evaluate(0.5f), route.Evaluate(0));
}

}  // namespace
}  // namespace precinct::patrol::test
