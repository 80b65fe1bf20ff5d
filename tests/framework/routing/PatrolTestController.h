// A route controller with overloads, optional, text and enumeration parameters and every result kind,
// and a window manager that records what it shows.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/routing/AppRouter.h"
#include "framework/routing/BaseController.h"
#include "framework/routing/FlowExtensions.h"
#include "framework/ui/UiManager.h"
#include "platform/tasks/TaskScheduler.h"

namespace precinct::framework {
namespace routing_test {
enum class Beat { Day, Night };
}  // namespace routing_test

// This has to come before the action table below, whose SetBeat entry converts text to Beat.
// Matching ignores case, so "nIGHT" gives Night.
template <>
struct RouteEnumNames<routing_test::Beat> {
    static constexpr std::array<RouteEnumMember<routing_test::Beat>, 2> Members{
        {{routing_test::Beat::Day, "Day"}, {routing_test::Beat::Night, "Night"}}};
};

namespace routing_test {

using platform::Task;

// The message of a failure, for comparing with the exact error text.
inline std::string Message(const std::exception_ptr& error) {
    // The pointer must not be null, since rethrowing a null one is undefined. Exceptions not
    // derived from std::exception pass through to the caller.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The two windows differ only in type, which is all the mismatch test needs.
class RoomWindow final : public IUiWindow {};
class StaffWindow final : public IUiWindow {};

class FakeUiManager final : public IUiManager {
public:
    std::vector<std::string> Shown;
    // Returned for every key, so a test can make the manager answer with the wrong window type.
    std::shared_ptr<IUiWindow> Gives = std::make_shared<RoomWindow>();
    bool Fails = false;

protected:
    Task<std::shared_ptr<IUiWindow>> ShowWindowAsync(const UiWindowKey& key) override {
        // This is no coroutine, so the exception leaves the call itself and not the returned task.
        // A failed show is not recorded either.
        if (Fails) throw std::runtime_error("No registered " + key.Name + " window in container!");
        Shown.push_back(key.Name);
        return Task<std::shared_ptr<IUiWindow>>::FromResult(Gives);
    }
};

// Actions that record themselves do so through Record, which keeps Calls and SeenRoutes at equal
// length; the others are judged by the route's outcome alone.
class PatrolController final : public RouteController<PatrolController> {
public:
    explicit PatrolController(platform::TaskScheduler& scheduler) : _scheduler(scheduler) {}

    // Each entry ties a route name to a method and names its parameters in the order they are
    // declared. Methods sharing a route name, such as the two ShowCall entries, are told apart by
    // those names. LoadStartup is listed as not routable, so a route to it gets its own error
    // text. The first entry's place is checked by a test.
    static ActionTable Actions() {
        return {
            Action("ShowCall", &PatrolController::ShowCallById, {"callId"}),
            Action("ShowCall", &PatrolController::ShowCallByIncident, {"incidentId"}),
            Action("Info", &PatrolController::Info, {"investigationId"}),
            Action("Count", &PatrolController::Count, {"n"}),
            Action("Pick", &PatrolController::PickNumber, {"a"}),
            Action("Pick", &PatrolController::PickFlag, {"b"}),
            Action("SetBeat", &PatrolController::SetBeat, {"beat"}),
            Action("Load", &PatrolController::LoadWithSkip, {"poolId", "skipMainScreen"}),
            Action("Load", &PatrolController::Load, {"poolId"}),
            Action("Compute", &PatrolController::Compute),
            Action("Wait", &PatrolController::Wait),
            Action("WaitOwned", &PatrolController::WaitOwned),
            Action("Fail", &PatrolController::Fail),
            Action("FailTyped", &PatrolController::FailTyped),
            Action("Throw", &PatrolController::Throw),
            Action("Nothing", &PatrolController::Nothing),
            Action("NothingLater", &PatrolController::NothingLater),
            Action("Show", &PatrolController::Show),
            Action("Redirect", &PatrolController::Redirect, {"to"}),
            Action("RedirectLater", &PatrolController::RedirectLater),
            Action("Away", &PatrolController::Away),
            Action("Again", &PatrolController::Again),
            Action("AgainLater", &PatrolController::AgainLater),
            Action("Recurse", &PatrolController::Recurse),
            NotRoutable("LoadStartup", &PatrolController::LoadStartup),
        };
    }

    std::vector<std::string> Calls;
    // Made once per controller, so tests can check that this very exception object comes back.
    std::exception_ptr Failure = std::make_exception_ptr(std::runtime_error("patrol car broke down"));
    // The route of the context each call saw.
    std::vector<std::string> SeenRoutes;

    void ShowCallById(const std::string& callId) { Record("ShowCall(callId=" + callId + ")"); }
    void ShowCallByIncident(std::int32_t incidentId) {
        Record("ShowCall(incidentId=" + std::to_string(incidentId) + ")");
    }
    ActionResultPtr Info(std::string investigationId) {
        Record("Info(" + investigationId + ")");
        return Ok();
    }
    void Count(std::optional<std::int32_t> n) { Record("Count(" + (n ? std::to_string(*n) : "absent") + ")"); }
    // The parameters stay unnamed because only the chosen overload matters here. Both are
    // optional, so a route without arguments fits either.
    void PickNumber(std::optional<std::int32_t>) { Record("Pick(a)"); }
    void PickFlag(std::optional<bool>) { Record("Pick(b)"); }
    void SetBeat(Beat beat) { Record(beat == Beat::Night ? "SetBeat(Night)" : "SetBeat(Day)"); }
    Task<> LoadWithSkip(std::optional<std::string> poolId, bool skipMainScreen) {
        Record("Load(" + poolId.value_or("absent") + "," + (skipMainScreen ? "true" : "false") + ")");
        co_return;
    }
    Task<> Load(std::optional<std::string> poolId) {
        Record("Load(" + poolId.value_or("absent") + ")");
        co_return;
    }
    // The number goes nowhere: a route to it succeeds without showing a window, redirecting or
    // recording.
    Task<std::int32_t> Compute() const { co_return 42; }
    Task<> Wait() {
        Record("Wait");
        co_await _scheduler.NextFrame();
        // Touches the controller after the frame, so the object must still be alive if this
        // coroutine is resumed.
        Record("Waited");
    }
    Task<> WaitOwned() {
        // The binding comes before the wait, so it is already in force if the controller is
        // destroyed during the frame.
        co_await platform::OwnedBy(Lifetime());
        co_await _scheduler.NextFrame();
    }
    ActionResultPtr Fail() { return Error(Failure); }
    // The task carries the concrete result type, not ActionResultPtr, so the table has to accept
    // derived results as well.
    Task<std::shared_ptr<ExceptionAction>> FailTyped() { co_return std::make_shared<ExceptionAction>(Failure); }
    ActionResultPtr Throw() { throw std::out_of_range("no such beat"); }
    ActionResultPtr Nothing() { return nullptr; }
    Task<ActionResultPtr> NothingLater() {
        co_await _scheduler.NextFrame();
        co_return nullptr;
    }
    ActionResultPtr Show() { return Window<RoomWindow>(); }
    // Stays on this controller; GoToPage below names the controller as well.
    ActionResultPtr Redirect(const std::string& to) { return GoToAction(to); }
    Task<ActionResultPtr> RedirectLater() {
        co_await _scheduler.NextFrame();
        co_return GoToPage("Patrol", "Count");
    }
    // No controller is registered as Foo, so the failure comes from the nested route and not from
    // this action.
    ActionResultPtr Away() { return GoToPage("Foo", "Bar"); }
    ActionResultPtr Again() { return GoToAction("Again"); }
    Task<ActionResultPtr> AgainLater() {
        co_await _scheduler.NextFrame();
        co_return GoToAction("AgainLater");
    }
    // Starts the same route again from its own body, not through a result.
    ActionResultPtr Recurse() { return FromTask(FlowExtensions::Run(Context()->Router(), "Patrol/Recurse")); }
    Task<> LoadStartup() {
        Record("LoadStartup");
        co_return;
    }

private:
    void Record(std::string call) {
        Calls.push_back(std::move(call));
        // "none" stands for a call without a context or with one that has no route. An entry is
        // added either way, so index i describes the same call in both lists.
        SeenRoutes.push_back(Context() && Context()->Route() ? Context()->Route()->ToString() : "none");
    }

    // Held by reference, so the scheduler has to outlive the controller.
    platform::TaskScheduler& _scheduler;
};

}  // namespace routing_test
}  // namespace precinct::framework
