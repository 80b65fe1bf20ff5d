/*
 * Writes a time span as text in two steps: Split breaks the ticks into unsigned parts, then either
 * ConstantForm or a left-to-right walk over the custom format prints them. The sign is used by the
 * constant form alone. The text grows in a local string, so a format that turns out unreadable
 * halfway throws and leaves no partial result.
 */
#include "framework/bindings/TimeSpanFormat.h"

#include <cstdint>

namespace precinct::framework {

namespace {

constexpr std::uint64_t TicksPerSecond = 10'000'000;
constexpr std::uint64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr std::uint64_t TicksPerHour = 60 * TicksPerMinute;
constexpr std::uint64_t TicksPerDay = 24 * TicksPerHour;

struct SpanParts {
    bool Negative;
    std::uint64_t Days, Hours, Minutes, Seconds, Fraction;  // Fraction: 7 digits of 100 ns
};

// Each part is what the next larger unit leaves over, divided by its own unit. For 900,615,000,000
// ticks (90,061.5 seconds) that gives 1 day, 1 hour, 1 minute, 1 second and a Fraction of
// 5,000,000.
SpanParts Split(platform::TimeSpan span) {
    const std::int64_t ticks = span.count();
    const bool negative = ticks < 0;
    // The magnitude of the smallest span does not fit a signed number.
    const std::uint64_t m =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    return {negative,
            m / TicksPerDay,
            m % TicksPerDay / TicksPerHour,
            m % TicksPerHour / TicksPerMinute,
            m % TicksPerMinute / TicksPerSecond,
            m % TicksPerSecond};
}

// The width is a minimum: with width 2, 5 becomes 05 and 123 stays 123.
std::string Padded(std::uint64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

[[noreturn]] void Unreadable(std::string_view format, const std::string& why) {
    throw FormatError("time-span format \"" + std::string(format) + "\": " + why);
}

std::string ConstantForm(const SpanParts& p) {
    std::string out = p.Negative ? "-" : "";
    if (p.Days > 0) out += std::to_string(p.Days) + ".";
    out += Padded(p.Hours, 2) + ":" + Padded(p.Minutes, 2) + ":" + Padded(p.Seconds, 2);
    // The zeros in front carry the place value: a Fraction of 5 is written .0000005, not .5.
    if (p.Fraction > 0) out += "." + Padded(p.Fraction, 7);
    return out;
}

}  // namespace

std::string FormatTimeSpan(platform::TimeSpan span, std::string_view format) {
    const SpanParts p = Split(span);
    if (format.empty()) return ConstantForm(p);
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            // The search is for the same kind of quote that opened the text, so the other kind can
            // stand inside it, and a backslash in there is plain text.
            const auto close = format.find(c, i + 1);
            if (close == std::string_view::npos) Unreadable(format, "a quoted text is not closed");
            out.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= format.size()) Unreadable(format, "a backslash at the end escapes nothing");
            out += format[i + 1];
            i += 2;
            continue;
        }
        // Equal letters are taken as one run whose length sets the width, so "hhmm" is read as two
        // runs, hh and mm.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'd':
                if (run > 8) Unreadable(format, "more than eight 'd'");
                out += Padded(p.Days, run);
                break;
            case 'h':
            case 'm':
            case 's': {
                if (run > 2) Unreadable(format, std::string("more than two '") + c + "'");
                const std::uint64_t value = c == 'h' ? p.Hours : c == 'm' ? p.Minutes : p.Seconds;
                out += Padded(value, run);
                break;
            }
            case 'f':
                if (run > 7) Unreadable(format, "more than seven 'f'");
                // Padding must come before the cut. A Fraction of 500,000 is 0.05 s: it becomes
                // 0500000, and "ff" writes 05, where the bare digits would have given 50.
                out += Padded(p.Fraction, 7).substr(0, run);
                break;
            default:
                // Separators such as ':' and '.' end up here too when they are neither quoted nor
                // escaped.
                Unreadable(format, std::string("'") + c + "' must be quoted or escaped");
        }
        i += run;
    }
    return out;
}

FormatArg TimeSpanArg(platform::TimeSpan span) {
    // The span is captured by value, so the argument does not depend on the caller's variable; a
    // bad format throws only when the callback is run.
    return FormatArg::FromCustom([span](std::string_view format) { return FormatTimeSpan(span, format); });
}

}  // namespace precinct::framework
