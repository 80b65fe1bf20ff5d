// One routable action of a controller: its name, its parameters and the means to call it with the
// converted arguments of a route. Made from a member function pointer; the parameter types and the
// result kind are read from the pointer's type at compile time.
//
// An action returns one of:
//   std::shared_ptr<R>, R an IActionResult          the result to run
//   Task<std::shared_ptr<R>>, R an IActionResult    waited for; its value is the result to run
//   any other Task                                   waited for; a value is dropped; the result is Ok
//   void                                             the result is Ok
// and takes parameters of the types RouteArgConversion.h supports (by value, const& or &&).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/routing/ActionResult.h"
#include "framework/routing/AppPath.h"
#include "framework/routing/RouteArgConversion.h"
#include "platform/tasks/Task.h"

namespace precinct::framework {

class BaseController;

// One parameter of an action.
class ActionMethodArg {
public:
    ActionMethodArg(std::string name, std::string typeName, bool isNullable)
        : _name(std::move(name)), _typeName(std::move(typeName)), _isNullable(isNullable) {}

    const std::string& Name() const { return _name; }
    // The parameter type's simple name ("int32", "string", an enumeration's class name).
    const std::string& TypeName() const { return _typeName; }
    // The optional form of a value type: a route may leave the parameter out.
    bool IsNullable() const { return _isNullable; }
    // "int32? n", "string callId".
    std::string ToString() const { return _typeName + (_isNullable ? "? " : " ") + _name; }

private:
    std::string _name;
    std::string _typeName;
    bool _isNullable;
};

class ActionMethodDescription {
public:
    // Converts the route's arguments for args and calls the action on the controller.
    using Invoker = std::function<platform::Task<ActionResultPtr>(BaseController& controller, const RouteArgs& values,
                                                                  const std::vector<ActionMethodArg>& args)>;

    // Throws std::invalid_argument for an empty name, or a parameter name that is empty or repeated.
    ActionMethodDescription(std::string name, std::vector<ActionMethodArg> args, Invoker invoker, bool isRoutable);

    const std::string& Name() const { return _name; }
    const std::vector<ActionMethodArg>& Args() const { return _args; }
    // False for a public operation kept out of routes (start-up internals); such an entry never matches.
    bool IsRoutable() const { return _isRoutable; }

    // Name equals the route's action exactly and IsMatch(path.Args()) holds.
    bool IsMatch(const AppPath& path) const;
    // Every key names a parameter, and every parameter that is not nullable has a key (with or without
    // a value).
    bool IsMatch(const RouteArgs& args) const;

    // Converts the arguments in parameter order (a missing one is absent) and calls the action; a
    // conversion failure or a failure of the call is thrown here, a failure of its task comes through
    // the task. The task's value is the result to run, or null when the action gave none.
    platform::Task<ActionResultPtr> Invoke(BaseController& controller, const AppPath& path) const;

