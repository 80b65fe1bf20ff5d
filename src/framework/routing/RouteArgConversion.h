// Conversion between route argument texts and action parameter types, in both directions.
//
// Parsing is whole-string and locale-free: integers are decimal with an optional sign ("+" or,
// for signed types, "-") and must fit the type; floating-point numbers use "." and must be finite;
// truth values are "true"/"false" in any letter case; enumerations are a member name in any letter
// case. Supported parameter types: std::string, std::optional<std::string>, std::uint8_t,
// std::int16_t/32/64, std::uint16_t/32/64, float, double, bool, enumerations with RouteEnumNames,
// and std::optional of the numbers and bool.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/log/TypeName.h"

namespace precinct::framework {

// Names the members of an enumeration for routes. Specialise it next to the enumeration:
//   template <> struct RouteEnumNames<Weather> {
//       static constexpr std::array<RouteEnumMember<Weather>, 2> Members{
//           {{Weather::Sun, "Sun"}, {Weather::Rain, "Rain"}}};
//   };
template <class E>
struct RouteEnumMember {
    E Value;
    std::string_view Name;
};

template <class E>
struct RouteEnumNames;

template <class E>
concept RouteEnum = std::is_enum_v<E> && requires {
    { RouteEnumNames<E>::Members.size() } -> std::convertible_to<std::size_t>;
};

// A route argument text that does not convert to its parameter's type, or has no value where the
// type needs one. The message names the argument and the expected type.
class RouteArgumentError : public std::invalid_argument {
public:
    RouteArgumentError(std::string_view argument, const std::optional<std::string>& value, std::string_view expected,
                       std::string_view problem);
    const std::string& Argument() const { return _argument; }

private:
    std::string _argument;
};

namespace route_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Inner = T;
};

template <class T>
concept RouteInteger = std::same_as<T, std::uint8_t> || std::same_as<T, std::int16_t> ||
    std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> || std::same_as<T, std::uint16_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, std::uint64_t>;

template <class T>
concept RouteValueType = RouteInteger<T> || std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, bool>;

// Each returns nullopt when the text does not convert; outOfRange tells a number too large.
std::optional<std::int64_t> ParseSigned(std::string_view text, std::int64_t min, std::int64_t max, bool& outOfRange);
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max, bool& outOfRange);
std::optional<double> ParseDouble(std::string_view text, bool& outOfRange);
std::optional<float> ParseFloat(std::string_view text, bool& outOfRange);
std::optional<bool> ParseBool(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

template <class T>
std::string_view ValueTypeName() {
    if constexpr (std::same_as<T, std::uint8_t>) return "uint8";
    if constexpr (std::same_as<T, std::int16_t>) return "int16";
    if constexpr (std::same_as<T, std::int32_t>) return "int32";
    if constexpr (std::same_as<T, std::int64_t>) return "int64";
    if constexpr (std::same_as<T, std::uint16_t>) return "uint16";
    if constexpr (std::same_as<T, std::uint32_t>) return "uint32";
    if constexpr (std::same_as<T, std::uint64_t>) return "uint64";
    if constexpr (std::same_as<T, float>) return "float";
    if constexpr (std::same_as<T, double>) return "double";
    if constexpr (std::same_as<T, bool>) return "bool";
    return "";
}

}  // namespace route_detail

// True for the types an action parameter may have.
template <class T>
inline constexpr bool IsRouteArgType = [] {
    using Optional = route_detail::IsOptional<T>;
    if constexpr (std::same_as<T, std::string> || route_detail::RouteValueType<T> || RouteEnum<T>) {
        return true;
    } else if constexpr (Optional::value) {
        using Inner = typename Optional::Inner;
        return std::same_as<Inner, std::string> || route_detail::RouteValueType<Inner>;
    } else {
        return false;
    }
}();

// True for the optional form of a value type: such a parameter may be left out of the route.
// A text parameter always needs its key, even std::optional<std::string> (whose value may be absent).
template <class T>
inline constexpr bool IsNullableRouteArg = [] {
    using Optional = route_detail::IsOptional<T>;
    if constexpr (Optional::value)
        return !std::same_as<typename Optional::Inner, std::string>;
    else
        return false;
}();

// The parameter type's name for action descriptions: "int32", "string", an enumeration's simple
// class name; an optional type gives its inner type's name (the caller adds "?" when nullable).
template <class T>
requires IsRouteArgType<T> std::string RouteArgTypeName() {
    using Optional = route_detail::IsOptional<T>;
    if constexpr (Optional::value) {
        return RouteArgTypeName<typename Optional::Inner>();
    } else if constexpr (std::same_as<T, std::string>) {
        return "string";
    } else if constexpr (RouteEnum<T>) {
        return platform::SimpleTypeName<T>();
    } else {
        return std::string(route_detail::ValueTypeName<T>());
    }
}

// Converts one argument's value for a parameter of type T; argument names the parameter in errors.
// An absent value gives nullopt for std::optional types and is an error for every other type,
// text included.
template <class T>
requires IsRouteArgType<T> T ParseRouteArg(std::string_view argument, const std::optional<std::string>& value) {
    using Optional = route_detail::IsOptional<T>;
    if constexpr (Optional::value) {
        if (!value) return std::nullopt;
        return ParseRouteArg<typename Optional::Inner>(argument, value);
    } else {
        const auto fail = [&](std::string_view problem) {
            return RouteArgumentError(argument, value, RouteArgTypeName<T>(), problem);
        };
        if (!value) throw fail("has no value");
        const std::string_view text = *value;
        if constexpr (std::same_as<T, std::string>) {
            return *value;
        } else if constexpr (std::same_as<T, bool>) {
            if (const auto parsed = route_detail::ParseBool(text)) return *parsed;
            throw fail("is neither true nor false");
        } else if constexpr (RouteEnum<T>) {
            for (const auto& member : RouteEnumNames<T>::Members)
                if (route_detail::EqualsIgnoringCase(member.Name, text)) return member.Value;
            throw fail("names no member");
        } else {
            bool outOfRange = false;
            std::optional<T> parsed;
            if constexpr (std::same_as<T, double>) {
                parsed = route_detail::ParseDouble(text, outOfRange);
            } else if constexpr (std::same_as<T, float>) {
                parsed = route_detail::ParseFloat(text, outOfRange);
            } else if constexpr (std::is_signed_v<T>) {
                if (const auto v = route_detail::ParseSigned(text, std::numeric_limits<T>::min(),
                                                             std::numeric_limits<T>::max(), outOfRange))
                    parsed = static_cast<T>(*v);
            } else {
                if (const auto v = route_detail::ParseUnsigned(text, std::numeric_limits<T>::max(), outOfRange))
                    parsed = static_cast<T>(*v);
            }
            if (parsed) return *parsed;
            throw fail(outOfRange ? "is out of range" : "is not a number");
        }
    }
}

// The member name of an enumeration value for a route; throws std::invalid_argument for a value
// without a name.
template <RouteEnum E>
std::string_view RouteEnumName(E value) {
    for (const auto& member : RouteEnumNames<E>::Members)
        if (member.Value == value) return member.Name;
    throw std::invalid_argument(platform::SimpleTypeName<E>() + " value " +
                                std::to_string(static_cast<std::underlying_type_t<E>>(value)) + " has no name");
}

}  // namespace precinct::framework
