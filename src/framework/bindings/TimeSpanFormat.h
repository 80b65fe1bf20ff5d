// Time spans as texts (custom span formats) and as binding values.
//
// Custom format: d to dddddddd the whole days (zero-padded to the number of letters), h or hh the
// hours of the day, m or mm the minutes, s or ss the seconds, f to fffffff that many digits of the
// fraction of a second (cut, not rounded); any other text is written between single or double quotes
// or after a backslash ("hh\:mm", "d'd 'hh'h'"). Parts come from the span's length, so a negative
// span writes the same digits as its positive twin. The empty format is the constant form
// [-][d.]hh:mm:ss[.fffffff].
#pragma once

#include <string>
#include <string_view>

#include "framework/text/CompositeFormat.h"
#include "platform/binding/Value.h"
#include "platform/time/Clock.h"

namespace precinct::framework {

// Throws FormatError for a format that cannot be read.
std::string FormatTimeSpan(platform::TimeSpan span, std::string_view format);

// A composite-format argument that writes the span with the text after ':' of its placeholder.
FormatArg TimeSpanArg(platform::TimeSpan span);

}  // namespace precinct::framework

namespace precinct::platform {

// A time span travels through bindings as its count of 100 ns ticks.
template <>
struct ValueTraits<TimeSpan> {
    static constexpr ValueKind Kind = ValueKind::Int;
    static Value To(TimeSpan v) { return static_cast<std::int64_t>(v.count()); }
    static TimeSpan From(const Value& v) { return TimeSpan(v.AsInt()); }
};

}  // namespace precinct::platform
