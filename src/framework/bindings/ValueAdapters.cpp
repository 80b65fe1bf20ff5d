/*
 * Converts binding values for templates, checking the kind of the input before using it. The span
 * adapters share one path: RequireSpan turns the number into a span, ReadOptions checks the
 * options where an adapter has them, and FormatTimeSpan or FormatComposite writes the text.
 * RegisterValueAdapters wraps these functions in the common adapter signature and files them under
 * the names that templates use.
 */
#include "framework/bindings/ValueAdapters.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <utility>

#include "framework/bindings/TimeSpanFormat.h"
#include "framework/text/CompositeFormat.h"
#include "platform/scene/JsonCodec.h"

namespace precinct::framework {

namespace {

using platform::Json;
using platform::Value;
using platform::ValueKind;

// Spans have no kind of their own in a Value, so whatever whole number arrives here passes and is
// read as a count of 100 ns ticks.
platform::TimeSpan RequireSpan(const Value& value, const char* adapter) {
    if (value.Kind() != ValueKind::Int)
        throw InvalidCastError(std::string(adapter) + " takes a time span, not " + value.Describe());
    return platform::TimeSpan(value.AsInt());
}

// The text members of an options object that must have exactly these members.
std::map<std::string, std::string> ReadOptions(const Json& options, const char* kind,
                                               std::initializer_list<const char*> members) {
    // Builds the error only when it is needed, listing the expected members, so that both checks
    // below fail with the same message.
    const auto wrong = [&] {
        std::string expected;
        for (const char* m : members) expected += (expected.empty() ? "" : ", ") + std::string("\"") + m + "\"";
        return InvalidCastError(std::string("the options are not ") + kind + " (an object with the texts " + expected +
                                ")");
    };
    // Object keys are unique, so an equal count here plus every expected member found in the loop
    // rules out extra members without looking for them.
    if (!options.is_object() || options.size() != members.size()) throw wrong();
    std::map<std::string, std::string> read;
    for (const char* m : members) {
        auto it = options.find(m);
        if (it == options.end() || !it->is_string()) throw wrong();
        read.emplace(m, it->get<std::string>());
    }
    return read;
}

}  // namespace

Value IntToFloat(const Value& value) {
    // The kind is tested first, so the range check runs only on a whole number. 2,147,483,647
    // passes and 2,147,483,648 is refused.
    if (value.Kind() != ValueKind::Int || !std::in_range<std::int32_t>(value.AsInt()))
        throw InvalidCastError("IntToFloatAdapter takes a 32-bit whole number, not " + value.Describe());
    // A float holds whole numbers exactly only up to 16,777,216; beyond that the result may be
    // rounded, as 16,777,217 is to 16,777,216.
    return static_cast<float>(value.AsInt());
}

std::string TimeSpanToString(const Value& value, const Json& options) {
    const auto span = RequireSpan(value, "TimeSpanToStringAdapter");
    const auto read = ReadOptions(options, "TimeSpanAdapterOptions", {"Format"});
    return FormatTimeSpan(span, read.at("Format"));
}

std::string TimeSpanToTwoUnitString(const Value& value) {
    const auto span = RequireSpan(value, "TimeSpanToStringFormattedTo2OptionsAdapter");
    using std::chrono::days;
    using std::chrono::duration_cast;
    using std::chrono::hours;
    using std::chrono::minutes;
    using std::chrono::seconds;
    // The units of the span's parts, as the day clock shows them: whole days, then the hours of the day;
    // whole hours, then the minutes of the hour; else minutes and seconds.
    const auto part = [&](auto unit, auto within) { return duration_cast<decltype(unit)>(span % within).count(); };
    // The pair is (1, 5) for 1 day 5 h 59 min, (2, 7) for 2 h 7 min 50 s and (1, 5) again for 65
    // s. Smaller units are cut, not rounded, and the text does not tell which units were chosen.
    std::int64_t first = 0;
    std::int64_t second = 0;
    if (span >= days(1)) {
        first = duration_cast<days>(span).count();
        second = part(hours(1), days(1));
    } else if (span >= hours(1)) {
        first = duration_cast<hours>(span).count();
        second = part(minutes(1), hours(1));
    } else {
        first = part(minutes(1), hours(1));
        second = part(seconds(1), minutes(1));
    }
    return FormatComposite("{0:00}:{1:00}", {first, second});
}

// All three formats must be present, even though one call uses just one of them; an unreadable
// format is noticed only when a span selects it.
std::string TimeSpanToLongString(const Value& value, const Json& options) {
    const auto span = RequireSpan(value, "TimeSpanToLongStringAdapter");
    const auto read =
        ReadOptions(options, "TimeSpanLongAdapterOptions", {"withDaysFormat", "withHoursFormat", "Format"});
    // The limits belong to the larger unit: exactly 24 hours takes "withDaysFormat", one tick less
    // takes "withHoursFormat". The comparison is signed, so negative spans take "Format".
    const char* chosen = span >= std::chrono::days(1)    ? "withDaysFormat"
                         : span >= std::chrono::hours(1) ? "withHoursFormat"
                                                         : "Format";
    return FormatTimeSpan(span, read.at(chosen));
}

// Templates refer to adapters by these strings, so changing one breaks the templates that name it.
// Adapters that leave the options parameter unnamed ignore whatever options are given.
void RegisterValueAdapters(platform::AdapterRegistry& adapters) {
    adapters.Register("BoolNotAdapter", [](const Value& v, const Json&) {
        if (v.Kind() != platform::ValueKind::Bool) throw InvalidCastError("BoolNotAdapter takes a flag");
        return Value(!v.AsBool());
    });
    adapters.Register("IntToFloatAdapter", [](const Value& v, const Json&) { return IntToFloat(v); });
    adapters.Register("TimeSpanToStringAdapter",
                      [](const Value& v, const Json& options) { return Value(TimeSpanToString(v, options)); });
    adapters.Register("TimeSpanToStringFormattedTo2OptionsAdapter",
                      [](const Value& v, const Json&) { return Value(TimeSpanToTwoUnitString(v)); });
    adapters.Register("TimeSpanToLongStringAdapter",
                      [](const Value& v, const Json& options) { return Value(TimeSpanToLongString(v, options)); });
}

}  // namespace precinct::framework
