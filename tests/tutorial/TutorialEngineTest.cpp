// The tutorial engine: which stages and triggers are built and started, each kind of step, the
// variants' decisions, the per-frame hand-over between stages, and disposal ending every wait.
#include <gtest/gtest.h>

#include "TutorialTestbed.h"
#include "model/tutorial/TutorialConfigs.h"
#include "tutorial/engine/TutorialScriptClasses.h"

namespace precinct::tutorial::test {
namespace {

namespace Names = model::TutorialScriptClassNames;
using Type = TutorialStepType;

// "done" has the lowest order and would run first if completed rows were built. The two rows of
// order 2 keep the order in which they were stored, and "late" goes last although it was stored
// first.
TEST(TutorialStart, StagesRunInOrderWithTheStoresOrderBetweenEqualOrdersAndCompletedOnesAreNotBuilt) {
    Testbed bed(Content{Stage("late", 5), Stage("tie_first", 2), Stage("done", 1), Stage("tie_second", 2)});
    bed.Data().AddCompleted("done");
    EXPECT_EQ(bed.Start(), "tie_first");
    EXPECT_EQ(bed.StageIds(), (std::vector<std::string>{"tie_first", "tie_second", "late"}));
    EXPECT_EQ(bed.RunningStages(), std::vector<std::string>{"tie_first"});
    EXPECT_TRUE(bed.log.Contains("[Tutor] Init"));
    EXPECT_TRUE(bed.log.Contains("[Tutor] Started with stage: tie_first"));
}

TEST(TutorialStart, AnUnavailableStageStaysUnstartedAndTheNextAvailableRuns) {
    Testbed bed(Content{Stage("build", 1, {{"RequiredFeature", "StationFeature"}}),
                        Stage("patrol", 2, {{"ViewPath", "Tutorial/Patrol"}})});
    // Gives the stage something to wait for. Without a step it would complete as soon as it
    // started, and the frames below could not show that it keeps running.
    bed.canvases->Templates["Tutorial/Patrol"] = {EventStep(Type::WaitEvent, "day_finished")};
    EXPECT_EQ(bed.Start(), "patrol");
    EXPECT_EQ(bed.StageIds(), (std::vector<std::string>{"build", "patrol"}));
    EXPECT_EQ(bed.RunningStages(), std::vector<std::string>{"patrol"});
    // The frames give the engine the chance to change stages. It must not go back to the earlier
    // stage while that one is unavailable and the later one has not ended.
    bed.Frames(3);
    EXPECT_EQ(bed.RunningStages(), std::vector<std::string>{"patrol"});
}

TEST(TutorialStart, WithEveryStageCompletedNoneRunsAndTheLogSaysNone) {
    // An empty configuration and one whose rows are all completed have to end the same way, down
    // to the log line.
    for (const bool noRows : {true, false}) {
        Testbed bed(noRows ? Content{} : Content{Stage("a", 1), Stage("b", 2)});
        if (!noRows) {
            bed.Data().AddCompleted("a");
            bed.Data().AddCompleted("b");
        }
        EXPECT_EQ(bed.Start(), std::nullopt);
        EXPECT_TRUE(bed.log.Contains("[Tutor] Started with stage: None")) << noRows;
        EXPECT_TRUE(bed.StageIds().empty());
    }
}

// The name in the route's query is what the probe records, so its list shows that the route ran
// once and with the right argument.
TEST(TutorialStart, AStageRouteRunsBeforeTheStageCountsAsRunningAndAFailingRouteFailsTheStart) {
    Testbed bed(Content{Stage("city", 1, {{"Route", "Probe/Go?name=city"}})});
    EXPECT_EQ(bed.Start(), "city");
    EXPECT_EQ(bed.probe->Ran, std::vector<std::string>{"city"});
    EXPECT_TRUE(bed.log.Contains("[Tutor] city: Load scene"));
    EXPECT_TRUE(bed.log.Contains("[Tutor] city: scene loaded"));

    Testbed failing(Content{Stage("city", 1, {{"Route", "Probe/Fail"}})});
    // Started through the controller itself, because the test needs the task's status. A failing
    // route ends the task as failed, and the stage does not count as running.
    auto started = platform::Get<model::ITutorialController>(failing.container).Start();
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_EQ(started.Status(), platform::TaskStatus::Failed);
    EXPECT_TRUE(failing.RunningStages().empty());
}

TEST(TutorialStart, EveryNameARowMayGiveMakesItsClass) {
    // A row's ClassName is checked against the model's list when the configuration loads; the table
    // must then make each of them.
    Testbed bed;
    const auto& classes = platform::Get<TutorialScriptClasses>(bed.container);
    for (std::string_view name : Names::All) {
        EXPECT_TRUE(classes.Knows(name)) << name;
        EXPECT_NE(classes.Create(name), nullptr) << name;
    }
    // A name outside the list is refused with an exception and not answered with a null pointer.
    EXPECT_THROW(classes.Create("Tutorial.Nope"), platform::ArgumentError);
}

TEST(TutorialStart, TheControllerIsTheRouteControllerTutorialButNoRouteReachesTheStartUpsOperations) {
    Testbed bed;
    // Resolved for its effect alone; the returned reference is not used. The router is asked for
    // the controller straight afterwards.
    platform::Get<model::ITutorialController>(bed.container);
    EXPECT_NE(bed.router->FindController("Tutorial"), nullptr);
    // Searching backwards from position 0 can only match at the start of the text, so this is a
    // test for the prefix. No listed route may begin with the controller's name.
    for (const auto& route : bed.router->FindAllRoutes()) EXPECT_NE(route.rfind("TutorialController/", 0), 0u) << route;
}

// A trigger that cannot start must not take the others or the stage down with it. The two left
// over keep their stored order, and the log tells the unavailable trigger from the failing one.
TEST(TutorialTriggers, UnavailableOrFailingTriggersAreDroppedAndTheRestRunBesideTheStage) {
    Testbed bed(Content{Trigger("needs_flag", {{"RequiredFeature", "Gangs"}}),
                        Trigger("broken", {{"ViewPath", "Tutorial/Broken"}}), Trigger("fine"), Trigger("also_fine"),
                        Stage("stage", 1)});
    bed.canvases->Templates["Tutorial/Broken"] = {};
    EXPECT_EQ(bed.Start(), "stage");
    EXPECT_EQ(bed.TriggerIds(), (std::vector<std::string>{"fine", "also_fine"}));
    EXPECT_TRUE(bed.log.Contains("[Tutor] skip trigger tutorial needs_flag: is not available"));
    EXPECT_TRUE(bed.log.Contains("[Tutor] Can not start broken: std::runtime_error: the template"));
}

// One script whose canvas holds the given steps; the script starts at once.
struct OneScript {
    // Order 3 gives the analytics steps their "03" prefix. The script is already running when the
    // constructor returns, so an event sent by its first step is gone before a test can subscribe.
    // A row passed in has to keep the id "s" and the same view path.
    explicit OneScript(std::vector<TutorialStepScript> steps, Json row = Stage("s", 3, {{"ViewPath", "Tutorial/S"}}))
        : bed(Content{std::move(row)}) {
        bed.canvases->Templates["Tutorial/S"] = std::move(steps);
        EXPECT_EQ(bed.Start(), "s");
    }
    bool Completed() { return bed.Data().IsCompleted("s"); }
    Testbed bed;
};

TEST(TutorialSteps, EachKindWaitsForWhatItNamesThenTheScriptCompletes) {
    struct Case {
        const char* Name;
        TutorialStepScript Step;
        std::function<void(Testbed&)> Finish;  // what ends the step
        // An analytics step is the stage's order, the step's index and a name: "03_00_intro" is
        // step 0 of the stage with order 3. The completion entry has index 00 whatever the number
        // of steps, and a wait in seconds adds no entry of its own.
        std::vector<std::string> Steps;        // the analytics steps up to the end
    };
    const Case cases[] = {
        {"a window until it is closed",
         WindowStep("intro"),
         [](Testbed& bed) { EXPECT_TRUE(bed.Canvas("Tutorial/S")->Close("intro")); },
         {"03_00_intro", "03_00_s_complete"}},
        {"a signal",
         EventStep(Type::WaitEvent, "room_opened"),
         [](Testbed& bed) { bed.Fire("room_opened"); },
         {"03_00_room_opened", "03_00_s_complete"}},
        {"a call to appear",
         EventStep(Type::ExistCall, "robbery"),
         [](Testbed& bed) { bed.Fire("robbery_appear"); },
         {"03_00_robbery_appear", "03_00_s_complete"}},
        {"wall-clock seconds", SecondsStep(0.5f), [](Testbed& bed) { bed.Frames(30); }, {"03_00_s_complete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Testbed bed(Content{Stage("s", 3, {{"ViewPath", "Tutorial/S"}})});
        bed.canvases->Templates["Tutorial/S"] = {c.Step};
        ASSERT_EQ(bed.Start(), "s");
        // A frame is a sixtieth of a second, so 29 of them make about 0.48 seconds, just short of
        // the half-second step. The unrelated signal that follows must not end a wait either.
        bed.Frames(29);
        bed.Fire("something_else");
        EXPECT_FALSE(bed.Data().IsCompleted("s")) << "ended before its cause";
        c.Finish(bed);
        EXPECT_TRUE(bed.Data().IsCompleted("s"));
        EXPECT_EQ(bed.analytics->Steps(), c.Steps);
        // Completing a script saves once, and each analytics event sent on the way is marked for
        // flushing.
        EXPECT_EQ(bed.saver->Saves, 1);
        for (const auto& e : bed.analytics->Events) EXPECT_TRUE(e.Flush);
    }
}

// The second step's signal is fired while the script still waits for "go". The call is remembered,
// so its step is passed as soon as it is reached and leaves no entry. The plain signal is lost and
// has to come again.
TEST(TutorialSteps, ACallThatAppearedBeforeItsStepCountsButASignalThatCameBeforeItsStepDoesNot) {
    struct Case {
        TutorialStepScript Step;
        std::string Signal;
        bool DoneAtOnce;
        std::vector<std::string> Steps;  // after the second signal, when one is needed
    };
    const Case cases[] = {
        {EventStep(Type::ExistCall, "robbery"), "robbery_appear", true, {"01_00_go", "01_00_s_complete"}},
        {EventStep(Type::WaitEvent, "room_opened"),
         "room_opened",
         false,
         {"01_00_go", "01_01_room_opened", "01_00_s_complete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Signal);
        Testbed bed(Content{Stage("s", 1, {{"ViewPath", "Tutorial/S"}})});
        bed.canvases->Templates["Tutorial/S"] = {EventStep(Type::WaitEvent, "go"), c.Step};
        ASSERT_EQ(bed.Start(), "s");
        bed.Fire(c.Signal);
        EXPECT_FALSE(bed.Data().IsCompleted("s"));
        bed.Fire("go");
        EXPECT_EQ(bed.Data().IsCompleted("s"), c.DoneAtOnce);
        // Ends the wait in the plain signal's case. In the call's case the script has already
        // completed, and the signal must not add anything to its analytics steps.
        bed.Fire(c.Signal);
        EXPECT_TRUE(bed.Data().IsCompleted("s"));
        EXPECT_EQ(bed.analytics->Steps(), c.Steps);
    }
}

TEST(TutorialSteps, WallClockSecondsRunOnThroughTheDaysPauseAndSpeed) {
    // The wait counts the frame time the frame source delivers, which nothing of the day scales.
    OneScript one({SecondsStep(1.0f), EventStep(Type::SendEvent, "waited")});
    std::vector<std::string> heard;
    auto listening = one.bed.signals->Subscribe<model::GenericSignal>(
        [&heard](const model::GenericSignal& s) { heard.push_back(s.Name()); });
    // 59 frames are about 0.98 seconds, so nothing may be heard yet. The sixtieth reaches the full
    // second, and within that same frame the event is sent and the script completes.
    one.bed.Frames(59);
    EXPECT_TRUE(heard.empty());
    one.bed.Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"waited"});
    EXPECT_TRUE(one.Completed());
    EXPECT_EQ(one.bed.analytics->Steps(), (std::vector<std::string>{"03_01_waited", "03_00_s_complete"}));
}

// The error stops the run before the second step, so nothing is sent to analytics. The script is
// not completed and still counts as running, which keeps the engine from handing over to another
// stage.
TEST(TutorialSteps, AStepOfUnknownTypeEndsTheRunWithALoggedErrorAndTheScriptNeverCompletes) {
    // One value below and one above the known step types, forced in by a cast.
    for (const int type : {0, 9}) {
        OneScript one({{static_cast<Type>(type), "", 0, ""}, EventStep(Type::SendEvent, "never")});
        EXPECT_FALSE(one.Completed()) << type;
        EXPECT_TRUE(one.bed.log.Contains("[Tutor] s: run stopped: precinct::platform::ArgumentError: type: step 0"))
            << type;
        EXPECT_TRUE(one.bed.analytics->Steps().empty());
        EXPECT_EQ(one.bed.RunningStages(), std::vector<std::string>{"s"});
    }
}

TEST(TutorialSteps, AScriptWithoutStepsCompletesAsSoonAsItStarts) {
    // A canvas with an empty step list and a row without a view path both complete during the
    // start, with no frame needed. Only the first logs that a canvas was loaded.
    for (const bool withCanvas : {true, false}) {
        Testbed bed(Content{Stage("s", 1, {{"ViewPath", withCanvas ? "Tutorial/S" : ""}})});
        bed.canvases->Templates["Tutorial/S"] = {};
        EXPECT_EQ(bed.Start(), "s");
        EXPECT_TRUE(bed.Data().IsCompleted("s"));
        EXPECT_EQ(bed.log.Contains("[Tutor] s: canvas loaded"), withCanvas);
        EXPECT_TRUE(bed.log.Contains("[Tutor] s completed"));
    }
}

// The trigger and the stage wait for the same name at the same time. A single signal has to end
// both waits, so the first script to take it must not use it up.
TEST(TutorialSteps, ASignalEndsTheMatchingWaitsOfEveryScript) {
    Testbed bed(Content{Trigger("t", {{"ViewPath", "Tutorial/T"}}), Stage("s", 1, {{"ViewPath", "Tutorial/S"}})});
    bed.canvases->Templates["Tutorial/T"] = {EventStep(Type::WaitEvent, "shared")};
    bed.canvases->Templates["Tutorial/S"] = {EventStep(Type::WaitEvent, "shared")};
    ASSERT_EQ(bed.Start(), "s");
    bed.Fire("");  // ignored
    bed.Fire("shared");
    EXPECT_TRUE(bed.Data().IsCompleted("t"));
    EXPECT_TRUE(bed.Data().IsCompleted("s"));
}

// The two steps just send events and do not wait, so the variant's decision shows in full in the
// analytics as soon as the start returns.
TEST(TutorialVariants, EachDecidesWhetherAndWhereItsStepsBegin) {
    const std::vector<TutorialStepScript> steps = {EventStep(Type::SendEvent, "first"),
                                                   EventStep(Type::SendEvent, "last")};
    struct Case {
        const char* Name;
        std::string_view ClassName;
        std::function<void(Testbed&)> Arrange;
        std::vector<std::string> Steps;
        std::vector<std::string> CasesShown;
    };
    const std::vector<std::string> all = {"01_00_first", "01_01_last", "01_00_s_complete"};
    // The last step keeps its own index 01 although it is the first to run: the number is the
    // step's place in the canvas, not a count of steps done.
    const std::vector<std::string> lastOnly = {"01_01_last", "01_00_s_complete"};
    const Case cases[] = {
        {"first patrol, no day finished",
         Names::FirstPatrol,
         [](Testbed& b) { b.profile->Data()->FinishedDays = 0; },
         all,
         {}},
        {"first patrol, one day finished",
         Names::FirstPatrol,
         [](Testbed& b) { b.profile->Data()->FinishedDays = 1; },
         {"01_00_s_complete"},
         {}},
        {"first patrol, two days finished",
         Names::FirstPatrol,
         [](Testbed& b) { b.profile->Data()->FinishedDays = 2; },
         all,
         {}},
        {"build, items at level 1",
         Names::BuildStep,
         [](Testbed& b) {
             b.station->AddRoom({1, 1});
         },
         all,
         {}},
        {"build, an item above level 1",
         Names::BuildStep,
         [](Testbed& b) {
             // The first room holds nothing above level 1, so the item at level 2 is only found if
             // the search goes on to the second room. One such item is enough to begin at the last
             // step.
             b.station->AddRoom({1});
             b.station->AddRoom({1, 2});
         },
         lastOnly,
         {}},
        {"case, not taken", Names::InvestigationStep, nullptr, all, {}},
        {"case, taken without a finished stage",
         Names::InvestigationStep,
         [](Testbed& b) { b.investigations->States.push_back(TutorialCase(0)); },
         all,
         {}},
        {"case, a finished stage",
         Names::InvestigationStep,
         [](Testbed& b) { b.investigations->States.push_back(TutorialCase(1)); },
         lastOnly,
         {"TutorialInvestigation"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Testbed bed(Content{Stage("s", 1, {{"ViewPath", "Tutorial/S"}}, c.ClassName)});
        bed.canvases->Templates["Tutorial/S"] = steps;
        // The state has to be in place before the start, because the variant decides then where
        // its steps begin.
        if (c.Arrange) c.Arrange(bed);
        ASSERT_EQ(bed.Start(), "s");
        EXPECT_TRUE(bed.Data().IsCompleted("s"));
        EXPECT_EQ(bed.analytics->Steps(), c.Steps);
        EXPECT_EQ(bed.caseWindow->Shown, c.CasesShown);
    }
}

// Two finished stages would normally lead to the last step and open the case window. With no steps
// there is no last one, so the script has to complete without opening it, whether its canvas is
// empty or has no template.
TEST(TutorialVariants, TheCaseStepWithoutStepsCompletesAtOnceAndOpensNothing) {
    for (const bool withCanvas : {true, false}) {
        Testbed bed(Content{Stage("s", 1, {{"ViewPath", "Tutorial/S"}}, Names::InvestigationStep)});
        if (withCanvas) bed.canvases->Templates["Tutorial/S"] = {};
        bed.investigations->States.push_back(TutorialCase(2));
        ASSERT_EQ(bed.Start(), "s");
        EXPECT_TRUE(bed.Data().IsCompleted("s"));
        EXPECT_TRUE(bed.caseWindow->Shown.empty());
    }
}

TEST(TutorialFrames, ACompletedStageGoesAtTheNextFrameAndTheNextAvailableStageStarts) {
    Testbed bed(Content{Stage("one", 1, {{"ViewPath", "Tutorial/One"}}),
                        Stage("locked", 2, {{"RequiredFeature", "Gangs"}}),
                        Stage("two", 3, {{"ViewPath", "Tutorial/Two"}})});
    bed.canvases->Templates["Tutorial/One"] = {EventStep(Type::WaitEvent, "done_one")};
    bed.canvases->Templates["Tutorial/Two"] = {EventStep(Type::WaitEvent, "done_two")};
    ASSERT_EQ(bed.Start(), "one");
    bed.Fire("done_one");
    // Completing a stage does not change the list. It stays there with its canvas until the next
    // frame, which removes it, disposes it and starts the next available one.
    EXPECT_EQ(bed.StageIds(), (std::vector<std::string>{"one", "locked", "two"}));
    EXPECT_NE(bed.Canvas("Tutorial/One"), nullptr);
    bed.Frames();
    EXPECT_EQ(bed.StageIds(), (std::vector<std::string>{"locked", "two"}));
    EXPECT_EQ(bed.Canvas("Tutorial/One"), nullptr) << "the completed stage is disposed";
    // The same frame passes over the unavailable stage in between, which remains in the list
    // without being started.
    EXPECT_EQ(bed.RunningStages(), std::vector<std::string>{"two"});
    bed.Fire("done_two");
    bed.Frames();
    EXPECT_EQ(bed.StageIds(), std::vector<std::string>{"locked"});
    // One more frame with just the unavailable stage left: it must not be started for lack of
    // others.
    bed.Frames();
    EXPECT_TRUE(bed.RunningStages().empty());
}

// Removal fills the gap with the last element and does not shift the rest. With "a" and "d"
// completed, "c" ends up in the first place, giving c, b, where an erase that keeps the order
// would give b, c. Both leave within one frame, although "d" was the last element itself.
TEST(TutorialFrames, ACompletedTriggerIsReplacedByTheLastAndDisposed) {
    Testbed bed(Content{Trigger("a", {{"ViewPath", "Tutorial/A"}}), Trigger("b", {{"ViewPath", "Tutorial/B"}}),
                        Trigger("c", {{"ViewPath", "Tutorial/C"}}), Trigger("d", {{"ViewPath", "Tutorial/D"}})});
    for (const char* path : {"Tutorial/A", "Tutorial/B", "Tutorial/C", "Tutorial/D"})
        bed.canvases->Templates[path] = {EventStep(Type::WaitEvent, std::string("end_") + path)};
    EXPECT_EQ(bed.Start(), std::nullopt);
    bed.Fire("end_Tutorial/A");
    bed.Fire("end_Tutorial/D");
    bed.Frames();
    EXPECT_EQ(bed.TriggerIds(), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(bed.canvases->Alive, (std::set<std::string>{"Tutorial/B", "Tutorial/C"}));
}

TEST(TutorialDispose, DisposingEndsEveryPendingWaitAndAllowsANewStart) {
    struct Case {
        const char* Name;
        TutorialStepScript Step;
        // Does what would have ended the step, after the script is disposed. For the window there
        // is nothing left to close, so it checks that the canvas is gone.
        std::function<void(Testbed&)> WouldEnd;
    };
    const Case cases[] = {
        {"window", WindowStep("intro"), [](Testbed& bed) { EXPECT_FALSE(bed.Canvas("Tutorial/S")); }},
        {"signal", EventStep(Type::WaitEvent, "go"), [](Testbed& bed) { bed.Fire("go"); }},
        {"call", EventStep(Type::ExistCall, "robbery"), [](Testbed& bed) { bed.Fire("robbery_appear"); }},
        {"seconds", SecondsStep(0.1f), [](Testbed& bed) { bed.Frames(20); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OneScript one({c.Step, EventStep(Type::SendEvent, "after")});
        // Disposing does not take the stage out of the service's list, so the reference stays
        // usable for the second start below.
        auto& stage = *one.bed.Service().Stages.front();
        stage.Dispose();
        EXPECT_FALSE(stage.IsRunning());
        EXPECT_TRUE(one.bed.canvases->Alive.empty()) << "the canvas goes with the script";
        c.WouldEnd(one.bed);
        EXPECT_FALSE(one.Completed());
        // The second step would report itself as "03_01_after". Its absence shows that ending the
        // wait did not let the script move on to the next step.
        for (const auto& step : one.bed.analytics->Steps()) EXPECT_NE(step, "03_01_after") << "the run went on";

        // Started again, it runs its steps from the start with a new canvas.
        auto again = stage.Start();
        ASSERT_TRUE(again.IsCompleted());
        again.Result();
        EXPECT_TRUE(stage.IsRunning());
        EXPECT_EQ(one.bed.canvases->Alive, std::set<std::string>{"Tutorial/S"});
    }
}

// The route is held open, so the script is caught in the middle of its start. That already counts
// as started: the second call fails through its task and throws when the result is read.
TEST(TutorialDispose, AScriptStartedTwiceRefusesAndOneDisposedWhileItsRouteRunsNeverRuns) {
    Testbed bed(Content{Stage("s", 1, {{"Route", "Probe/Hold"}, {"ViewPath", "Tutorial/S"}})});
    bed.canvases->Templates["Tutorial/S"] = {EventStep(Type::SendEvent, "ran")};
    auto start = platform::Get<model::ITutorialController>(bed.container).Start();
    EXPECT_FALSE(start.IsCompleted()) << "the stage's route is still loading";
    auto& stage = *bed.Service().Stages.front();
    auto second = stage.Start();
    EXPECT_EQ(second.Status(), platform::TaskStatus::Failed);
    EXPECT_THROW(second.Result(), platform::InvalidOperationError);

    stage.Dispose();
    // The route finishes only after the disposal. The interrupted start must not pick up again
    // from there: no canvas is made, and the step that would send "ran" leaves no entry.
    bed.probe->Held.SetResult();
    EXPECT_FALSE(stage.IsRunning());
    EXPECT_TRUE(bed.analytics->Steps().empty());
    EXPECT_TRUE(bed.canvases->Alive.empty());
}

}  // namespace
}  // namespace precinct::tutorial::test
