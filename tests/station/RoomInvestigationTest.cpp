// What a room shows of the investigations, on a scripted case list: the badges fill in the order of
// the active cases with running stages and marks mixed and stop at the number of badges; a mark opens
// its case and the list, a countdown the list; the four animation slots follow the running stages and
// fire their triggers only on a change, and the figures come and go with them; the room window's
// investigation rows show the running stages, then free and locked places.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/game/RecordingRouter.h"
#include "framework/canvas/Animations.h"
#include "framework/routing/AppRouter.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneWorld.h"
#include "station/scene/RoomBadges.h"
#include "station/scene/RoomInvestigation.h"
#include "station/scene/StationScene.h"
#include "station/screens/RoomWindow.h"

namespace precinct::station {
namespace {

using namespace std::chrono_literals;

// Puts the room's badges, animation slots, slot figures and window rows through one scripted case
// list. A test assigns the list, runs Frame() so that the components under test take it up in the
// world's update, then reads their state back. Badge clicks end in the recording router, which
// keeps the routes as strings to compare. The three suite names are aliases of one fixture, and
// every test gets a new instance of it, so neither cases nor routes carry over between tests.
constexpr const char* kRoom = "room_a";

// Answers from two public fields that a test rewrites between frames. The three yes-or-no
// questions are fixed at false, so what the tests see depends on RoomCases and MaxInvestigations
// alone.
class ScriptedInvestigations final : public IStationInvestigations {
public:
    bool HasStageIn(std::string_view) const override { return false; }
    bool IsAnyInvestigationComplete() const override { return false; }
    bool IsOfficerOnCase(std::string_view) const override { return false; }
    // Hands out a copy of the list, and an empty one for any other room. A component that was not
    // given kRoom through its room id therefore shows no cases.
    std::vector<RoomCase> RoomCases(std::string_view roomId) const override {
        return roomId == kRoom ? Cases : std::vector<RoomCase>{};
    }
    std::int32_t MaxInvestigations() const override { return Max; }

    std::vector<RoomCase> Cases;
    std::int32_t Max = 0;
};

// The progress expected later comes from these two numbers as 1 - left / full: 30 s left of 120
// gives 0.75.
RoomCase Running(std::string id, platform::TimeSpan left, float fullSeconds) {
    RoomCase c;
    c.InvestigationId = std::move(id);
    // Reads the id back from the case, because the parameter has already been moved from.
    c.LidName = "Lid_" + c.InvestigationId;
    c.Running = true;
    c.TimeLeft = left;
    c.FullSeconds = fullSeconds;
    return c;
}

// Leaves Running and the times at their defaults, so a badge for it shows the mark and no
// countdown.
RoomCase Mark(std::string id) {
    RoomCase c;
    c.InvestigationId = std::move(id);
    c.Notification = true;
    return c;
}

using precinct::testing::RecordingRouter;

// One badge as the controller and the test see it.
struct Shown {
    // The flags come in this order in the expected rows, and progress may be left out, as marks
    // do. The defaulted comparison is exact even for the float, which is why the tables use
    // fractions such as 0.25 and 0.75 that a float holds without rounding.
    bool enabled, running, mark;
    float progress = 0;
    bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print readable badges: a running one at three quarters comes out as
// {110 0.75}.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.enabled << s.running << s.mark << " " << s.progress << "}";
}

class RoomFixture : public ::testing::Test {
protected:
    void Frame() { world.Update(1.0f / 60); }

    // A controller over the room with the given number of badges, as the station makes them.
    RoomInvestigationController& Controller(int badges) {
        // Every call adds another root named Room to the same scene, so a test that calls this in
        // a loop has to destroy the previous room first.
        platform::Node& room = scene.CreateRoot("Room");
        auto& controller = room.AddComponent<RoomInvestigationController>(router, investigations);
        controller.SetRoomId(kRoom);
        for (int i = 0; i < badges; ++i) {
            platform::Node& badge = room.CreateChild("Badge" + std::to_string(i));
            // The child names matter: Badges() looks up Running and Finished, and the countdown
            // test reads the width of Running/Bar/Fill.
            badge.CreateChild("Running").CreateChild("Bar").CreateChild("Fill").AddComponent<WorldSprite>(
                "fill", platform::Vec2{1, 0.2f}, 0);
            badge.CreateChild("Finished");
            controller.AddBadge(badge.AddComponent<InvestigationStatusViewModel>());
        }
        // Runs one update so that the caller gets badges already filled. The cases must therefore
        // be assigned before this method is called.
        Frame();
        return controller;
    }

