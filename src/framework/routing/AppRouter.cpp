/*
 * Finds the one controller action a route asks for, calls it and runs the result it gives. The
 * entry points pass through a StartGuard into one of two coroutines, RunRoute for paths and
 * RunResult for results, which report failures through their tasks. Both use _starting to stop
 * endless nesting. A controller must be in _routes before a route can reach it, and the map does
 * not own it.
 */
#include "framework/routing/AppRouter.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace precinct::framework {
namespace {

// Counts the runs being started one inside the other on the stack.
class StartGuard {
public:
    explicit StartGuard(std::size_t& starting) : _starting(starting) { ++_starting; }
    ~StartGuard() { --_starting; }
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;

private:
    std::size_t& _starting;
};

}  // namespace

platform::Task<> AppRouter::Run(AppPath path) { return Start(std::move(path), 1); }

platform::Task<> AppRouter::RunNested(AppPath path, const ActionContext& outer) {
    // A redirect out of a route at depth 1 starts at 2. A RouteAction run directly has a context
    // of depth 0, so its route starts at 1.
    return Start(std::move(path), outer.Depth() + 1);
}

platform::Task<> AppRouter::Run(ActionResultPtr result) {
    // A null result is not refused here; RunResult finds it after the call and fails the task with
    // RouteError.
    return Run(ActionCall([result = std::move(result)] { return result; }));
}

platform::Task<> AppRouter::Run(ActionCall call) {
    StartGuard guard(_starting);
    return RunResult(std::move(call), _lifetime.Token());
}

platform::Task<> AppRouter::Start(AppPath path, std::size_t depth) {
    // Held here and not in the coroutine, where it would last until the route ended and also count
    // routes that are merely waiting.
    StartGuard guard(_starting);
    return RunRoute(std::move(path), depth, _lifetime.Token());
}

void AppRouter::CheckDepth(std::size_t depth, const std::string& route) const {
    if (depth > kMaxRouteDepth)
        throw RouteError("Routes nest deeper than " + std::to_string(kMaxRouteDepth) + " at " + route +
                         ": a route leads back to itself");
}

// The token binds the coroutine to the router: once the router is gone, it is destroyed instead of resumed.
platform::Task<> AppRouter::RunRoute(AppPath path, std::size_t depth,
                                     [[maybe_unused]] platform::CancellationToken lifetime) {
    const std::string text = path.ToString();
    _log.Info("Route to " + text);
    std::exception_ptr failure;
    try {
        // The depth follows redirects even across waits, while _starting catches actions that call
        // Run themselves, where depth begins again at 1. With 16 starts on the stack, the next has
        // depth 1 but _starting 17, and fails.
        CheckDepth(std::max(depth, _starting), text);
        const ActionContext context(*this, path, depth);
        BaseController* controller = FindController(path.Controller());
        if (!controller) throw RouteError(path.Controller() + "  is not registered");
        const ActionMethodDescription& action = ChooseAction(*controller, path);
        // The action and the controller may be gone once the action has waited.
        const std::string actionText = controller->ClassName() + "/" + action.ToString();
        // Taken before the call, since a destroyed controller could not be asked afterwards
        // whether it still exists.
        const platform::CancellationToken alive = controller->Lifetime();
        // A route may reach a controller whose action is already running, so the outer action's
        // context is kept to be put back.
        std::optional<ActionContext> earlier = controller->Context();
        controller->SetContext(context);
        ActionResultPtr result;
        std::exception_ptr actionFailure;
        try {
            auto invoked = action.Invoke(*controller, path);
            result = co_await std::move(invoked);
        } catch (...) {
            // Held back instead of passed on at once, so that the context is restored after a
            // failed action too.
            actionFailure = std::current_exception();
        }
        if (!alive.IsCancellationRequested()) controller->SetContext(std::move(earlier));
        if (actionFailure) std::rethrow_exception(actionFailure);
        if (!result) throw RouteError(actionText + " gave no action result");
        // The controller has its earlier context back by now, so the result is handed this route's
        // context, from which a redirect takes its depth.
        auto executed = result->ExecuteAsync(context);
        co_await std::move(executed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _log.Exception(failure);
        _log.Warning("Routed to " + text + " FAILED");
        std::rethrow_exception(failure);
    }
    _log.Info("Routed to " + text + " SUCCESS");
}

platform::Task<> AppRouter::RunResult(ActionCall call, [[maybe_unused]] platform::CancellationToken lifetime) {
    std::exception_ptr failure;
    try {
        CheckDepth(_starting, "an action result run directly");
        if (!call) throw RouteError("No action call to run");
        const ActionContext context = MakeContext();
        const ActionResultPtr result = call();
        if (!result) throw RouteError("The action call gave no action result");
        auto executed = result->ExecuteAsync(context);
        co_await std::move(executed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _log.Exception(failure);
        std::rethrow_exception(failure);
    }
}

// Succeeds only on exactly one match. The reference points into the controller's own table and
// must not be used once the controller is gone.
const ActionMethodDescription& AppRouter::ChooseAction(const BaseController& controller, const AppPath& path) const {
    const ActionMethodDescription* chosen = nullptr;
    std::size_t matches = 0;
    for (const auto& action : controller.Methods()) {
        if (!action.IsMatch(path)) continue;
        if (!chosen) chosen = &action;
        ++matches;
    }
    if (matches == 1) return *chosen;
    if (matches == 0) {
        // Compares names only, so the message can tell an action kept out of routes from one that
        // does not match.
        const bool hidden = std::any_of(controller.Methods().begin(), controller.Methods().end(),
                                        [&](const auto& a) { return !a.IsRoutable() && a.Name() == path.Action(); });
        throw RouteError("Can not find any action='" + path.Action() + "' on " + controller.ClassName() +
                         (hidden ? " (it is kept out of routes)" : ""));
    }
    std::string message =
        "Can not find action='" + path.Action() + "' on " + controller.ClassName() + ", valid methods are:";
    for (const auto& action : controller.Methods())
        if (action.IsMatch(path)) message += "\n" + action.ToString();
    throw RouteError(message);
}

void AppRouter::RegisterController(BaseController& controller) {
    const auto [at, added] = _routes.try_emplace(controller.Name(), &controller);
    if (!added)
        throw DuplicateControllerError("A controller named '" + controller.Name() + "' is registered already (" +
                                       at->second->ClassName() + ")");
}

void AppRouter::UnregisterController(const BaseController& controller) noexcept {
    const auto at = _routes.find(controller.Name());
    // The name alone does not decide: a controller refused as a duplicate has the same name as the
    // registered one, whose entry must stay.
    if (at != _routes.end() && at->second == &controller) _routes.erase(at);
}

BaseController* AppRouter::FindController(std::string_view name) const {
    const auto at = _routes.find(name);
    return at == _routes.end() ? nullptr : at->second;
}

std::vector<std::string> AppRouter::FindAllRoutes() const {
    std::vector<std::string> routes;
    for (const auto& [name, controller] : _routes)
        for (const auto& action : controller->Methods())
            if (action.IsRoutable()) routes.push_back(controller->ClassName() + "/" + action.ToString());
    return routes;
}

}  // namespace precinct::framework
