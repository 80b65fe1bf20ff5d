// Route controllers: the base every controller derives from (through RouteController<T>), its action
// table and its result factories.
//
// A controller lists its actions in a static table; the router reaches nothing else:
//
//   class GameplayController final : public RouteController<GameplayController> {
//   public:
//       static ActionTable Actions() {
//           return {
//               Action("ShowCall", &GameplayController::ShowCallById, {"callId"}),
//               Action("ShowCall", &GameplayController::ShowCallByIncident, {"incidentId"}),
//               Action("Close", &GameplayController::Close),
//               NotRoutable("Reset", &GameplayController::Reset),
//           };
//       }
//       ActionResultPtr ShowCallById(const std::string& callId);
//       Task<> ShowCallByIncident(std::int32_t incidentId);
//       void Close();
//       void Reset();  // public for code, not for routes
//   };
//
// Its registry name is the class name without "Controller" ("Gameplay"). Overloads share an action name
// and are told apart by their parameter names only.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/routing/ActionMethod.h"
#include "framework/routing/ActionResult.h"
#include "framework/routing/AppPath.h"
#include "framework/routing/PathBuilder.h"
#include "framework/ui/UiManager.h"
#include "platform/di/Disposable.h"
#include "platform/log/TypeName.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace precinct::framework {

class AppRouter;

// A controller's actions, in the order they are declared.
using ActionTable = std::vector<ActionMethodDescription>;

class BaseController : public platform::IDisposable {
public:
    BaseController(const BaseController&) = delete;
    BaseController& operator=(const BaseController&) = delete;
    // Leaves the registry if Dispose() was not called.
    ~BaseController() override;

    // The registry name: the class name with every "Controller" removed.
    const std::string& Name() const { return _name; }
    // The class's simple name, for messages ("GameplayController").
    const std::string& ClassName() const { return _className; }
    // Every entry of the class's table (T::Actions()), routable or not.
    const ActionTable& Methods() const { return _actions; }

    // The context of the action running on this controller; before and after, what it held before.
    const std::optional<ActionContext>& Context() const { return _context; }
    void SetContext(std::optional<ActionContext> context) { _context = std::move(context); }

    // Ends canceled when the controller is destroyed; its coroutines may bind to it
    // (`co_await platform::OwnedBy(Lifetime())`), and the router checks it before touching the controller
    // after a wait.
    platform::CancellationToken Lifetime() const { return _lifetime.Token(); }

    // Keeps the router and registers with it; a controller is routable from here on. Registration
    // fails (DuplicateControllerError) when the name is taken. A controller registered with another
    // router leaves that one first.
    void InjectAppRouter(std::shared_ptr<AppRouter> router);
    // The window manager for Window<T>(); null when none is bound.
    void InjectUiManager(std::shared_ptr<IUiManager> uiManager) { _uiManager = std::move(uiManager); }

    // Leaves the router's registry; later calls do nothing.
    void Dispose() override;

protected:
    BaseController(std::string className, ActionTable actions);

    // Result factories for actions.
    static ActionResultPtr Ok();
    // The route fails with error, unchanged.
    static ActionResultPtr Error(std::exception_ptr error);
    template <class E>
    requires std::derived_from<E, std::exception>
    static ActionResultPtr Error(E error) { return Error(std::make_exception_ptr(std::move(error))); }
    // The route waits for work the action has already started (a value is dropped).
    template <class T>
    static ActionResultPtr FromTask(platform::Task<T> task) {
        return std::make_shared<TaskAction>(std::move(task));
    }
    // Shows the single instance of window T; fails when run without a window manager.
    template <std::derived_from<IUiWindow> TWindow>
    ActionResultPtr Window() const {
        return std::make_shared<UiViewAction<TWindow>>(_uiManager, _className);
    }
    static ActionResultPtr GoToPath(AppPath path);
    static ActionResultPtr GoToPage(std::string_view controller, std::string_view action);
    ActionResultPtr GoToAction(std::string_view action) const;

private:
    void Unregister() noexcept;

    std::string _className;
    std::string _name;
    ActionTable _actions;
    std::optional<ActionContext> _context;
    std::shared_ptr<IUiManager> _uiManager;
    std::shared_ptr<AppRouter> _appRouter;
    platform::CancellationSource _lifetime;
};

// The base a controller class T derives from: gives it its names and its table, T::Actions().
template <class T>
class RouteController : public BaseController {
public:
    // The routable actions of T, in declaration order.
    static ActionTable CollectActionMethods() {
        ActionTable routable;
        for (auto& action : T::Actions())
            if (action.IsRoutable()) routable.push_back(std::move(action));
        return routable;
    }

protected:
    RouteController() : BaseController(platform::SimpleTypeName<T>(), T::Actions()) {}

    // An action without parameters.
    template <class M>
    static ActionMethodDescription Action(std::string_view name, M method) {
        return route_detail::MakeActionMethod<T>(name, method, std::array<std::string_view, 0>{});
    }
    // An action with its parameters' names, in order.
    template <class M, std::size_t N>
    static ActionMethodDescription Action(std::string_view name, M method, const std::string_view (&names)[N]) {
        std::array<std::string_view, N> list;
        std::copy(std::begin(names), std::end(names), list.begin());
        return route_detail::MakeActionMethod<T>(name, method, list);
    }
    // A public operation that routes must not reach.
    template <class M>
    static ActionMethodDescription NotRoutable(std::string_view name, M method) {
        return route_detail::MakeHiddenMethod<T>(name, method);
    }
};

template <class T>
T& route_detail::ControllerAs(BaseController& controller) {
    auto* typed = dynamic_cast<T*>(&controller);
    if (!typed)
        throw std::invalid_argument("An action of " + platform::SimpleTypeName<T>() + " was called on " +
                                    controller.ClassName());
    return *typed;
}

}  // namespace precinct::framework
