// The app router: turns a route into a call of one controller action and runs the result it hands back.
//
// Every route writes "Route to <route>" and then "Routed to <route> SUCCESS", or the error (error level)
// and "Routed to <route> FAILED" (warning); its task then fails with the same error. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/routing/ActionResult.h"
#include "framework/routing/AppPath.h"
#include "framework/routing/BaseController.h"
#include "framework/ui/UiManager.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace precinct::framework {

// A function that gives the result to run.
using ActionCall = std::function<ActionResultPtr()>;

class IAppRouter {
public:
    virtual ~IAppRouter() = default;
    // Runs a route: chooses the controller and action, calls it and runs its result.
    virtual platform::Task<> Run(AppPath path) = 0;
    // Run a result directly, with a context that has no route; failures are logged at error level.
    virtual platform::Task<> Run(ActionResultPtr result) = 0;
    virtual platform::Task<> Run(ActionCall call) = 0;
    // Runs a route inside the one whose context is outer (a result that redirects).
    virtual platform::Task<> RunNested(AppPath path, const ActionContext& outer) = 0;
};

// A second controller under a registry name that is taken.
class DuplicateControllerError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class AppRouter final : public IAppRouter {
public:
    // Routes nested deeper than this (counted through redirecting results, and through routes started
    // while another one is being started) fail instead of going on without end.
    static constexpr std::size_t kMaxRouteDepth = 16;

    // The log must outlive the router. Routes still waiting when the router is destroyed end canceled.
    explicit AppRouter(platform::ILog& log) : _log(log) {}
    AppRouter(const AppRouter&) = delete;
    AppRouter& operator=(const AppRouter&) = delete;

    platform::Task<> Run(AppPath path) override;
    platform::Task<> Run(ActionResultPtr result) override;
    platform::Task<> Run(ActionCall call) override;
    platform::Task<> RunNested(AppPath path, const ActionContext& outer) override;

    // Adds the controller under its Name(); throws DuplicateControllerError when the name is taken (the
    // earlier registration stays). The controller stays registered until UnregisterController.
    void RegisterController(BaseController& controller);
    // Removes the controller's entry; nothing happens when its name is free or held by another controller.
    void UnregisterController(const BaseController& controller) noexcept;
    // The controller registered under name, or null.
    BaseController* FindController(std::string_view name) const;

    ActionContext MakeContext() { return ActionContext(*this, std::nullopt, 0); }
    ActionContext MakeContext(AppPath path) { return ActionContext(*this, std::move(path), 1); }

    // A diagnostic: "<ClassName>/<action>" for every routable action of every registered controller, by
    // registry name, then in declaration order.
    std::vector<std::string> FindAllRoutes() const;

private:
    platform::Task<> Start(AppPath path, std::size_t depth);
    platform::Task<> RunRoute(AppPath path, std::size_t depth, platform::CancellationToken lifetime);
    platform::Task<> RunResult(ActionCall call, platform::CancellationToken lifetime);
    const ActionMethodDescription& ChooseAction(const BaseController& controller, const AppPath& path) const;
    void CheckDepth(std::size_t depth, const std::string& route) const;

    platform::ILog& _log;
    std::map<std::string, BaseController*, std::less<>> _routes;
    std::size_t _starting = 0;  // routes and results being started, one inside the other, on the stack
    platform::CancellationSource _lifetime;
};

// For a controller's binding: gives it the window manager when one is bound, then registers it with the
// router. c.Bind<C>().FromFactory([](Container& c) { return InjectControllerServices(c, std::make_shared<C>(...)); })
template <std::derived_from<BaseController> T>
std::shared_ptr<T> InjectControllerServices(platform::Container& container, std::shared_ptr<T> controller) {
    controller->InjectUiManager(container.TryResolve<IUiManager>());
    controller->InjectAppRouter(container.Resolve<AppRouter>());
    return controller;
}

}  // namespace precinct::framework
