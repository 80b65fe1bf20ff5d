/*
 * Describes one controller action at run time: the constructor checks its names, IsMatch compares
 * it with a route, and Invoke hands the route's arguments to the stored invoker. Matching looks at
 * argument names only; values are converted during the call, so a matching route can still fail
 * there.
 */
#include "framework/routing/ActionMethod.h"

#include <algorithm>
#include <stdexcept>

namespace precinct::framework {

ActionMethodDescription::ActionMethodDescription(std::string name, std::vector<ActionMethodArg> args, Invoker invoker,
                                                 bool isRoutable)
    : _name(std::move(name)), _args(std::move(args)), _invoker(std::move(invoker)), _isRoutable(isRoutable) {
    if (_name.empty()) throw std::invalid_argument("An action needs a name");
    for (auto it = _args.begin(); it != _args.end(); ++it) {
        if (it->Name().empty()) throw std::invalid_argument("A parameter of action " + _name + " has no name");
        // Searches only the parameters before this one, so for (a, b, a) the third finds the first
        // and is refused.
        if (std::any_of(_args.begin(), it, [&](const ActionMethodArg& a) { return a.Name() == it->Name(); }))
            throw std::invalid_argument("Action " + _name + " names parameter '" + it->Name() + "' twice");
    }
}

bool ActionMethodDescription::IsMatch(const AppPath& path) const {
    return _isRoutable && _name == path.Action() && IsMatch(path.Args());
}

bool ActionMethodDescription::IsMatch(const RouteArgs& args) const {
    // For the parameters (string id, int32? n), the keys {id} match, while {n} lacks id and {id,
    // x} has an unknown key.
    for (const auto& entry : args) {
        const auto& key = entry.first;
        if (std::none_of(_args.begin(), _args.end(), [&](const ActionMethodArg& a) { return a.Name() == key; }))
            return false;
    }
    return std::all_of(_args.begin(), _args.end(),
                       [&](const ActionMethodArg& a) { return a.IsNullable() || args.Contains(a.Name()); });
}

platform::Task<ActionResultPtr> ActionMethodDescription::Invoke(BaseController& controller, const AppPath& path) const {
    // Must come before the call, since a hidden entry is made with a null invoker and calling that
    // would throw std::bad_function_call instead.
    if (!_isRoutable) throw RouteError("Action " + _name + " is kept out of routes");
    return _invoker(controller, path.Args(), _args);
}

std::string ActionMethodDescription::ToString() const {
    std::string text = _name + "(";
    for (std::size_t i = 0; i < _args.size(); ++i) {
        if (i > 0) text += ",";
        text += _args[i].ToString();
    }
    return text + ")";
}

}  // namespace precinct::framework
