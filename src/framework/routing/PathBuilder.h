// Composes a route text from its parts: PathBuilder::Controller("App").Action("Gang").AddArg("n", 5).
// Nothing is escaped, so a name or value the route text cannot carry unchanged (one holding "/",
// "?", "&" or "=", an empty text, a number that is not finite) is refused when it is given.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "framework/routing/AppPath.h"
#include "framework/routing/RouteArgConversion.h"

namespace precinct::framework {

// A controller name, action name, argument name or value that cannot pass through a route text.
class RouteValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Anything that knows its registry name, as a route controller does.
template <class C>
concept NamedController = requires(const C& c) {
    { c.Name() } -> std::convertible_to<std::string_view>;
};

class PathBuilder {
public:
    static PathBuilder Controller(std::string_view name);
    template <NamedController C>
    static PathBuilder Controller(const C& controller) {
        return Controller(std::string_view(controller.Name()));
    }
    // The controller named after a class: its simple name without "Controller".
    static PathBuilder Controller(const std::type_info& controllerClass);
    template <class T>
    static PathBuilder Controller() {
        return Controller(typeid(T));
    }

    // Sets the action; a second call replaces it. An action never set is written as nothing.
    PathBuilder& Action(std::string_view name);

    // Sets an argument; a repeated name replaces the value in its first position. The value may be
    // text, a number, a truth value ("True"/"False"), an enumeration with RouteEnumNames (its member
    // name), std::nullopt, nullptr or a null text pointer (absent: nothing after "="), or
    // std::optional of those.
    template <class V>
    PathBuilder& AddArg(std::string_view name, const V& value) {
        return SetArg(name, TextOf(name, value));
    }

    // "/Controller/Action" or "/Controller/Action?k=v&k2=".
    std::string ToString() const;
    // The parsed form of ToString(); throws RouteParseError when the action was never set.
    AppPath Build() const;

private:
    explicit PathBuilder(std::string controller) : _controller(std::move(controller)) {}

    PathBuilder& SetArg(std::string_view name, std::optional<std::string> text);
    static std::string CheckedText(std::string_view what, std::string_view text);
    static std::string NumberText(std::string_view name, double value);
    static std::string NumberText(std::string_view name, float value);

    template <class V>
    static std::optional<std::string> TextOf(std::string_view name, const V& value) {
        if constexpr (std::is_same_v<V, std::nullopt_t> || std::is_same_v<V, std::nullptr_t>) {
            return std::nullopt;
        } else if constexpr (route_detail::IsOptional<V>::value) {
            if (!value) return std::nullopt;
            return TextOf(name, *value);
        } else if constexpr (std::is_same_v<V, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_enum_v<V>) {
            static_assert(RouteEnum<V>, "an enumeration in a route needs RouteEnumNames");
            return CheckedText(name, RouteEnumName(value));
        } else if constexpr (std::is_floating_point_v<V>) {
            return NumberText(name, value);
        } else if constexpr (std::is_integral_v<V>) {
            static_assert(!std::is_same_v<V, char>, "a character is not a route value; pass text");
            return std::to_string(value);
        } else if constexpr (std::is_pointer_v<V>) {
            static_assert(std::is_convertible_v<V, const char*>, "unsupported route value type");
            if (!value) return std::nullopt;
            return CheckedText(name, std::string_view(value));
        } else {
            static_assert(std::is_convertible_v<const V&, std::string_view>, "unsupported route value type");
            return CheckedText(name, std::string_view(value));
        }
    }

    std::string _controller;
    std::string _action;
    RouteArgs _args;
};

}  // namespace precinct::framework
