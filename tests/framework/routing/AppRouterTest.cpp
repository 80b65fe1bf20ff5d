/*
 * Sends route texts through a real router to the registered PatrolController and checks the
 * outcome from three sides: the returned task, the calls the controller recorded and the captured
 * log lines. The fixture's log, router and controller live for a whole test, so tests that compare
 * the log exactly after an earlier route clear it first. An action that awaits the next frame
 * stays pending until the test ticks the scheduler. The later tests work one level below routes,
 * running action results directly, and then cover what happens when the controller or the router
 * goes away during a wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PatrolTestController.h"
#include "framework/routing/AppRouter.h"
#include "framework/routing/FlowExtensions.h"

namespace precinct::framework::routing_test {
namespace {

using platform::CaptureLog;
using platform::LogLevel;
using platform::TaskStatus;

// The members are initialised in declaration order before the constructor body runs, so router and
// controller both exist when the controller is registered. They are destroyed in reverse, which
// lets the controller go before the scheduler it holds by reference.
class AppRouterTest : public ::testing::Test {
protected:
    AppRouterTest() { controller->InjectAppRouter(router); }

    // Hands back the task without waiting for it. Text that does not parse throws out of this call
    // instead of giving a failed task.
    Task<> Run(std::string_view route) { return FlowExtensions::Run(*router, route); }

    // The route's three lines: its start, the error at error level, FAILED at warning level.
    void ExpectFailedLines(std::string_view text, std::string_view error, std::size_t from = 0) {
        // With from at 0 the log must hold exactly three lines, so leftovers from an earlier route
        // fail the check. The ASSERT leaves only this helper, not the calling test.
        const auto& lines = log.Lines();
        ASSERT_EQ(lines.size(), from + 3);
        EXPECT_EQ(lines[from], (CaptureLog::Line{LogLevel::Info, "Route to " + std::string(text)}));
        EXPECT_EQ(lines[from + 1].Level, LogLevel::Error);
        // Only the end of the error line is fixed: whatever stands before the colon is free to
        // change.
        EXPECT_TRUE(lines[from + 1].Text.ends_with(": " + std::string(error))) << lines[from + 1].Text;
        EXPECT_EQ(lines[from + 2], (CaptureLog::Line{LogLevel::Warning, "Routed to " + std::string(text) + " FAILED"}));
    }

    std::vector<std::string> RouteLines() const {
        std::vector<std::string> routes;
        // The prefix matches both "Route to" and "Routed to", so start and result lines come back
        // together in log order.
        for (const auto& line : log.Lines())
            if (line.Text.starts_with("Route")) routes.push_back(line.Text);
        return routes;
    }

    CaptureLog log;
    platform::TaskScheduler scheduler;
    std::shared_ptr<AppRouter> router = std::make_shared<AppRouter>(log);
    std::shared_ptr<PatrolController> controller = std::make_shared<PatrolController>(scheduler);
};

// With both Call and Error null the route has to succeed without recording a call, as
// Patrol/Compute does.
struct RouteCase {
    const char* Route;
    const char* Call;   // the call the route reaches, or null
    const char* Error;  // else the error's exact message
};

TEST_F(AppRouterTest, ChoosesTheActionByNameAndArgumentNamesAndConvertsTheArguments) {
    // An overload is chosen by its argument names: callId or incidentId alone finds a ShowCall,
    // both together find none. 2147483648 is one more than the largest int32, so it is a number
    // but out of range. An argument without a value depends on the type: optional text in Load
    // becomes absent, while the optional int32 in Count is an error. Pick without arguments fits
    // both overloads, and the error lists them.
    const RouteCase cases[] = {
        {"Patrol/ShowCall?callId=c1", "ShowCall(callId=c1)", nullptr},
        {"/Patrol/ShowCall?incidentId=3", "ShowCall(incidentId=3)", nullptr},
        {"Patrol/ShowCall?incidentId=3&callId=c1", nullptr, "Can not find any action='ShowCall' on PatrolController"},
        {"Patrol/ShowCall", nullptr, "Can not find any action='ShowCall' on PatrolController"},
        {"Patrol/ShowCall?incidentId=x", nullptr,
         "route argument 'incidentId' = \"x\" is not a number (int32 expected)"},
        {"Patrol/ShowCall?incidentId=2147483648", nullptr,
         "route argument 'incidentId' = \"2147483648\" is out of range (int32 expected)"},
        {"Patrol/Info?investigationId=case_7", "Info(case_7)", nullptr},
        {"Patrol/Info", nullptr, "Can not find any action='Info' on PatrolController"},
        {"Patrol/info?investigationId=case_7", nullptr, "Can not find any action='info' on PatrolController"},
        {"Patrol/Info?investigationId", nullptr, "route argument 'investigationId' has no value (string expected)"},
        {"Patrol/Count", "Count(absent)", nullptr},
        {"Patrol/Count?n=4", "Count(4)", nullptr},
        {"Patrol/Count?n", nullptr, "route argument 'n' has no value (int32 expected)"},
        {"Patrol/Count?n=4&m=1", nullptr, "Can not find any action='Count' on PatrolController"},
        {"Patrol/Count?N=4", nullptr, "Can not find any action='Count' on PatrolController"},
        {"Patrol/Pick?a=1", "Pick(a)", nullptr},
        {"Patrol/Pick", nullptr,
         "Can not find action='Pick' on PatrolController, valid methods are:\nPick(int32? a)\nPick(bool? b)"},
        {"Patrol/SetBeat?beat=nIGHT", "SetBeat(Night)", nullptr},
        {"Patrol/SetBeat?beat=Dusk", nullptr, "route argument 'beat' = \"Dusk\" names no member (Beat expected)"},
        {"Patrol/Load?poolId=p1&skipMainScreen=TRUE", "Load(p1,true)", nullptr},
        {"Patrol/Load?poolId=p1", "Load(p1)", nullptr},
        {"Patrol/Load?poolId", "Load(absent)", nullptr},
        {"Patrol/Load?skipMainScreen=true", nullptr, "Can not find any action='Load' on PatrolController"},
        {"Patrol/Compute", nullptr, nullptr},
        {"Foo/Bar", nullptr, "Foo  is not registered"},
        {"patrol/Count", nullptr, "patrol  is not registered"},
        {"Patrol/LoadStartup", nullptr,
         "Can not find any action='LoadStartup' on PatrolController (it is kept out of routes)"},
        {"Patrol/Nothing", nullptr, "PatrolController/Nothing() gave no action result"},
        {"Patrol/Throw", nullptr, "no such beat"},
        {"Patrol/Away", nullptr, "Foo  is not registered"},
    };
    // Whatever the route does, the controller's context is back to what it was.
    const ActionContext before = router->MakeContext();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Route);
        log.Clear();
        controller->Calls.clear();
        // Each case starts from the same context, so the comparison at the end of the loop judges
        // this route alone.
        controller->SetContext(before);
        // The log is compared with the parsed path written back as text, not with the raw case
        // text, which may carry a leading slash.
        const std::string text = AppPath(c.Route).ToString();
        auto task = Run(c.Route);
        // None of these actions waits for a frame, so each task has to be complete on return,
        // without a tick.
        ASSERT_TRUE(task.IsCompleted());
        if (c.Error) {
            ASSERT_EQ(task.Status(), TaskStatus::Failed);
            EXPECT_EQ(Message(task.Exception()), c.Error);
            // The failing actions here throw, return null or redirect without recording, so an
            // entry would mean that an action ran with arguments it should not have received.
            EXPECT_TRUE(controller->Calls.empty());
            // Away fails inside a nested route, so the outer and inner routes both write lines and
            // the count of three does not fit.
            if (std::string_view(c.Route) != "Patrol/Away") {
                ExpectFailedLines(text, c.Error);
            }
        } else {
            ASSERT_EQ(task.Status(), TaskStatus::Succeeded) << Message(task.Exception());
            EXPECT_EQ(controller->Calls, (c.Call ? std::vector<std::string>{c.Call} : std::vector<std::string>{}));
            EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Route to " + text, "Routed to " + text + " SUCCESS"}));
            // The action saw the route's own context while it ran.
            if (c.Call) {
                // SeenRoutes is not cleared between cases, so only its last entry belongs to this
                // one.
                EXPECT_EQ(controller->SeenRoutes.back(), text);
            }
        }
        EXPECT_EQ(controller->Context(), before);
    }
}

TEST_F(AppRouterTest, AnErrorResultFailsTheRouteWithThatVeryError) {
    // The first action returns its error result at once, the second through a task typed with the
    // concrete result class; both must end alike.
    for (const char* route : {"Patrol/Fail", "Patrol/FailTyped"}) {
        SCOPED_TRACE(route);
        log.Clear();
        auto task = Run(route);
        ASSERT_EQ(task.Status(), TaskStatus::Failed);
        // Comparing the pointers demands the same exception object, so a copy or a wrapper with an
        // equal message would fail.
        EXPECT_EQ(task.Exception(), controller->Failure);
        ExpectFailedLines(route, "patrol car broke down");
    }
}

TEST_F(AppRouterTest, ARouteWhoseActionWaitsEndsOnlyAfterTheFrame) {
    // The action runs synchronously up to its await, so "Wait" is recorded before any tick.
    auto task = Run("Patrol/Wait");
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(controller->Calls, std::vector<std::string>{"Wait"});
    // The controller keeps the route's context across the suspension, since the second half of the
    // action still reads it.
    ASSERT_TRUE(controller->Context());
    EXPECT_EQ(controller->Context()->Route(), AppPath("Patrol/Wait"));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Route to Patrol/Wait"});

    scheduler.Tick(1.0f / 60);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(controller->Calls, (std::vector<std::string>{"Wait", "Waited"}));
    EXPECT_EQ(controller->SeenRoutes.back(), "Patrol/Wait");
    // The context was empty before the route and is put back only once the action has finished.
    EXPECT_FALSE(controller->Context());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Route to Patrol/Wait", "Routed to Patrol/Wait SUCCESS"}));
}

TEST_F(AppRouterTest, AWaitedResultRunsAfterTheFrameAndAnEmptyOneFails) {
    // Both routes wait on the same controller at once, and the single tick below resumes both.
    auto redirect = Run("Patrol/RedirectLater");
    auto empty = Run("Patrol/NothingLater");
    EXPECT_FALSE(redirect.IsCompleted());
    scheduler.Tick(1.0f / 60);
    EXPECT_EQ(redirect.Status(), TaskStatus::Succeeded);
    // The redirect's target runs within the same tick that produced the result; no second frame is
    // needed.
    EXPECT_EQ(controller->Calls, std::vector<std::string>{"Count(absent)"});
    ASSERT_EQ(empty.Status(), TaskStatus::Failed);
    EXPECT_EQ(Message(empty.Exception()), "PatrolController/NothingLater() gave no action result");
}

TEST_F(AppRouterTest, NestedRoutesWriteTheirOwnLinesInsideTheOuterOnes) {
    // The argument names an action on the same controller, so this route leads to Patrol/Count.
    // Its two lines sit between the outer pair because the outer route ends only after the nested
    // one.
    auto good = Run("Patrol/Redirect?to=Count");
    EXPECT_EQ(good.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Route to Patrol/Redirect?to=Count", "Route to Patrol/Count",
                                                     "Routed to Patrol/Count SUCCESS",
                                                     "Routed to Patrol/Redirect?to=Count SUCCESS"}));
    log.Clear();
    auto bad = Run("Patrol/Redirect?to=Info");
    ASSERT_EQ(bad.Status(), TaskStatus::Failed);
    const std::string error = "Can not find any action='Info' on PatrolController";
    EXPECT_EQ(Message(bad.Exception()), error);
    const auto& lines = log.Lines();
    // Each of the two failing routes writes a start, an error and a FAILED line. The inner three
    // are 1 to 3, and the outer error and result follow as 4 and 5.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].Text, "Route to Patrol/Redirect?to=Info");
    EXPECT_EQ(lines[1].Text, "Route to Patrol/Info");
    EXPECT_EQ(lines[3].Text, "Routed to Patrol/Info FAILED");
    EXPECT_EQ(lines[4].Level, LogLevel::Error);
    EXPECT_EQ(lines[5].Text, "Routed to Patrol/Redirect?to=Info FAILED");
}

TEST_F(AppRouterTest, RoutesThatLeadBackToThemselvesStopAtTheDepthLimit) {
    const std::string error = "Routes nest deeper than 16 at Patrol/Again: a route leads back to itself";
    auto direct = Run("Patrol/Again");
    ASSERT_EQ(direct.Status(), TaskStatus::Failed);
    EXPECT_EQ(Message(direct.Exception()), error);
    const auto lines = RouteLines();
    // Sixteen nested routes are allowed and the seventeenth is refused, but only after its start
    // line is written. The failure then passes back through all of them, giving 17 FAILED lines as
    // well.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Route to Patrol/Again"), 17);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Routed to Patrol/Again FAILED"), 17);
    EXPECT_FALSE(controller->Context());

    // Through a wait per step: nothing grows on the stack, the context depth stops it.
    auto later = Run("Patrol/AgainLater");
    int frames = 0;
    // The first route starts before any tick and each tick starts one more. The bound of 100 turns
    // a missing depth limit into a failed count instead of an endless loop.
    while (!later.IsCompleted() && frames < 100) {
        scheduler.Tick(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 16);  // the 17th route starts in the 16th frame
    ASSERT_EQ(later.Status(), TaskStatus::Failed);
    EXPECT_EQ(Message(later.Exception()),
              "Routes nest deeper than 16 at Patrol/AgainLater: a route leads back to itself");

    // From the action's own body: each is a fresh route, the stack of starting routes stops it.
    auto recurse = Run("Patrol/Recurse");
    ASSERT_EQ(recurse.Status(), TaskStatus::Failed);
    EXPECT_EQ(Message(recurse.Exception()),
              "Routes nest deeper than 16 at Patrol/Recurse: a route leads back to itself");

    // Afterwards the router runs routes as before.
    EXPECT_EQ(Run("Patrol/Count").Status(), TaskStatus::Succeeded);
}

TEST_F(AppRouterTest, ATextThatDoesNotParseThrowsBeforeAnythingIsLogged) {
    // In turn: nothing at all, no action, no controller, and an argument with an empty name
    // between two good ones.
    for (const char* text : {"", "Patrol", "?x=1", "Patrol/Count?x=1&=&y=2"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)Run(text), RouteParseError);
    }
    EXPECT_TRUE(log.Lines().empty());
}

// Keeps a copy of the context it was run with, so the test can look at it after the run is over.
class RecordingResult final : public IActionResult {
public:
    std::optional<ActionContext> Seen;
    Task<> ExecuteAsync(const ActionContext& context) override {
        Seen = context;
        return Task<>::Completed();
    }
};

TEST_F(AppRouterTest, ResultsRunDirectlyHaveNoRouteAndLogOnlyTheirFailure) {
    auto result = std::make_shared<RecordingResult>();
    EXPECT_EQ(router->Run(result).Status(), TaskStatus::Succeeded);
    ASSERT_TRUE(result->Seen);
    // The context of a direct run still names its router but has no route, so code that reads
    // Route() has to allow for its absence.
    EXPECT_FALSE(result->Seen->Route());
    EXPECT_EQ(&result->Seen->Router(), router.get());
    EXPECT_TRUE(log.Lines().empty());

    // A call is a function that makes the result. When it throws, as further down, the exception
    // ends up in the task and does not leave Run.
    auto called = router->Run(ActionCall([&]() -> ActionResultPtr { return std::make_shared<OkAction>(); }));
    EXPECT_EQ(called.Status(), TaskStatus::Succeeded);

    const auto error = std::make_exception_ptr(std::runtime_error("no patrol cars"));
    auto failed = router->Run(std::make_shared<ExceptionAction>(error));
    EXPECT_EQ(failed.Exception(), error);
    auto thrown = router->Run(ActionCall([]() -> ActionResultPtr { throw std::runtime_error("call failed"); }));
    EXPECT_EQ(Message(thrown.Exception()), "call failed");
    auto empty = router->Run(ActionResultPtr());
    EXPECT_EQ(Message(empty.Exception()), "The action call gave no action result");
    // One line each for the error result, the throwing call and the null result. The successful
    // runs add nothing.
    ASSERT_EQ(log.Lines().size(), 3u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.Level, LogLevel::Error);

    // A redirect run directly is a route of its own.
    log.Clear();
    EXPECT_EQ(router->Run(std::make_shared<RouteAction>(AppPath("Patrol/Count"))).Status(), TaskStatus::Succeeded);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Route to Patrol/Count", "Routed to Patrol/Count SUCCESS"}));
}

TEST_F(AppRouterTest, ATaskResultWaitsForItsTaskAndRunsOnce) {
    platform::TaskCompletionSource<int> source;
    TaskAction action(source.GetTask());
    const ActionContext context = router->MakeContext();
    auto first = action.ExecuteAsync(context);
    EXPECT_FALSE(first.IsCompleted());
    // Completing the source finishes the waiting result at once, with no scheduler involved.
    source.SetResult(3);
    EXPECT_EQ(first.Status(), TaskStatus::Succeeded);
    // The second run reports its refusal through the returned task, not by throwing.
    EXPECT_EQ(Message(action.ExecuteAsync(context).Exception()), "A task result was run twice");
}

TEST_F(AppRouterTest, AControllerDestroyedWhileItsActionWaitsIsNotTouchedAgain) {
    auto task = Run("Patrol/WaitOwned");
    EXPECT_FALSE(task.IsCompleted());
    // This drops the last owner: the router's registry does not keep a controller alive, as the
    // last check of this test shows.
    controller.reset();
    scheduler.Tick(1.0f / 60);
    // The action bound itself to the controller's lifetime, so the tick cancels it instead of
    // resuming its body. The router is still there and logs the canceled route as FAILED.
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_EQ(log.Lines().back().Text, "Routed to Patrol/WaitOwned FAILED");
    EXPECT_EQ(Message(Run("Patrol/Count").Exception()), "Patrol  is not registered");
}

TEST_F(AppRouterTest, RoutesStillWaitingWhenTheRouterGoesEndCanceled) {
    auto task = Run("Patrol/Wait");
    // The controller is disposed while the router still exists, but the object stays alive,
    // because the waiting action belongs to it.
    controller->Dispose();
    router.reset();
    scheduler.Tick(1.0f / 60);
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    // Only the start line is there: once the router is gone, no result line follows for the
    // canceled route.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AppRouterTest, FindAllRoutesListsTheRoutableActionsOfEveryRegisteredController) {
    const auto routes = router->FindAllRoutes();
    EXPECT_EQ(routes.size(), PatrolController::CollectActionMethods().size());
    // The list follows the order of the controller's action table, so moving the first entry there
    // breaks this check.
    EXPECT_EQ(routes.front(), "PatrolController/ShowCall(string callId)");
    // poolId is an optional text in the code but is listed as plain string, while the optional
    // int32 of Count is shown with a question mark.
    EXPECT_NE(std::find(routes.begin(), routes.end(), "PatrolController/Load(string poolId,bool skipMainScreen)"),
              routes.end());
    EXPECT_NE(std::find(routes.begin(), routes.end(), "PatrolController/Count(int32? n)"), routes.end());
    EXPECT_EQ(std::find_if(routes.begin(), routes.end(), [](const auto& r) { return r.find("LoadStartup") != r.npos; }),
              routes.end());
}

}  // namespace
}  // namespace precinct::framework::routing_test
