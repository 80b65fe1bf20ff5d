// The tutorial's views on a headless screen: windows shown by name and done when closed (by their
// button, a timer, a signal or an event binding), the day held while they are open, the canvas
// dropped mid-step, the highlight finding and following its element, and the object disabler.
#include <gtest/gtest.h>

#include "platform/scene/SceneErrors.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/views/ObjectDisabler.h"
#include "tutorial/views/TutorialCanvas.h"
#include "tutorial/views/TutorialHighlight.h"
#include "tutorial/views/TutorialStepWindow.h"

namespace precinct::tutorial {
namespace {

using testing::Stretched;
using testing::TutorialScreen;
using testing::UiNode;

// Settings are raw JSON pairs without braces, such as "pauseSimulation": true. The comma after the
// type is added only when there are some, since a trailing comma would break the JSON. Windows are
// written switched off unless active is passed, so most tests see a window turn on only through
// ShowWindow.
std::string Window(const std::string& name, const std::string& settings, const std::string& children = "",
                   bool active = false) {
    return Stretched(name, R"({"type": "TutorialStepWindow")" + (settings.empty() ? "" : ", " + settings) + "}",
                     children, active);
}

// Both arguments go in as raw JSON: steps is a whole array, so a canvas without steps needs "[]"
// and not an empty string, and windows is the child nodes already joined with commas.
std::string Canvas(const std::string& name, const std::string& steps, const std::string& windows) {
    return Stretched(name, R"({"type": "TutorialCanvas", "Steps": )" + steps + "}", windows);
}

// A button that closes its step window and runs a route.
std::string OkButton(const std::string& route, float y = 0) {
    // The route lands inside a JSON string without escaping, so it must hold no quotes or
    // backslashes. Callers that put two buttons on one canvas pass different y values to keep them
    // from overlapping.
    return UiNode("Ok", 0, y, 200, 80,
                  R"({"type": "Image", "raycastTarget": true}, {"type": "Button"},
                  {"type": "TutorialEventBinding", "ViewEventName": "Button.onClick", "Path": ")" +
                      route + R"("})");
}

// Covers reading and showing in one template. Two windows share the name Info at different depths,
// so the test can tell which one ShowWindow picks.
TEST(TutorialCanvas, ReadsItsStepsAndSwitchesEveryWindowOffAndShowsTheFirstOfAName) {
    TutorialScreen screen;
    // A step's type may be given by name or by number: the 5 here has to come out as ExistCall
    // below.
    screen.AddTemplate(
        "Intro", Canvas("Intro",
                        R"([{"type": "Window", "window": "Info"}, {"type": 5, "eventTriggerName": "call_cat_tree"},
                   {"type": "WaitSeconds", "timeDelay": 1.5}, {"type": "SendEvent", "eventTriggerName": "go"}])",
                        // Written active and below another node: the canvas still finds and hides them.
                        Stretched("Page", "", Window("Info", "", "", true)) + ", " + Window("Info", "") + ", " +
                            Window("Other", "")));
    auto canvas = screen.Load("Intro");
    const auto& steps = canvas->Steps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].type, TutorialStepType::Window);
    EXPECT_EQ(steps[0].window, "Info");
    EXPECT_EQ(steps[1].type, TutorialStepType::ExistCall);
    EXPECT_EQ(steps[1].eventTriggerName, "call_cat_tree");
    EXPECT_FLOAT_EQ(steps[2].timeDelay, 1.5f);
    EXPECT_EQ(steps[3].type, TutorialStepType::SendEvent);

    platform::Node& first = screen.Node("Intro/Page/Info");
    // The path lookup above reaches the Info inside Page. The other one is taken by index, as Page
    // is child 0 of the canvas, and the name check after it catches a change in the template's
    // order.
    platform::Node& second = screen.Node("Intro").Child(1);
    ASSERT_EQ(second.Name(), "Info");
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());

    // The match inside Page wins because Page is written first, although the second Info sits
    // nearer to the canvas. ActiveInHierarchy also proves that the parents are on.
    auto shown = canvas->ShowWindow("Info");
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_FALSE(second.ActiveSelf());
    // With no timer and no signal set, passing frames alone must not finish the task.
    screen.Frames(3);
    EXPECT_EQ(shown.Status(), platform::TaskStatus::Pending);
    first.GetComponent<TutorialStepWindow>()->Close();
    EXPECT_EQ(shown.Status(), platform::TaskStatus::Pending);  // seen by the next frame's check
    screen.Frames(1);
    EXPECT_EQ(shown.Status(), platform::TaskStatus::Succeeded);

    // A window may open again for a later step.
    auto again = canvas->ShowWindow("Info");
    EXPECT_TRUE(first.ActiveInHierarchy());
    // Switching the node off directly counts as closing just as Close() does, and it too is
    // noticed on the next frame.
    first.SetActive(false);
    screen.Frames(1);
    EXPECT_EQ(again.Status(), platform::TaskStatus::Succeeded);
}

