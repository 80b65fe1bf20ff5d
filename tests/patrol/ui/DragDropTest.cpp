// The drag-and-drop kit: the force tweener's phases and its end, the two movers, and a token dragged
// through the real event system over two drop targets (hover enter and exit, the drop, the fly-back),
// with the kit's wiring faults.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/save/Errors.h"
#include "patrol/ui/DragDrop.h"
#include "patrol/ui/ForceTweener.h"
#include "platform/log/Errors.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace precinct::patrol {
namespace {

using framework::AnimationCurve;
using platform::Vec2;
using State = ForceTweener::State;

// The straight-line distance, used both for how far a tween is from its target and for the length
// of a drag's leg.
float Gap(Vec2 a, Vec2 b) { return std::sqrt((a - b).SquaredLength()); }

// A tweener over a plain value chasing a fixed target, ticked at 1/10 s until it ends.
struct Chase {
    // The callbacks capture this, so a Chase must stay where it was built: a copy's tweener would
    // go on moving the value of the first one.
    explicit Chase(ForceTweenerSettings settings, Vec2 goal) : tweener(std::move(settings)), target(goal) {
        tweener.SetTargetGetter([this] { return this->target; })
            .SetValueGetter([this] { return value; })
            .SetValueSetter([this](Vec2 v) { value = v; })
            .SetOnComplete([this] { ++completed; });
    }
    // The phase after each tick, until the tween ends (at most 500 ticks).
    std::vector<State> Run() {
        // Repeats in a row are dropped, so three ticks in one phase give one entry. The tick that
        // ends the tween returns false before its state is looked at, so None does not appear in
        // the list.
        std::vector<State> phases;
        tweener.Begin();
        for (int i = 0; i < 500 && tweener.Tick(0.1f); ++i)
            if (phases.empty() || phases.back() != tweener.GetState()) phases.push_back(tweener.GetState());
        return phases;
    }
    ForceTweener tweener;
    Vec2 value, target;
    // Counts and does not just flag, so that a completion reported twice would show.
    int completed = 0;
};

// Curves that are 1 everywhere take the curve out of the sums, so a step follows from the force
// and the time alone. Each duration of 0.3 s spans about three of the 0.1 s ticks used here.
ForceTweenerSettings Settings(bool snapOnComplete) {
    ForceTweenerSettings s;
    s.ProgressionCurve = AnimationCurve::Constant(1);
    s.DepressionCurve = AnimationCurve::Constant(1);
    s.Force = 10;
    s.ProgressionDuration = 0.3f;
    s.DepressionDuration = 0.3f;
    s.DepressionPhaseOffset = 15;
    s.IsForceSetPositionOnComplete = snapOnComplete;
    return s;
}

TEST(ForceTweener, RunsItsPhasesInOrderAndEndsOnTheTargetOnlyWhenToldTo) {
    for (const bool snap : {true, false}) {
        SCOPED_TRACE(snap);
        Chase chase(Settings(snap), {100, 0});
        // A target 100 away is far enough, at a force of 10, for the constant phase to show
        // between the other two.
        EXPECT_EQ(chase.Run(), (std::vector<State>{State::Progression, State::Stagnation, State::Depression}));
        // The end is checked apart from the phases: a tween still running after the 500 ticks
        // would also leave Run, but not in state None.
        EXPECT_EQ(chase.tweener.GetState(), State::None);
        EXPECT_FALSE(chase.tweener.IsTweening());
        EXPECT_EQ(chase.completed, 1);
        if (snap)
            EXPECT_EQ(chase.value, (Vec2{100, 0}));
        else
            EXPECT_GT(Gap(chase.value, chase.target), 0.01f);  // where the depression phase left it
    }
}

TEST(ForceTweener, MovesByTheForceWhenFarAndByThatShareOfTheGapWhenNear) {
    // Without the snap, the value read after a tick is what the force alone has done.
    ForceTweenerSettings s = Settings(false);
    s.ProgressionDuration = 0;  // straight to the constant phase
    s.DepressionPhaseOffset = 0;
    Chase far(s, {100, 0});
    far.tweener.Begin();
    ASSERT_TRUE(far.tweener.Tick(0.1f));
    EXPECT_EQ(far.tweener.GetState(), State::Stagnation);
    // The step in this phase is not scaled by the tick's length: a force of 10 moves the value 10
    // units in 0.1 s, not 1.
    EXPECT_FLOAT_EQ(far.value.X, 10);  // 10 units towards a target 100 away

    // The first chase took its own copy of the settings, so changing them here does not touch it.
    s.Force = 0.5f;
    Chase near(s, {0.5f, 0});
    near.tweener.Begin();
    ASSERT_TRUE(near.tweener.Tick(0.1f));
    // The gap of 0.5 times the force of 0.5 is 0.25. Moving by the whole force would have landed
    // on the target at once.
    EXPECT_FLOAT_EQ(near.value.X, 0.25f);  // half of a gap under 1

    // The progression force grows with the time spent in the phase: curve x force x time.
    ForceTweenerSettings ramp = Settings(false);
    // The target is so far away that the gap cannot limit the first steps.
    Chase growing(ramp, {1000, 0});
    growing.tweener.Begin();
    growing.tweener.Tick(0.1f);
    EXPECT_NEAR(growing.value.X, 1.0f, 1e-4f);  // 1 x 10 x 0.1
    growing.tweener.Tick(0.1f);
    // The positions add up: 1 from the first tick and 2 from the second make 3. The time includes
    // the current tick, or the first one would not have moved at all.
    EXPECT_NEAR(growing.value.X, 3.0f, 1e-4f);  // then 1 x 10 x 0.2
}

// The cases share one tweener and build on each other: it is idle until Begin, refuses a second
// Begin while it runs, and is stopped at the end.
TEST(ForceTweener, RefusesMissingCallbacksASecondStartAndForceOutsideAMovingPhase) {
    ForceTweener t(Settings(true));
    // Gives the name of the refused parameter. The fixed text for a call that threw nothing turns
    // a missing check into a readable mismatch.
    const auto nameOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const framework::ArgumentNullError& e) {
            return e.ParamName();
        }
        return std::string("nothing thrown");
    };
    // An empty callback is refused when it is set, not later when a tick would call it.
    EXPECT_EQ(nameOf([&] { t.SetTargetGetter({}); }), "getter");
    EXPECT_EQ(nameOf([&] { t.SetValueGetter({}); }), "getter");
    EXPECT_EQ(nameOf([&] { t.SetValueSetter({}); }), "setter");
    EXPECT_EQ(nameOf([&] { t.SetOnComplete({}); }), "action");
    try {
        (void)t.GetForce(0);
        ADD_FAILURE() << "no force in state None";
    } catch (const platform::InvalidOperationError& e) {
        // The state goes into the message as its number, and None is 0.
        EXPECT_STREQ(e.what(), "Can't Provide Force For State 0");
    }
    // Begin itself does not ask for the callbacks: none has been accepted so far, and it still
    // starts.
    t.Begin();
    try {
        t.Begin();
        ADD_FAILURE() << "started twice";
    } catch (const platform::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Already Tweening");
    }
    // Stopped with its completion suppressed, nothing runs and the state is None again.
    int completed = 0;
    // Set while the tween is running, so the zero below shows that the stop suppressed the call
    // and not that there was nobody to tell.
    t.SetOnComplete([&] { ++completed; });
    t.StopTweening(true);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(t.GetState(), State::None);
}

