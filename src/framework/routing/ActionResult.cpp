/*
 * Implements the results an action can hand back, which the router runs through ExecuteAsync.
 * Failures met while running come back inside the returned task, whereas a null error or an empty
 * task is refused with a throw when the result is made. RouteAction goes back into the router
 * through the context it is given.
 */
#include "framework/routing/ActionResult.h"

#include "framework/routing/AppRouter.h"

namespace precinct::framework {

platform::Task<> OkAction::ExecuteAsync(const ActionContext&) { return platform::Task<>::Completed(); }

ExceptionAction::ExceptionAction(std::exception_ptr exception) : _exception(std::move(exception)) {
    if (!_exception) throw std::invalid_argument("An error result needs an error");
}

platform::Task<> ExceptionAction::ExecuteAsync(const ActionContext&) {
    return platform::Task<>::FromException(_exception);
}

TaskAction::TaskAction(platform::Task<> innerTask) : _innerTask(std::move(innerTask)) {
    if (!_innerTask.IsValid()) throw std::invalid_argument("A task result needs a task");
}

platform::Task<> TaskAction::ExecuteAsync(const ActionContext&) {
    if (!_innerTask.IsValid())
        return platform::Task<>::FromException(std::make_exception_ptr(RouteError("A task result was run twice")));
    // The move leaves _innerTask empty, which is what the check above recognizes on a second run.
    return std::move(_innerTask);
}

platform::Task<> RouteAction::ExecuteAsync(const ActionContext& context) {
    return context.Router().RunNested(_route, context);
}

std::exception_ptr route_detail::NoWindowManager(std::string_view window, std::string_view controllerClass) {
    return std::make_exception_ptr(RouteError("Can not show window " + std::string(window) + ": " +
                                              std::string(controllerClass) + " has no window manager"));
}

}  // namespace precinct::framework