TEST(TutorialCanvas, AMissingWindowWarnsAndCountsAsDone) {
    TutorialScreen screen;
    screen.AddTemplate("Intro", Canvas("Intro", "[]", Window("Info", "")));
    auto canvas = screen.Load("Intro");
    auto shown = canvas->ShowWindow("info");  // names compare exactly
    // No frame has run since the call: the task is already complete when returned, so a sequence
    // waiting on a missing window goes on instead of hanging.
    EXPECT_EQ(shown.Status(), platform::TaskStatus::Succeeded);
    EXPECT_TRUE(screen.Logged("[Tutor] Can not find tutorial window info"));
    // The window whose name differs only by case must not be opened as a near match.
    EXPECT_FALSE(screen.Node("Intro/Info").ActiveSelf());
}

TEST(TutorialCanvas, DroppingTheCanvasCancelsTheShownWindowAndRemovesItsObjects) {
    TutorialScreen screen;
    // The window holds the day, so dropping the canvas has something to release as well as a task
    // to cancel.
    screen.AddTemplate("Intro", Canvas("Intro", "[]", Window("Info", R"("pauseSimulation": true)")));
    auto canvas = screen.Load("Intro");
    auto shown = canvas->ShowWindow("Info");
    EXPECT_TRUE(screen.day->Held());
    // The task handle outlives the canvas here. Cancelling and releasing the day are checked
    // straight after the reset, while the nodes are looked for only after one more frame.
    canvas.reset();
    EXPECT_EQ(shown.Status(), platform::TaskStatus::Canceled);
    EXPECT_FALSE(screen.day->Held());  // the window let the day go on its way out
    screen.Frames(1);
    EXPECT_EQ(screen.world.Find("Canvas/Intro"), nullptr);
}

TEST(TutorialCanvasLoader, PlacesTheCanvasAboveEverythingUnderItsParentAndRefusesWhatIsNoCanvas) {
    TutorialScreen screen;
    // This sibling takes index 0, so the canvas can reach index 1 only by being placed after it.
    screen.canvas.CreateChild("Windows");
    screen.AddTemplate("Intro", Canvas("Intro", "[]", ""));
    screen.AddTemplate("Plain", Stretched("Plain", ""));
    EXPECT_TRUE(screen.loader.Exists("Ui/Intro"));
    EXPECT_FALSE(screen.loader.Exists("Ui/Nothing"));
    auto canvas = screen.Load("Intro");
    platform::Node& root = screen.Node("Intro");
    EXPECT_EQ(root.SiblingIndex(), 1u);
    const auto& sorting = root.RequireComponent<platform::Canvas>();
    EXPECT_TRUE(sorting.OverrideSorting());
    EXPECT_EQ(sorting.SortingOrder(), TutorialCanvasLoader::SortingOrder);
    // The two refusals differ: a template that does not exist gives AssetError, while one that
    // exists but has no TutorialCanvas gives NotFoundError. In the second case no node may stay
    // behind under the parent, which is checked without running a frame.
    EXPECT_THROW(screen.Load("Nothing"), platform::AssetError);
    EXPECT_THROW(screen.Load("Plain"), platform::NotFoundError);
    EXPECT_EQ(screen.world.Find("Canvas/Plain"), nullptr);
}

// How a window that is shown closes: by timer, by signal, or only when told.
struct Closing {
    // Used as the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* Name;
    const char* Settings;
    const char* Signal;  // fired after SignalAfter seconds; empty: none
    float SignalAfter;
    // Zero doubles as the marker for staying open, so a row cannot ask for closing at time zero.
    float ClosedAfter;  // seconds until it is closed; 0: it stays open
    const char* Line;   // the log line of its closing
};