    // Besides collecting the badges, checks that the nodes' active state agrees with the view
    // model, so that a property which never reaches the scene fails here too.
    static std::vector<Shown> Badges(const RoomInvestigationController& controller) {
        std::vector<Shown> shown;
        for (const InvestigationStatusViewModel* b : controller.Badges()) {
            const platform::Node& node = b->GetNode();
            EXPECT_EQ(node.ActiveSelf(), b->IsEnabled());
            // A badge off shows nothing, whatever it showed before; else the player sees its properties.
            if (!b->IsEnabled()) {
                shown.push_back({false, false, false});
                continue;
            }
            EXPECT_EQ(node.Find("Running")->ActiveSelf(), b->IsDuringProcess());
            EXPECT_EQ(node.Find("Finished")->ActiveSelf(), b->HasNotification());
            // Progress is read for a running badge only; a mark reports 0, whatever its timer
            // holds.
            shown.push_back({b->IsEnabled(), b->IsDuringProcess(), b->HasNotification(),
                             b->IsDuringProcess() ? b->TimerProgress() : 0});
        }
        return shown;
    }

    platform::CaptureLog log;
    platform::SceneWorld world{log};
    platform::Scene& scene = world.CreateScene("Station");
    ScriptedInvestigations investigations;
    RecordingRouter router;
};

using RoomBadgesTest = RoomFixture;

TEST_F(RoomBadgesTest, BadgesFollowTheActiveCasesRunningAndMarksMixedAndStopAtTheirNumber) {
    const Shown off{false, false, false};
    struct Row {
        const char* what;
        std::vector<RoomCase> cases;
        int badges;
        std::vector<Shown> expected;
    };
    // Worked values: 90 s left of 120 gives 0.25, and 60 of 60 gives 0. One second past the end of
    // 60 would come to more than 1 and is held at 1, and a stage of zero length counts as done
    // instead of dividing by zero.
    const std::vector<Row> rows = {
        {"two running and a mark, three badges",
         {Running("a", 30s, 120), Running("b", 60s, 60), Mark("c")},
         3,
         {{true, true, false, 0.75f}, {true, true, false, 0}, {true, false, true}}},
        {"the same with two badges: the third case is not shown",
         {Running("a", 30s, 120), Running("b", 60s, 60), Mark("c")},
         2,
         {{true, true, false, 0.75f}, {true, true, false, 0}}},
        {"a mark between two running stages keeps its place",
         {Running("a", 90s, 120), Mark("b"), Running("c", 0s, 60)},
         3,
         {{true, true, false, 0.25f}, {true, false, true}, {true, true, false, 1}}},
        {"a stage past its end and one of no duration are done",
         {Running("a", -1s, 60), Running("b", 0s, 0)},
         3,
         {{true, true, false, 1}, {true, true, false, 1}, off}},
        {"nothing in the room", {}, 3, {off, off, off}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        investigations.Cases = row.cases;
        auto& controller = Controller(row.badges);
        EXPECT_EQ(Badges(controller), row.expected);
        // Cases that leave switch their badges off.
        investigations.Cases.resize(std::min<std::size_t>(row.cases.size(), 1));
        // At most the first case is left now. With three cases on three badges, the second and
        // third badge must go off in this frame; the loop starts behind the cases that remain.
        Frame();
        for (std::size_t i = investigations.Cases.size(); i < controller.Badges().size(); ++i)
            EXPECT_EQ(Badges(controller)[i], off) << i;
        // The room has to be gone before the next row builds its own under the same name.
        controller.GetNode().Destroy();
        world.CollectDestroyed();
    }
}

// With 45 s left of 60 the bar stands at a quarter, with 15 s left at three quarters. Comparing
// the two widths as a ratio keeps the test independent of how wide a full bar is.
TEST_F(RoomBadgesTest, TheCountdownBarGrowsWithTheStage) {
    investigations.Cases = {Running("a", 45s, 60)};
    auto& controller = Controller(1);
    const platform::Node& badge = controller.Badges()[0]->GetNode();
    const auto& fill = badge.Find("Running/Bar/Fill")->RequireComponent<WorldSprite>();
    EXPECT_FLOAT_EQ(controller.Badges()[0]->TimerProgress(), 0.25f);
    // Copied as a number, since fill refers to the live sprite and its size changes in the next
    // frame.
    const float quarter = fill.Size().X;
    investigations.Cases = {Running("a", 15s, 60)};
    Frame();
    EXPECT_EQ(controller.Badges()[0]->InvestigationTimer(), 15s);
    EXPECT_FLOAT_EQ(fill.Size().X, quarter * 3);
}

// The first badge is clicked, and it shows the running case a, yet case b opens. What a click does
// depends on whether the room has a marked case, not on which badge was hit.
TEST_F(RoomBadgesTest, AMarkOpensTheFirstMarkedCaseAndTheListACountdownOnlyTheList) {
    investigations.Cases = {Running("a", 30s, 60), Mark("b"), Mark("c")};
    auto& controller = Controller(3);
    controller.Badges()[0]->OnClick();
    EXPECT_EQ(router.Routes, std::vector<std::string>({"Investigation/Info?investigationId=b", "Investigation/List"}));
    router.Routes.clear();
    investigations.Cases = {Running("a", 30s, 60)};
    Frame();
    controller.Badges()[0]->OnClick();
    EXPECT_EQ(router.Routes, std::vector<std::string>{"Investigation/List"});
}

using RoomSlotsTest = RoomFixture;

TEST_F(RoomSlotsTest, FourStagesLightFourSlotsAndWhenTheThirdEndsOnlySlotFourStops) {
    platform::Node& room = scene.CreateRoot("Room");
    auto& animator = room.AddComponent<framework::Animator>();
    auto& slots = room.AddComponent<RoomInvestigationViewModel>(investigations);
    slots.SetRoomId(kRoom);
    slots.SetAnimator(&animator);
    std::vector<std::string> raised;
    // The callback writes into raised by reference, so raised is declared first and outlives the
    // subscription.
    auto listening = slots.PropertyChanged().Subscribe(
        [&raised](platform::IBindable&, const std::string& name) { raised.push_back(name); });
    auto lit = [&slots] {
        std::vector<bool> on;
        for (int n = 1; n <= RoomInvestigationViewModel::SlotCount; ++n) on.push_back(slots.IsEnable(n));
        return on;
    };

    // A fifth stage, and a mark, light nothing more.
    investigations.Cases = {Running("a", 9s, 10), Running("b", 9s, 10), Mark("m"),
                            Running("c", 9s, 10), Running("d", 9s, 10), Running("e", 9s, 10)};
    Frame();
    EXPECT_EQ(lit(), std::vector<bool>({true, true, true, true}));
    for (int n = 1; n <= 4; ++n) {
        // Consuming the start triggers clears them, so one found set further down comes from a
        // later change.
        EXPECT_TRUE(animator.ConsumeTrigger(RoomInvestigationViewModel::AnimatorTriggerStart(n))) << n;
        EXPECT_FALSE(animator.IsTriggerSet(RoomInvestigationViewModel::AnimatorTriggerStop(n))) << n;
    }
    // Three names for each of the four slots: the enabled flag, the start trigger and the stop
    // trigger.
    EXPECT_EQ(raised.size(), 12u);
    raised.clear();
    Frame();
    EXPECT_TRUE(raised.empty());  // no change, no trigger

    // The third stage ends and the fifth with it: the fourth moves to slot 3, which stays on.
    investigations.Cases = {Running("a", 9s, 10), Running("b", 9s, 10), Running("d", 9s, 10)};
    // Slots follow the number of running stages, not which case is which. Going from five to three
    // leaves slots 1 to 3 on, so slot 3 raises nothing although it now stands for case d.
    Frame();
    EXPECT_EQ(lit(), std::vector<bool>({true, true, true, false}));
    EXPECT_EQ(raised, std::vector<std::string>({"IsEnable4", "AnimatorTriggerStart4", "AnimatorTriggerStop4"}));
    EXPECT_TRUE(animator.IsTriggerSet(RoomInvestigationViewModel::AnimatorTriggerStop(4)));
    EXPECT_FALSE(animator.IsTriggerSet(RoomInvestigationViewModel::AnimatorTriggerStart(4)));
    EXPECT_FALSE(animator.IsTriggerSet(RoomInvestigationViewModel::AnimatorTriggerStop(3)));

    // A slot switched on again swaps its triggers back.
    slots.SetValue(3, true);
    // SetValue counts from zero while IsEnable and the trigger names count from one, so index 3 is
    // slot 4.
    EXPECT_TRUE(animator.IsTriggerSet(RoomInvestigationViewModel::AnimatorTriggerStart(4)));
    EXPECT_FALSE(animator.IsTriggerSet(RoomInvestigationViewModel::AnimatorTriggerStop(4)));
    slots.SetValue(4, true);  // no fifth slot
    // An index below the range is ignored just like one above it.
    slots.SetValue(-1, true);
    EXPECT_EQ(lit(), std::vector<bool>({true, true, true, true}));
}

TEST_F(RoomSlotsTest, AFigureComesOnItsStartTriggerMovesWhileItStaysAndGoesOnItsStop) {
    platform::Node& room = scene.CreateRoot("Room");
    auto& animator = room.AddComponent<framework::Animator>();
    platform::Node& slot = room.CreateChild("Slot2");
    platform::Node& figureNode = slot.CreateChild("Figure");
    auto& sprite = figureNode.AddComponent<WorldSprite>("officer", platform::Vec2{1, 2}, 0);
    // The figure listens for the triggers of slot 2 and moves the child node, while the component
    // itself sits on the slot.
    auto& figure = slot.AddComponent<RoomSlotFigure>(2, RoomSlotFigure::Motion::Bob);
    figure.SetAnimator(&animator);
    Frame();
    EXPECT_FALSE(figure.IsShown());

    animator.SetTrigger(RoomInvestigationViewModel::AnimatorTriggerStart(1));  // another slot's
    Frame();
    EXPECT_FALSE(figure.IsShown());
    animator.SetTrigger(RoomInvestigationViewModel::AnimatorTriggerStart(2));
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        // Keeps the peak over half a second of frames, because the height at a single frame may be
        // near the bottom of the bob.
        highest = std::max(highest, figureNode.LocalTransform().LocalPosition.Y);
    }
    EXPECT_TRUE(figure.IsShown());
    EXPECT_GT(highest, 0.02f);  // it bobs

    animator.SetTrigger(RoomInvestigationViewModel::AnimatorTriggerStop(2));
    Frame();
    EXPECT_TRUE(figure.IsLeaving());
    // Leaving is gradual: after one frame the sprite is already shorter than its full height of 2,
    // and half a second later the figure is gone.
    EXPECT_LT(sprite.Size().Y, 2.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(figure.IsShown());
    EXPECT_EQ(sprite.Size().Y, 2.0f);  // whole again for its next entrance
}

using RoomWindowRowsTest = RoomFixture;

// Four is the least number of rows, not the most: a capacity of two is padded with two locked
// rows, while a capacity of five gives five rows.
TEST_F(RoomWindowRowsTest, RunningStagesThenFreePlacesThenLockedOnesUpToFour) {
    model::RoomConfig room;
    room.Id = kRoom;
    room.UsedInInvestigations = true;
    model::RoomItemConfig item;
    struct Row {
        const char* what;
        std::vector<RoomCase> cases;
        std::int32_t max;
        // Per row: "run <lid> <progress>%", "free" or "locked".
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"a capacity of two with one stage running",
         {Running("a", 30s, 120), Mark("b")},
         2,
         {"run Lid_a 75%", "free", "locked", "locked"}},
        {"a capacity of five and nothing running", {}, 5, {"free", "free", "free", "free", "free"}},
        {"a capacity of four, full",
         {Running("a", 1s, 1), Running("b", 1s, 1), Running("c", 1s, 1), Running("d", 1s, 1)},
         4,
         {"run Lid_a 0%", "run Lid_b 0%", "run Lid_c 0%", "run Lid_d 0%"}},
        {"no capacity", {}, 0, {"locked", "locked", "locked", "locked"}},
    };
    platform::Node& node = scene.CreateRoot("Panel");
    auto& panel = node.AddComponent<RoomWindowCommonPartViewModel>();
    panel.SetInvestigations(investigations);
    panel.InitCommonInfo(item, 0, room);
    EXPECT_EQ(panel.Stages().Count(), 0u);  // the upgrades tab shows: no rows are made
    panel.SetInvestigationTabIsShow(true);
    // One panel serves all the rows in turn, so each also checks that the state before it is
    // replaced, as when five free places give way to four running stages.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        investigations.Cases = row.cases;
        investigations.Max = row.max;
        Frame();
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < panel.Stages().Count(); ++i) {
            const auto& r = *panel.Stages()[i];
            if (r.IsInProgress()) {
                EXPECT_TRUE(r.IsActive());
                // Rounding to whole percent keeps small float errors out of the compared text.
                shown.push_back("run " + r.LidName() + " " + std::to_string(std::lround(r.Progress() * 100)) + "%");
            } else {
                // A place without a stage must carry no lid name or time, including one that
                // showed a running stage in the previous row of the table.
                EXPECT_TRUE(r.LidName().empty());
                EXPECT_EQ(r.Time(), platform::TimeSpan::zero());
                shown.push_back(r.IsActive() ? "free" : "locked");
            }
        }
        EXPECT_EQ(shown, row.expected);
    }
    // With the upgrades tab the rows keep their last state.
    panel.SetInvestigationTabIsShow(false);
    investigations.Max = 1;
    Frame();
    EXPECT_EQ(panel.Stages().Count(), 4u);
}

}  // namespace
}  // namespace precinct::station
