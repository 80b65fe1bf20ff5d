/*
 * Turns argument texts into numbers and truth values, and words the error when that fails. The
 * number parsers share one order of steps: drop a plus, let from_chars read, require that it used
 * the whole text, then judge the range. They set outOfRange but never clear it, so the caller
 * starts it at false; ParseRouteArg uses it to choose between its two messages.
 */
#include "framework/routing/RouteArgConversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace precinct::framework {
namespace {

// Gives, for example: route argument 'n' = "x" is not a number (int32 expected). An absent value
// drops the = part, which sets it apart from an empty one.
std::string Describe(std::string_view argument, const std::optional<std::string>& value, std::string_view expected,
                     std::string_view problem) {
    std::string text = "route argument '" + std::string(argument) + "'";
    if (value) text += " = \"" + *value + "\"";
    text += " " + std::string(problem) + " (" + std::string(expected) + " expected)";
    return text;
}

// Drops one leading '+' when a digit (or, for numbers with a fraction, a '.') follows it.
std::string_view WithoutPlus(std::string_view text) {
    // from_chars takes a minus but no plus. Looking at the next character keeps "+-5" from passing
    // as -5. The cast is needed because isdigit is undefined for negative char values.
    if (text.size() > 1 && text.front() == '+' && (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))
        text.remove_prefix(1);
    return text;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text, bool& outOfRange) {
    text = WithoutPlus(text);
    F value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A range error still moves ptr past the number, so "1e999" goes on to be flagged below, while
    // "1e999x" is just not a number.
    if (ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        outOfRange = true;
        return std::nullopt;
    }
    // from_chars accepts "inf" and "nan"; they end here without outOfRange.
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

RouteArgumentError::RouteArgumentError(std::string_view argument, const std::optional<std::string>& value,
                                       std::string_view expected, std::string_view problem)
    : std::invalid_argument(Describe(argument, value, expected, problem)), _argument(argument) {}

namespace route_detail {

std::optional<std::int64_t> ParseSigned(std::string_view text, std::int64_t min, std::int64_t max, bool& outOfRange) {
    text = WithoutPlus(text);
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    // For int16, "40000" fits std::int64_t but exceeds 32767, so the bounds catch it; longer
    // numbers fail in from_chars itself.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && (value < min || value > max))) {
        outOfRange = true;
        return std::nullopt;
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max, bool& outOfRange) {
    text = WithoutPlus(text);
    std::uint64_t value = 0;
    // An unsigned read takes no minus, so "-1" counts as not a number, not as out of range.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && value > max)) {
        outOfRange = true;
        return std::nullopt;
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text, bool& outOfRange) {
    return ParseFloating<double>(text, outOfRange);
}

// Reads straight into a float, so "1e39" is out of range here though ParseDouble accepts it.
std::optional<float> ParseFloat(std::string_view text, bool& outOfRange) {
    return ParseFloating<float>(text, outOfRange);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z only, whatever the locale; other bytes must match exactly.
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace route_detail
}  // namespace precinct::framework
