// The composite text formatter of localised and configured texts: "{0}", "{1,5}", "{0:00}",
// "{0:0.0}", "{{" and "}}". Always locale-free: "." is the decimal point and "," the group separator.
//
// Numeric formats understood after ':':
//   standard  D[n] (integers), F[n], N[n] (grouped), G, X[n] (integers, hex), letter case of X kept
//   custom    0 (digit or zero), # (digit if significant), . (decimal point), , (grouping between
//             digit placeholders), % (times 100), ; (positive;negative;zero sections),
//             'text' "text" and \c literals; any other character is copied.
// Rounding is half away from zero on the shortest decimal form of the value.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace precinct::framework {

// A format text that cannot be read, or whose placeholders do not fit the arguments.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format. Holds nothing (written as the empty text), a truth value,
// an integer, a floating-point number, a text, or a value that formats itself.
class FormatArg {
public:
    // Formats a value of a kind the formatter does not know (time spans, say) with the text after ':'.
    using Custom = std::function<std::string(std::string_view format)>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : _value(value) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : _value(static_cast<std::int64_t>(value)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T value) : _value(static_cast<std::uint64_t>(value)) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(std::string value) : _value(std::move(value)) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(const char* value) : _value(value ? std::string(value) : std::string()) {}
    FormatArg(char value) : _value(std::string(1, value)) {}

    static FormatArg FromCustom(Custom format) {
        FormatArg arg;
        arg._value = std::make_shared<const Custom>(std::move(format));
        return arg;
    }

    // The argument written with a format text (empty: its ordinary text form).
    std::string Format(std::string_view format) const;

private:
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string,
                 std::shared_ptr<const Custom>>
        _value;
};

using FormatArgs = std::span<const FormatArg>;

// Fills the format's placeholders from args. Throws FormatError for an index out of range, an
// unclosed or unmatched brace, or an unreadable format item.
std::string FormatComposite(std::string_view format, FormatArgs args);
inline std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatComposite(format, FormatArgs(args.begin(), args.size()));
}

// Numbers with a numeric format text, as inside a placeholder.
std::string FormatNumber(std::int64_t value, std::string_view format);
std::string FormatNumber(std::uint64_t value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);

}  // namespace precinct::framework