    // "Name(type arg,type? arg)".
    std::string ToString() const;

private:
    std::string _name;
    std::vector<ActionMethodArg> _args;
    Invoker _invoker;
    bool _isRoutable;
};

namespace route_detail {

template <class M>
struct MemberFunction : std::false_type {};

template <class C, class R, class... P>
struct MemberFunctionOf : std::true_type {
    using Class = C;
    using Result = R;
    using Params = std::tuple<P...>;
};
template <class C, class R, class... P>
struct MemberFunction<R (C::*)(P...)> : MemberFunctionOf<C, R, P...> {};
template <class C, class R, class... P>
struct MemberFunction<R (C::*)(P...) const> : MemberFunctionOf<C, R, P...> {};
template <class C, class R, class... P>
struct MemberFunction<R (C::*)(P...) noexcept> : MemberFunctionOf<C, R, P...> {};
template <class C, class R, class... P>
struct MemberFunction<R (C::*)(P...) const noexcept> : MemberFunctionOf<C, R, P...> {};

enum class ResultKind { NotAnAction, Nothing, Result, TaskOfResult, OtherTask };

template <class R>
struct ResultKindOf : std::integral_constant<ResultKind, ResultKind::NotAnAction> {};
template <>
struct ResultKindOf<void> : std::integral_constant<ResultKind, ResultKind::Nothing> {};
template <std::derived_from<IActionResult> R>
struct ResultKindOf<std::shared_ptr<R>> : std::integral_constant<ResultKind, ResultKind::Result> {};
template <class T>
struct ResultKindOf<platform::Task<T>> : std::integral_constant<ResultKind, ResultKind::OtherTask> {};
template <std::derived_from<IActionResult> R>
struct ResultKindOf<platform::Task<std::shared_ptr<R>>> : std::integral_constant<ResultKind, ResultKind::TaskOfResult> {
};

template <class P>
inline constexpr bool IsActionParam = IsRouteArgType<std::remove_cvref_t<P>> &&
                                      !(std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>);

template <class T>
platform::Task<ActionResultPtr> OkAfter(platform::Task<T> task) {
    co_await std::move(task);
    co_return std::make_shared<OkAction>();
}

template <class R>
platform::Task<ActionResultPtr> AsResult(platform::Task<std::shared_ptr<R>> task) {
    co_return co_await std::move(task);
}

// The argument for parameter type P. A nullable parameter the route leaves out is absent; one it names
// without a value is an error, as for any number or truth value.
template <class P>
P ConvertArg(const std::string& name, const RouteArgs& values) {
    const RouteArgs::Value* value = values.Find(name);
    if constexpr (IsNullableRouteArg<P>) {
        if (!value) return std::nullopt;
        return ParseRouteArg<typename IsOptional<P>::Inner>(name, *value);
    } else {
        return ParseRouteArg<P>(name, value ? *value : std::nullopt);
    }
}

template <class T>
T& ControllerAs(BaseController& controller);

template <class T, class M, std::size_t... I>
platform::Task<ActionResultPtr> CallAction(T& controller, M method, const RouteArgs& values,
                                           const std::vector<ActionMethodArg>& args, std::index_sequence<I...>) {
    using Traits = MemberFunction<M>;
    using Values = std::tuple<std::remove_cvref_t<std::tuple_element_t<I, typename Traits::Params>>...>;
    // A braced list converts the arguments in parameter order.
    Values converted{ConvertArg<std::tuple_element_t<I, Values>>(args[I].Name(), values)...};
    const auto call = [&] { return (controller.*method)(std::move(std::get<I>(converted))...); };
    using R = typename Traits::Result;
    constexpr ResultKind kind = ResultKindOf<R>::value;
    if constexpr (kind == ResultKind::Nothing) {
        call();
        return platform::Task<ActionResultPtr>::FromResult(std::make_shared<OkAction>());
    } else if constexpr (kind == ResultKind::Result) {
        return platform::Task<ActionResultPtr>::FromResult(ActionResultPtr(call()));
    } else if constexpr (kind == ResultKind::TaskOfResult) {
        if constexpr (std::is_same_v<R, platform::Task<ActionResultPtr>>)
            return call();
        else
            return AsResult(call());
    } else {
        return OkAfter(call());
    }
}

// The description of method as an action of controller class T, with the parameters' names in order.
template <class T, class M, std::size_t N>
ActionMethodDescription MakeActionMethod(std::string_view name, M method,
                                         const std::array<std::string_view, N>& names) {
    using Traits = MemberFunction<M>;
    static_assert(Traits::value, "an action is a member function of the controller");
    static_assert(std::is_base_of_v<typename Traits::Class, T>, "an action is a member function of the controller");
    using Params = typename Traits::Params;
    constexpr std::size_t arity = std::tuple_size_v<Params>;
    static_assert(N == arity, "an action lists exactly one name per parameter");
    static_assert(ResultKindOf<typename Traits::Result>::value != ResultKind::NotAnAction,
                  "an action returns void, a Task, or a std::shared_ptr to an IActionResult");
    std::vector<ActionMethodArg> args;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        static_assert((IsActionParam<std::tuple_element_t<I, Params>> && ...),
                      "an action parameter's type is not supported: use std::string, a number, bool, an "
                      "enumeration with RouteEnumNames, or std::optional of those (not of an enumeration), "
                      "taken by value or const&");
        (args.emplace_back(std::string(names[I]),
                           RouteArgTypeName<std::remove_cvref_t<std::tuple_element_t<I, Params>>>(),
                           IsNullableRouteArg<std::remove_cvref_t<std::tuple_element_t<I, Params>>>),
         ...);
    }
    (std::make_index_sequence<arity>());
    auto invoker = [method](BaseController& controller, const RouteArgs& values,
                            const std::vector<ActionMethodArg>& described) {
        return CallAction(ControllerAs<T>(controller), method, values, described, std::make_index_sequence<arity>());
    };
    return ActionMethodDescription(std::string(name), std::move(args), std::move(invoker), true);
}

// A public operation of T that routes must not reach; it is listed so that the table says so.
template <class T, class M>
ActionMethodDescription MakeHiddenMethod(std::string_view name, M) {
    using Traits = MemberFunction<M>;
    static_assert(Traits::value && std::is_base_of_v<typename Traits::Class, T>,
                  "a hidden operation is a member function of the controller");
    return ActionMethodDescription(std::string(name), {}, nullptr, false);
}

}  // namespace route_detail
}  // namespace precinct::framework
