/*
 * Ties a controller's place in the router's registry to its lifetime and builds the results its
 * actions return. InjectAppRouter registers it, and Dispose or the destructor takes it out again,
 * both through Unregister.
 */
#include "framework/routing/BaseController.h"

#include "framework/routing/AppRouter.h"
#include "framework/routing/ControllerName.h"

namespace precinct::framework {

// _name is computed from the _className member, which works because _className is declared, and so
// initialized, first.
BaseController::BaseController(std::string className, ActionTable actions)
    : _className(std::move(className)), _name(ControllerRegistryName(_className)), _actions(std::move(actions)) {}

BaseController::~BaseController() { Unregister(); }

void BaseController::InjectAppRouter(std::shared_ptr<AppRouter> router) {
    if (!router) throw std::invalid_argument(_className + " needs a router");
    // Without this, injecting the same router again would fail, as the name would still be held by
    // this very controller.
    Unregister();
    // Kept before registering, as a failed registration leaves nothing to undo: unregistering only
    // removes an entry that holds this controller.
    _appRouter = std::move(router);
    _appRouter->RegisterController(*this);
}

void BaseController::Dispose() { Unregister(); }

void BaseController::Unregister() noexcept {
    if (!_appRouter) return;
    _appRouter->UnregisterController(*this);
    // Marks the controller as unregistered, so the destructor does nothing after Dispose.
    _appRouter.reset();
}

ActionResultPtr BaseController::Ok() { return std::make_shared<OkAction>(); }

ActionResultPtr BaseController::Error(std::exception_ptr error) { return std::make_shared<ExceptionAction>(error); }

ActionResultPtr BaseController::GoToPath(AppPath path) { return std::make_shared<RouteAction>(std::move(path)); }

ActionResultPtr BaseController::GoToPage(std::string_view controller, std::string_view action) {
    return GoToPath(PathBuilder::Controller(controller).Action(action).Build());
}

ActionResultPtr BaseController::GoToAction(std::string_view action) const { return GoToPage(_name, action); }

}  // namespace precinct::framework