class WindowClosing : public ::testing::TestWithParam<Closing> {};

// Steps two simulated seconds in frames of 0.05 and notes when the task first succeeds, then
// compares that time and the log with the row. The loop runs on after the closing so that a
// leftover timer has time to show itself.
TEST_P(WindowClosing, ClosesByItsOwnRuleOnly) {
    const Closing c = GetParam();
    TutorialScreen screen;
    screen.AddTemplate("Intro", Canvas("Intro", "[]", Window("Info", c.Settings)));
    auto canvas = screen.Load("Intro");
    auto shown = canvas->ShowWindow("Info");
    const float frame = 0.05f;
    bool signalled = false;
    float closedAt = 0;
    // The small slack absorbs rounding from adding 0.05 repeatedly, so the fortieth step, at about
    // 2.0, still runs.
    for (float t = frame; t <= 2.0f + 1e-4f; t += frame) {
        screen.Frames(1, frame);
        // An empty signal name has the terminator as its first character, so such a row fires
        // nothing. The slack lets a signal set for 0.3 go out after the sixth frame and not slip
        // to the seventh.
        if (!signalled && c.Signal[0] && t >= c.SignalAfter - 1e-4f) {
            screen.Signal("other");  // only its own name closes it
            screen.Signal(c.Signal);
            signalled = true;
        }
        // Keeps the first time only. A signal sent after the frame at 0.30 is seen by the check in
        // the next frame, hence the 0.35 expected in the table.
        if (closedAt == 0 && shown.Status() == platform::TaskStatus::Succeeded) closedAt = t;
    }
    // A window with no rule must still be waiting after two seconds, even though signals were
    // sent. Closing it by hand then shows that it was open and not stuck.
    if (c.ClosedAfter == 0) {
        EXPECT_EQ(shown.Status(), platform::TaskStatus::Pending);
        canvas->Steps();  // still usable
        screen.Node("Intro/Info").GetComponent<TutorialStepWindow>()->Close();
        screen.Frames(1);
        EXPECT_EQ(shown.Status(), platform::TaskStatus::Succeeded);
        return;
    }
    // Allows one frame either way, since closing is noticed only on frame boundaries.
    EXPECT_NEAR(closedAt, c.ClosedAfter, frame + 1e-3f);
    EXPECT_TRUE(screen.Logged(c.Line));
    // A timer whose window closed earlier does nothing afterwards.
    const bool timerLine = screen.Logged("[Tutor] window Info close on timer");
    // The timer line must appear exactly when the row expects it. For SignalBeforeTimer the window
    // closes near 0.35 and the loop passes the timer's 1.0, so a timer that still fired would be
    // caught here.
    EXPECT_EQ(timerLine, std::string(c.Line).find("timer") != std::string::npos);
}

// The last row writes a timer of 0 and an empty signal name and is still sent "go": both values
// must mean that the rule is off, not close at once or on any signal.
INSTANTIATE_TEST_SUITE_P(
    Rules, WindowClosing,
    ::testing::Values(Closing{"Timer", R"("autoCloseOnTime": 0.5)", "", 0, 0.5f, "[Tutor] window Info close on timer"},
                      Closing{"Signal", R"("waitForGenericSignalToClose": "go")", "go", 0.3f, 0.35f,
                              "[Tutor] window Info close by signal go"},
                      Closing{"SignalBeforeTimer", R"("autoCloseOnTime": 1.0, "waitForGenericSignalToClose": "go")",
                              "go", 0.3f, 0.35f, "[Tutor] window Info close by signal go"},
                      Closing{"NeitherTimerNorSignal", R"("autoCloseOnTime": 0, "waitForGenericSignalToClose": "")",
                              "go", 0.3f, 0, ""}),
    [](const auto& named) { return std::string(named.param.Name); });

