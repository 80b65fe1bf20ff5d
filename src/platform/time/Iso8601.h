// ISO 8601 text for UTC date-times: 2024-05-01T12:34:56.789Z, with up to seven fraction digits.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/time/Clock.h"

namespace precinct::platform {

// A text that is not an ISO 8601 date-time; the message quotes the text.
class Iso8601Error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The first and last instants the text form can hold: 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.9999999Z.
UtcTime Iso8601MinTime();
UtcTime Iso8601MaxTime();

// Four-digit year, "T", 24-hour time, a point and the fraction only when there is one (trailing
// zeros dropped), then "Z". Years outside 0001-9999 are an Iso8601Error.
std::string FormatIso8601(UtcTime time);

// Reads YYYY-MM-DDTHH:MM:SS, then optionally "." and 1 to 7 fraction digits, then "Z", an offset
// "+HH:MM" / "-HH:MM", or nothing (taken as UTC). The whole text must match; no locale is consulted.
UtcTime ParseIso8601(std::string_view text);
std::optional<UtcTime> TryParseIso8601(std::string_view text);

}  // namespace precinct::platform