// A screen with one canvas, the hovering service on its root, a token and two drop targets.
class DragScene : public ::testing::Test {
protected:
    DragScene() {
        world.CreateScene("Test");
        root = &world.ActiveScene().CreateRoot("Canvas");
        root->AddComponent<platform::RectTransform>();
        root->AddComponent<platform::Canvas>();
        // The service is in place before any target is made, because targets attach themselves to
        // it as they are added.
        service = &root->AddComponent<DragHoveringService>();
    }

    // With anchors and pivot at zero, the position is the box's corner: a box of 200 by 200 at
    // (500, 100) has its centre at (600, 200).
    platform::Node& Box(platform::Node& parent, const std::string& name, Vec2 at, Vec2 size) {
        platform::Node& node = parent.CreateChild(name);
        auto& rect = platform::EnsureRectTransform(node);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        // The image gives the box a graphic for the pointer to hit.
        node.AddComponent<platform::Image>();
        return node;
    }
    platform::Node& Target(const std::string& name, Vec2 at) {
        platform::Node& target = Box(*root, name, at, {200, 200});
        // The drop listener has to come before the dock element, which reports '_dropListener'
        // when it finds none.
        target.AddComponent<DropListener>();
        subscriptions.push_back(
            target.AddComponent<DropDockElement>().Dropped.AddListener([this, name] { Note("drop " + name); }));
        auto& hover = target.AddComponent<DragHoverableElement>();
        subscriptions.push_back(hover.Hovered.AddListener([this, name] { Note("enter " + name); }));
        subscriptions.push_back(hover.Unhovered.AddListener([this, name] { Note("exit " + name); }));
        return target;
    }
    // The token as the hotbar's template has it, with its mover flying back in a second.
    platform::Node& Token(const std::string& name, Vec2 at) {
        platform::Node& token = Box(*root, name, at, {100, 100});
        // The group, the listener and the mover all go on before DraggableElement, which looks for
        // them as it is added; DragHoveringElement needs the listener too.
        token.AddComponent<platform::CanvasGroup>();
        token.AddComponent<DragListener>();
        auto& relay = token.AddComponent<DragBindingHelper>();
        subscriptions.push_back(relay.DragStarted.AddListener([this, name] { Note("start " + name); }));
        subscriptions.push_back(relay.DragFinished.AddListener([this, name] { Note("finish " + name); }));
        auto& mover = token.AddComponent<DefaultDragMover>();
        mover.resetDuration = 1;
        // The tangents of 1 at both keys make the curve a straight line, so half of the time is
        // half of the way, which the fly-back test relies on.
        mover.resetCurve = AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});  // linear
        token.AddComponent<DraggableElement>();
        token.AddComponent<DragHoveringElement>();
        subscriptions.push_back(
            token.AddComponent<DroppedListener>().Dropped.AddListener([this, name] { Note("dropped " + name); }));
        return token;
    }
    void Note(const std::string& what) { notes.push_back(what); }
    static Vec2 Centre(platform::Node& node) {
        // The screen rectangle comes from the last layout. Arguments such as Centre(token) are
        // worked out before DragThrough lays out anything, so tests run a frame first.
        return node.GetComponent<platform::RectTransform>()->ScreenRect().Center();
    }
    static Vec2 At(platform::Node& node) { return node.GetComponent<platform::RectTransform>()->AnchoredPosition(); }
    // Press on the token, move through each point in steps of at most 20 pixels.
    void DragThrough(int pointer, Vec2 from, const std::vector<Vec2>& points) {
        ui.Layout();
        events.PointerDown(pointer, from);
        Vec2 at = from;
        for (const Vec2 to : points) {
            // A leg of 100 pixels takes 5 moves and one of 10 takes a single move. Small steps let
            // the pointer cross the edges of the targets instead of jumping over them.
            const int steps = std::max(1, static_cast<int>(Gap(at, to) / 20));
            for (int i = 1; i <= steps; ++i)
                events.PointerMove(pointer, at + (to - at) * (static_cast<float>(i) / static_cast<float>(steps)));
            // The next leg starts from the exact point, so rounding does not add up over several
            // legs.
            at = to;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Update(0.1f);
        // Laid out after the updates, so positions read next include what the movers did in these
        // frames.
        ui.Layout();
    }

    platform::CaptureLog log;
    platform::SceneWorld world{log};
    platform::FixedScreen screen{1000, 1000};
    platform::RecordingRenderBackend backend;
    platform::UiSystem ui{world, screen, backend};
    platform::EventSystem events{ui, log};
    platform::Node* root = nullptr;
    DragHoveringService* service = nullptr;
    // Kept for the length of the test, so that the listeners go on writing to notes.
    std::vector<platform::Subscription> subscriptions;
    std::vector<std::string> notes;
};