// The first opening ends at 0.4 s, just before its timer is due. If that timer survived, it would
// close the second opening after only 0.1 s.
TEST(TutorialStepWindow, ATimerStartsAgainEachTimeTheWindowOpens) {
    TutorialScreen screen;
    screen.AddTemplate("Intro", Canvas("Intro", "[]", Window("Info", R"("autoCloseOnTime": 0.5)")));
    auto canvas = screen.Load("Intro");
    auto first = canvas->ShowWindow("Info");
    screen.Frames(8, 0.05f);  // 0.4 s
    screen.Node("Intro/Info").GetComponent<TutorialStepWindow>()->Close();
    auto second = canvas->ShowWindow("Info");
    screen.Frames(6, 0.05f);  // 0.3 s of this opening, 0.7 s since the first
    EXPECT_EQ(second.Status(), platform::TaskStatus::Pending);
    // Eleven frames make 0.55 s of the second opening, past its own 0.5 s.
    screen.Frames(5, 0.05f);
    EXPECT_EQ(second.Status(), platform::TaskStatus::Succeeded);
}

TEST(TutorialStepWindow, HoldsTheDayWhileOpenOnlyWhenAskedAndOnlyInADay) {
    TutorialScreen screen;
    screen.AddTemplate("Intro",
                       Canvas("Intro", "[]", Window("Hold", R"("pauseSimulation": true)") + ", " + Window("Free", "")));
    auto canvas = screen.Load("Intro");
    auto free = canvas->ShowWindow("Free");
    // Holds is a running count of holds taken, while Held() tells whether one is in force now. A
    // window without the setting must not touch either.
    EXPECT_EQ(screen.day->Holds, 0);
    auto hold = canvas->ShowWindow("Hold");
    EXPECT_TRUE(screen.day->Held());
    // Both windows are open at this point. Closing the one that took no hold must not release the
    // hold of the other.
    screen.Node("Intro/Free").SetActive(false);
    EXPECT_TRUE(screen.day->Held());
    screen.Node("Intro/Hold").SetActive(false);
    EXPECT_FALSE(screen.day->Held());
    EXPECT_EQ(screen.day->Holds, 1);

    // Outside a patrol day there is nothing to hold; the window opens and closes all the same.
    screen.inDay = false;
    auto outside = canvas->ShowWindow("Hold");
    EXPECT_TRUE(screen.Node("Intro/Hold").ActiveSelf());
    screen.inDay = true;  // a day that loads meanwhile is not the one it held
    screen.Node("Intro/Hold").SetActive(false);
    // Neither count has moved since the first hold: the opening outside a day took nothing, so its
    // closing must not release anything on the day present by then.
    EXPECT_EQ(screen.day->Holds, 1);
    EXPECT_EQ(screen.day->Releases, 1);
}

TEST(TutorialEventBinding, ClosesItsStepWindowThenRunsItsRoute) {
    TutorialScreen screen;
    screen.AddTemplate("Intro",
                       Canvas("Intro", "[]",
                              Window("Info", "", OkButton("StationScene/ShowRoomAsync?roomId=room_reception")) + ", " +
                                  Stretched("Loose", "", OkButton("Investigation/List", -300))));
    auto canvas = screen.Load("Intro");
    auto shown = canvas->ShowWindow("Info");
    screen.Frames(1);
    screen.driver.Click("Canvas/Intro/Info/Ok");
    // The window is off and the route recorded right after the click, without a frame. Only the
    // task needs the next frame to see the closing.
    EXPECT_FALSE(screen.Node("Intro/Info").ActiveSelf());
    // Comparing the whole list also proves that one click ran the route just once.
    EXPECT_EQ(screen.router.Routes, std::vector<std::string>{"StationScene/ShowRoomAsync?roomId=room_reception"});
    screen.Frames(1);
    EXPECT_EQ(shown.Status(), platform::TaskStatus::Succeeded);

    // Outside a step window it warns, and the route still runs.
    screen.driver.Click("Canvas/Intro/Loose/Ok");
    EXPECT_TRUE(screen.Logged("[Tutor] must be used only on tutorial windows"));
    EXPECT_EQ(screen.router.Routes.back(), "Investigation/List");
    EXPECT_TRUE(screen.Node("Intro/Loose").ActiveSelf());
}

