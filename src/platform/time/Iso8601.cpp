/*
 * Converts between UTC instants of 100 ns ticks and ISO 8601 text, leaving calendar arithmetic to
 * the date library. Both parsing entry points share one routine, which moves a single position
 * left to right through small readers and gives nullopt at the first mismatch; the throwing form
 * turns that into an exception. Formatting goes the other way through a padding helper. No state
 * is kept between calls.
 */
#include "platform/time/Iso8601.h"

#include <date/date.h>

#include <charconv>

namespace precinct::platform {

namespace {

constexpr int kFractionDigits = 7;  // 100 ns ticks

// The width is a minimum: 5 at width 2 gives "05", while a longer value is written whole. A minus
// sign would count towards the width, so callers pass non-negative values.
void AppendPadded(std::string& out, long long value, int width) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    for (auto length = static_cast<int>(end - buffer); length < width; ++length) out.push_back('0');
    out.append(buffer, end);
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t width, int& value) {
    if (pos + width > text.size()) return false;
    // Checked before from_chars, which would accept a leading minus and read "-5" as a
    // two-character number.
    for (std::size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + width, value);
    if (ec != std::errc{} || end != text.data() + pos + width) return false;
    // The position moves only on success.
    pos += width;
    return true;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) return false;
    ++pos;
    return true;
}

std::optional<UtcTime> Parse(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !ReadChar(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return std::nullopt;
    // ReadDigits never gives a negative, so upper bounds are enough here. A leap second written as
    // 60 is refused.
    if (year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    // Catches months outside 1-12 and days the month lacks, such as 2023-02-29.
    if (!ymd.ok()) return std::nullopt;

    TimeSpan fraction{0};
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::int64_t ticks = 0;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is refused, not rounded away.
            if (++digits > kFractionDigits) return std::nullopt;
            ticks = ticks * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales to ticks: ".5" reads as 5 with one digit, and six multiplications make it
        // 5,000,000 ticks, half a second.
        for (; digits < kFractionDigits; ++digits) ticks *= 10;
        fraction = TimeSpan{ticks};
    }

    std::chrono::minutes offset{0};
    if (pos < text.size()) {
        const char zone = text[pos];
        if (zone == 'Z') {
            ++pos;
        } else if (zone == '+' || zone == '-') {
            ++pos;
            int offsetHours = 0, offsetMinutes = 0;
            if (!ReadDigits(text, pos, 2, offsetHours) || !ReadChar(text, pos, ':') ||
                !ReadDigits(text, pos, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59)
                return std::nullopt;
            offset = std::chrono::hours{offsetHours} + std::chrono::minutes{offsetMinutes};
            // The sign covers hours and minutes together, so -03:30 is minus 210 minutes.
            if (zone == '-') offset = -offset;
        } else {
            return std::nullopt;
        }
    }
    if (pos != text.size()) return std::nullopt;

    const auto local =
        date::sys_days{ymd} + std::chrono::hours{hour} + std::chrono::minutes{minute} + std::chrono::seconds{second};
    // Local time is ahead of UTC by the offset, hence the subtraction: 12:00+02:00 becomes 10:00Z.
    return UtcTime{std::chrono::duration_cast<TimeSpan>(local.time_since_epoch() - offset) + fraction};
}

}  // namespace

UtcTime Iso8601MinTime() { return UtcTime{date::sys_days{date::year{1} / 1 / 1}.time_since_epoch()}; }

// One tick before year 10000 begins.
UtcTime Iso8601MaxTime() { return UtcTime{date::sys_days{date::year{10000} / 1 / 1}.time_since_epoch()} - TimeSpan{1}; }

std::string FormatIso8601(UtcTime time) {
    // Floor, not truncation, keeps the time of day non-negative before 1970: one tick before the
    // epoch is 1969-12-31 at 23:59:59.9999999.
    const auto days = date::floor<date::days>(time);
    const date::year_month_day ymd{days};
    const int year = static_cast<int>(ymd.year());
    if (year < 1 || year > 9999) throw Iso8601Error("date-time outside the years 0001-9999: " + std::to_string(year));
    const date::hh_mm_ss<TimeSpan> clock{time - days};

    std::string out;
    // 28 characters is the longest form, with all seven fraction digits.
    out.reserve(28);
    AppendPadded(out, year, 4);
    out.push_back('-');
    AppendPadded(out, static_cast<unsigned>(ymd.month()), 2);
    out.push_back('-');
    AppendPadded(out, static_cast<unsigned>(ymd.day()), 2);
    out.push_back('T');
    AppendPadded(out, clock.hours().count(), 2);
    out.push_back(':');
    AppendPadded(out, clock.minutes().count(), 2);
    out.push_back(':');
    AppendPadded(out, clock.seconds().count(), 2);
    long long ticks = clock.subseconds().count();
    if (ticks != 0) {
        int digits = kFractionDigits;
        // Needs non-zero ticks, or it would never end. For 0.005 s, 50,000 ticks shrink to 5 with
        // digits at 3, and the padding restores the leading zeros as "005".
        while (ticks % 10 == 0) {
            ticks /= 10;
            --digits;
        }
        out.push_back('.');
        AppendPadded(out, ticks, digits);
    }
    out.push_back('Z');
    return out;
}

std::optional<UtcTime> TryParseIso8601(std::string_view text) { return Parse(text); }

UtcTime ParseIso8601(std::string_view text) {
    if (auto parsed = Parse(text)) return *parsed;
    throw Iso8601Error("not an ISO 8601 date-time: \"" + std::string(text) + "\"");
}

}  // namespace precinct::platform