TEST_F(DragScene, ATokenDraggedOverTwoTargetsHoversEachInTurnDropsOnTheLastAndFliesBack) {
    platform::Node& a = Target("A", {500, 100});
    platform::Node& b = Target("B", {500, 600});
    platform::Node& token = Token("T", {100, 100});
    Frames(1);
    // Both targets have attached themselves; the token is not counted, as it hovers and is not
    // hovered over.
    ASSERT_EQ(service->AttachedCount(), 2u);
    const Vec2 home = At(token);

    DragThrough(0, Centre(token), {Centre(a), Centre(b)});
    EXPECT_TRUE(token.GetComponent<DragHoveringElement>()->IsCurrentDragger());
    // While dragged, the token lies under the pointer. Without this the raycast would hit the
    // token and not the target beneath it.
    EXPECT_FALSE(token.GetComponent<platform::CanvasGroup>()->BlocksRaycasts());
    // The pointer rises from 150 to 700, so the bound of 400 leaves some room below those 550.
    EXPECT_GT(At(token).Y, home.Y + 400);  // it followed the pointer
    events.PointerUp(0, Centre(b));
    // The order is part of the contract: the target hears of the drop before the token does, and B
    // is left only after the drag has finished, because the service lets go of its dragger last.
    EXPECT_EQ(notes, (std::vector<std::string>{"start T", "enter A", "exit A", "enter B", "drop B", "dropped T",
                                               "finish T", "exit B"}));
    EXPECT_EQ(service->CurrentDragger(), nullptr);
    EXPECT_TRUE(token.GetComponent<platform::CanvasGroup>()->BlocksRaycasts());

    // The fly-back: half way after half of its second, home at its end; moves meanwhile are ignored.
    const Vec2 released = At(token);
    // Five frames of 0.1 s are half of the reset duration of 1 s.
    Frames(5);
    EXPECT_NEAR(At(token).Y, (released.Y + home.Y) / 2, 1.0f);
    // If this move were taken, the token would not land exactly on its home below.
    token.GetComponent<DefaultDragMover>()->Move({0, 500});
    // With the five frames before, 1.3 s have passed, so the fly-back is over whatever the
    // rounding of the steps.
    Frames(8);
    EXPECT_EQ(At(token), home);
    EXPECT_FALSE(token.GetComponent<DefaultDragMover>()->IsResetting());
}