TEST(TutorialEventBinding, AnEventThatIsNotThereFailsTheBindingNamingIt) {
    TutorialScreen screen;
    screen.AddTemplate(
        "Intro",
        Canvas(
            "Intro", "[]",
            Window(
                "Info", "",
                UiNode("Ok", 0, 0, 10, 10,
                       R"({"type": "Button"}, {"type": "TutorialEventBinding", "ViewEventName": "Button.onHold"})"))));
    auto canvas = screen.Load("Intro");
    // The template loads without throwing, so the failure shows in the log. The search is for the
    // event name alone and leaves the message's wording free.
    bool named = false;
    for (const auto& line : screen.log.Lines()) named = named || line.Text.find("onHold") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(TutorialHighlight, FindsTheFirstActiveMatchAcrossSharedNamesAndFollowsIt) {
    TutorialScreen screen;
    // A list whose entries share a name; only the second shows its "Done" part.
    auto entry = [](float y, bool done) {
        // Both entries are active and identical but for their Done child, which is what the target
        // path has to tell them apart by.
        return UiNode("Entry", 0, y, 200, 60, R"({"type": "Image", "raycastTarget": true}, {"type": "Button"})",
                      UiNode("Done", 0, 0, 50, 20, "", "", done));
    };
    screen.AddTemplate("List", Stretched("List", "", entry(200, false) + ", " + entry(0, true)));
    screen.assets.Instantiate("Ui/List", &screen.canvas);
    screen.AddTemplate(
        "Intro",
        Canvas(
            "Intro", "[]",
            Window("Pick", "",
                   Stretched("Highlight",
                             R"({"type": "TutorialHighlight", "target": "Canvas/List/Entry/Done/..", "padding": 10})",
                             Stretched("Ring", R"({"type": "Image"})") + ", " +
                                 UiNode("ArrowAbove", 0, 0, 40, 60, R"({"type": "Image"})") + ", " +
                                 UiNode("ArrowBelow", 0, 0, 40, 60, R"({"type": "Image"})")))));
    auto canvas = screen.Load("Intro");
    auto shown = canvas->ShowWindow("Pick");
    screen.Frames(2);
    auto& tutorial = screen.Node("Intro").RequireComponent<TutorialCanvas>();
    ASSERT_EQ(tutorial.OpenWindow(), screen.Node("Intro/Pick").GetComponent<TutorialStepWindow>());
    TutorialHighlight* highlight = tutorial.OpenWindow()->Highlight();
    ASSERT_NE(highlight, nullptr);
    platform::Node* target = highlight->FindTarget();
    ASSERT_NE(target, nullptr);
    // The first Entry matches by name but its Done is off, so the search must go on to the second
    // Entry. The closing ".." then steps back up from Done to the entry itself.
    EXPECT_EQ(target, &screen.Node("List").Child(1));
    EXPECT_TRUE(highlight->IsShowing());
    const auto ring = screen.Node("Intro/Pick/Highlight").RequireComponent<platform::RectTransform>().ScreenRect();
    const auto under = target->RequireComponent<platform::RectTransform>().ScreenRect();
    // Padding of 10 applies on each side: the left edge moves out by 10 and the width grows by 20.
    EXPECT_NEAR(ring.X, under.X - 10, 0.5f);
    EXPECT_NEAR(ring.Width, under.Width + 20, 0.5f);
    EXPECT_TRUE(screen.Node("Intro/Pick/Highlight/ArrowAbove").ActiveSelf());
    EXPECT_FALSE(screen.Node("Intro/Pick/Highlight/ArrowBelow").ActiveSelf());
    // A scripted player presses what it names, through the window, which lets the press through.
    screen.driver.Click(*target);

    // The element gone: nothing is drawn and nothing can be pressed.
    target->Find("Done")->SetActive(false);
    screen.Frames(1);
    EXPECT_EQ(highlight->FindTarget(), nullptr);
    EXPECT_FALSE(highlight->IsShowing());
    EXPECT_FALSE(screen.Node("Intro/Pick/Highlight/Ring").ActiveSelf());
}

// What the objects of an ObjectDisabler are after its signals.
struct Disabling {
    const char* Name;
    const char* Enable;
    const char* Disable;
    // The state the objects must have as soon as the canvas is loaded, before any signal.
    bool OnCreate;
    // Fired in this order, with no frames run between them.
    std::vector<const char*> Signals;
    bool EndsOn;
};

class ObjectDisabling : public ::testing::TestWithParam<Disabling> {};

TEST_P(ObjectDisabling, SwitchesItsObjectsOnItsSignals) {
    const Disabling d = GetParam();
    TutorialScreen screen;
    screen.AddTemplate(
        "Intro",
        Canvas("Intro", "[]",
               Stretched("A", "") + ", " + Stretched("B", "") + ", " +
                   Stretched(
                       "Switch",
                       std::string(
                           R"({"type": "ObjectDisabler", "controlledObjects": ["../A", "../B"], "signalToEnable": ")") +
                           d.Enable + R"(", "signalToDisable": ")" + d.Disable + R"(", "isEnableOnCreate": )" +
                           (d.OnCreate ? "true" : "false") + "}")));
    auto canvas = screen.Load("Intro");
    // Checked before any signal, so a row that starts and ends in the same state still proves that
    // the starting state was applied.
    EXPECT_EQ(screen.Node("Intro/A").ActiveSelf(), d.OnCreate);
    for (const char* signal : d.Signals) screen.Signal(signal);
    EXPECT_EQ(screen.Node("Intro/A").ActiveSelf(), d.EndsOn);
    EXPECT_EQ(screen.Node("Intro/B").ActiveSelf(), d.EndsOn);
}

