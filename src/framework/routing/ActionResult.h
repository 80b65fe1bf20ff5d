// What a controller action hands back for the router to run (IActionResult and its kinds), the context
// a route runs in, and the errors the router reports.
#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/routing/AppPath.h"
#include "framework/ui/UiManager.h"
#include "platform/log/TypeName.h"
#include "platform/tasks/Task.h"

namespace precinct::framework {

class IAppRouter;

// A route that cannot run: an unknown controller, no or several matching actions, routes nested too
// deep, an action that gave no result, a window without a window manager.
class RouteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a route or result runs: the router, the route (absent for a result run directly) and how many
// routes enclose it (1 for a route run from outside, 0 for a result run directly).
class ActionContext {
public:
    ActionContext(IAppRouter& router, std::optional<AppPath> route, std::size_t depth)
        : _router(&router), _route(std::move(route)), _depth(depth) {}

    IAppRouter& Router() const { return *_router; }
    const std::optional<AppPath>& Route() const { return _route; }
    std::size_t Depth() const { return _depth; }

    bool operator==(const ActionContext&) const = default;

private:
    IAppRouter* _router;
    std::optional<AppPath> _route;
    std::size_t _depth;
};

class IActionResult {
public:
    virtual ~IActionResult() = default;
    // Runs the result; the task ends when it has run and fails when it fails. A result is run once.
    // The caller keeps context alive until the task has ended.
    virtual platform::Task<> ExecuteAsync(const ActionContext& context) = 0;
};

using ActionResultPtr = std::shared_ptr<IActionResult>;

// Completes at once.
class OkAction final : public IActionResult {
public:
    platform::Task<> ExecuteAsync(const ActionContext& context) override;
};

// Fails with the error it was made with, the same exception object.
class ExceptionAction final : public IActionResult {
public:
    // Throws std::invalid_argument for a null error.
    explicit ExceptionAction(std::exception_ptr exception);
    const std::exception_ptr& Exception() const { return _exception; }
    platform::Task<> ExecuteAsync(const ActionContext& context) override;

private:
    std::exception_ptr _exception;
};

namespace route_detail {
template <class T>
platform::Task<> DiscardValue(platform::Task<T> task) {
    co_await std::move(task);
}
}  // namespace route_detail

// Waits for work the action has already started; a value of the task is dropped.
class TaskAction final : public IActionResult {
public:
    // Throws std::invalid_argument for an empty task.
    explicit TaskAction(platform::Task<> innerTask);
    template <class T>
    requires(!std::is_void_v<T>) explicit TaskAction(platform::Task<T> innerTask)
        : TaskAction(route_detail::DiscardValue(std::move(innerTask))) {}

    // Hands the task over; a second run fails with RouteError.
    platform::Task<> ExecuteAsync(const ActionContext& context) override;

private:
    platform::Task<> _innerTask;
};

// Runs another route through the context's router, as a route of its own nested in the running one.
class RouteAction final : public IActionResult {
public:
    explicit RouteAction(AppPath route) : _route(std::move(route)) {}
    const AppPath& Route() const { return _route; }
    platform::Task<> ExecuteAsync(const ActionContext& context) override;

private:
    AppPath _route;
};

namespace route_detail {
// The failure of a window result whose controller has no window manager.
std::exception_ptr NoWindowManager(std::string_view window, std::string_view controllerClass);
}  // namespace route_detail

// Shows the single instance of window TWindow; the window itself is not passed on.
template <class TWindow>
class UiViewAction final : public IActionResult {
public:
    // uiManager may be null; running the result then fails with RouteError. controllerClass names the
    // controller that made the result, for that error.
    UiViewAction(std::shared_ptr<IUiManager> uiManager, std::string controllerClass)
        : _uiManager(std::move(uiManager)), _controllerClass(std::move(controllerClass)) {}

    platform::Task<> ExecuteAsync(const ActionContext&) override {
        if (!_uiManager)
            return platform::Task<>::FromException(
                route_detail::NoWindowManager(platform::SimpleTypeName<TWindow>(), _controllerClass));
        return route_detail::DiscardValue(_uiManager->ShowInstanceAsync<TWindow>());
    }

private:
    std::shared_ptr<IUiManager> _uiManager;
    std::string _controllerClass;
};

}  // namespace precinct::framework