TEST_F(DragScene, ATokenLetGoOverNothingHoversAndDropsNothingAndADisabledMoverSnapsHome) {
    Target("A", {500, 100});
    platform::Node& token = Token("T", {100, 100});
    Frames(1);
    const Vec2 home = At(token);
    // The point is clear of A, which covers 500 to 700 across and 100 to 300 up, and so is the way
    // to it.
    DragThrough(0, Centre(token), {{150, 800}});
    events.PointerUp(0, {150, 800});
    EXPECT_EQ(notes, (std::vector<std::string>{"start T", "finish T"}));
    // Only 0.2 s of the 1 s have passed, so the mover is disabled in mid-flight and has to finish
    // the way at once.
    Frames(2);
    EXPECT_TRUE(token.GetComponent<DefaultDragMover>()->IsResetting());
    token.GetComponent<DefaultDragMover>()->SetEnabled(false);
    EXPECT_EQ(At(token), home);
    EXPECT_FALSE(token.GetComponent<DefaultDragMover>()->IsResetting());
}

TEST_F(DragScene, ADragBegunWithASecondFingerDownIsCancelled) {
    platform::Node& a = Target("A", {500, 100});
    platform::Node& token = Token("T", {100, 100});
    Frames(1);
    const Vec2 home = At(token);
    ui.Layout();
    // This finger has to be down before the token's press, since the check is made when the drag
    // begins. It touches no box.
    events.PointerDown(5, {900, 900});  // another finger, elsewhere
    DragThrough(0, Centre(token), {Centre(a)});
    events.PointerUp(0, Centre(a));
    // Not even a start is noted, so listeners need no clean-up for a cancelled drag.
    EXPECT_EQ(notes, std::vector<std::string>{});
    EXPECT_EQ(At(token), home);
    EXPECT_EQ(service->CurrentDragger(), nullptr);
}