// Three edge cases stand out: an unrelated or empty signal leaves the objects on, one signal
// matching both names leaves them off, and with an empty enable name "show" does nothing while
// "hide" still works.
INSTANTIATE_TEST_SUITE_P(
    Signals, ObjectDisabling,
    ::testing::Values(Disabling{"OffOnCreateThenEnabled", "show", "hide", false, {"show"}, true},
                      Disabling{"EnabledThenDisabled", "show", "hide", false, {"show", "hide"}, false},
                      Disabling{"OtherNamesChangeNothing", "show", "hide", true, {"other", ""}, true},
                      Disabling{"TheSameNameForBothEndsOff", "flip", "flip", false, {"flip"}, false},
                      Disabling{"OnlyADisableName", "", "hide", true, {"show", "hide"}, false}),
    [](const auto& named) { return std::string(named.param.Name); });

TEST(ObjectDisabler, StopsListeningWhenDisabledTwiceAndListensAgainOnceEnabled) {
    TutorialScreen screen;
    screen.AddTemplate(
        "Intro",
        Canvas(
            "Intro", "[]",
            Stretched("A", "", "", false) + ", " +
                Stretched(
                    "Switch",
                    R"({"type": "ObjectDisabler", "controlledObjects": ["../A"], "signalToEnable": "show", "isEnableOnCreate": false})")));
    auto canvas = screen.Load("Intro");
    auto& disabler = screen.Node("Intro/Switch").RequireComponent<ObjectDisabler>();
    EXPECT_TRUE(disabler.IsListening());
    // Listening is stopped in two ways on top of each other, by the node going inactive and then
    // by the component being disabled. The second must do no harm when the first has already
    // stopped it.
    screen.Node("Intro/Switch").SetActive(false);
    disabler.SetEnabled(false);  // a second disable
    EXPECT_FALSE(disabler.IsListening());
    screen.Signal("show");
    EXPECT_FALSE(screen.Node("Intro/A").ActiveSelf());
    // The two switches are undone one after the other. The signal is sent only once both the
    // component and its node are on again.
    disabler.SetEnabled(true);
    screen.Node("Intro/Switch").SetActive(true);
    screen.Signal("show");
    EXPECT_TRUE(screen.Node("Intro/A").ActiveSelf());
}

TEST(TutorialCanvas, AStepTheCanvasCannotReadFailsTheTemplateNamingIt) {
    TutorialScreen screen;
    // Two kinds of bad step: a type name that does not exist, and below it a known type with an
    // unknown key, "windows" for "window", which must be refused and not ignored.
    screen.AddTemplate("Bad", Canvas("Bad", R"([{"type": "Wait"}])", ""));
    screen.AddTemplate("Extra", Canvas("Extra", R"([{"type": "Window", "windows": "Info"}])", ""));
    for (const char* name : {"Bad", "Extra"}) {
        try {
            screen.Load(name);
            // Records a failure without leaving the loop, so the second template is still tried
            // when the first one loads.
            ADD_FAILURE() << name << " loaded";
        } catch (const std::exception& e) {
            // Any standard exception will do. What counts is that its text names both the
            // template's path and the Steps field, so that the faulty data can be found.
            EXPECT_NE(std::string(e.what()).find(std::string("Ui/") + name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Steps"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace precinct::tutorial