TEST_F(DragScene, TheServiceTakesOneDraggerAtATimeAndEachTargetOnce) {
    platform::Node& a = Target("A", {500, 100});
    auto& first = Token("T1", {100, 100}).RequireComponent<DragHoveringElement>();
    auto& second = Token("T2", {100, 300}).RequireComponent<DragHoveringElement>();
    auto* hoverable = a.GetComponent<DragHoverableElement>();
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("nothing thrown");
    };
    // Calls the service directly, without pointer events, to reach states that a normal drag does
    // not produce.
    service->SetCurrentDragger(first);
    EXPECT_EQ(message([&] { service->SetCurrentDragger(second); }), "Drag Element Already Set");
    // The refused second dragger has not pushed out the first.
    EXPECT_EQ(service->CurrentDragger(), &first);
    service->RemoveDragger();
    EXPECT_EQ(message([&] { service->RemoveDragger(); }), "Drag Element Already Removed");
    // No frame has run yet, which shows that the target attached itself when it was added.
    EXPECT_EQ(message([&] { service->AttachElement(hoverable); }), "Element Already Exist");
    service->DetachElement(hoverable);
    EXPECT_EQ(message([&] { service->DetachElement(hoverable); }), "Element Missing");
    EXPECT_EQ(message([&] { service->OnDragged(nullptr); }), "Value cannot be null. (Parameter 'data')");
    // Enabled again, the target attaches itself again.
    hoverable->SetEnabled(false);
    // The target was detached by hand above, so the attachment seen next can only come from
    // enabling it.
    hoverable->SetEnabled(true);
    EXPECT_TRUE(hoverable->IsAttached());
}

TEST_F(DragScene, MisWiredPiecesReportWhatIsMissing) {
    // The first three cases each add the piece the one before lacked: nothing, then the mover,
    // then the mover and the listener.
    const struct {
        const char* name;
        std::function<void(platform::Node&)> build;
        const char* message;
    } cases[] = {
        {"no mover", [](platform::Node& n) { n.AddComponent<DraggableElement>(); }, "'_dragMover'"},
        {"no listener",
         [](platform::Node& n) {
             n.AddComponent<DefaultDragMover>();
             n.AddComponent<DraggableElement>();
         },
         "'_dragListener'"},
        {"no group",
         [](platform::Node& n) {
             n.AddComponent<DefaultDragMover>();
             n.AddComponent<DragListener>();
             n.AddComponent<DraggableElement>();
         },
         "'_canvasGroup'"},
        {"multi-touch",
         [](platform::Node& n) {
             // Built by hand and attached afterwards, so that the flag is already set when the
             // listener checks itself; AddComponent would give no chance to set it first.
             auto listener = std::make_shared<DragListener>();
             listener->isMultiTouch = true;
             n.Attach(listener, "DragListener");
         },
         "Multi Touch Not Supported"},
        {"hovering without a listener", [](platform::Node& n) { n.AddComponent<DragHoveringElement>(); },
         "'_dragListener'"},
        {"dock without a drop listener", [](platform::Node& n) { n.AddComponent<DropDockElement>(); },
         "'_dropListener'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect '_dragListener', so a message left from an earlier case could make a
        // later one pass.
        log.Clear();
        c.build(Box(*root, c.name, {0, 0}, {10, 10}));
        // The faults go to the log and are not thrown, and no frame runs in between: the report
        // comes from adding the component.
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
}

TEST_F(DragScene, TheSmoothMoverChasesItsTargetAndJumpsBackToTheStart) {
    platform::Node& node = Box(*root, "Smooth", {100, 100}, {50, 50});
    auto& mover = node.AddComponent<SmoothDragMover>();
    // The snap lets the arrival be compared exactly further down.
    mover.settings = Settings(true);
    mover.settings.Force = 40;
    mover.Move({300, 0});
    EXPECT_TRUE(mover.IsMoving());
    EXPECT_TRUE(mover.IsTweenRunning());
    // The move is an offset from where the node stands: (100, 100) plus (300, 0).
    EXPECT_EQ(mover.Target(), (Vec2{400, 100}));
    Frames(3);  // it moves towards the target, not onto it at once
    const float x = At(node).X;
    EXPECT_GT(x, 100);
    EXPECT_LT(x, 400);
    Frames(30);
    // At up to 40 units a tick, the 300 units are covered well within these frames.
    EXPECT_EQ(At(node), (Vec2{400, 100}));  // arrived: the tween ended on its target
    EXPECT_FALSE(mover.IsTweenRunning());

    mover.Move({0, 50});  // still the same drag: the tween starts no more
    mover.StopMoving();
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_EQ(mover.Tweener()->GetState(), State::None);
    mover.ResetMovePosition();
    // Back to where the node stood before the first move, at once and without a frame in between.
    EXPECT_EQ(At(node), (Vec2{100, 100}));
}

}  // namespace
}  // namespace precinct::patrol
