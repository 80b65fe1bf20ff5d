// Time spans as texts, and the value adapters that templates name.
#include <gtest/gtest.h>

#include "framework/bindings/TimeSpanFormat.h"
#include "framework/bindings/ValueAdapters.h"
#include "platform/scene/JsonCodec.h"

namespace precinct::framework {
namespace {

using namespace std::chrono_literals;
using platform::Json;
using platform::TimeSpan;
using platform::Value;

// Wraps a span as the kind of value the adapters receive from a binding.
platform::Value Span(TimeSpan span) { return platform::ToValue(span); }

TEST(TimeSpanFormatTest, CustomFormatsWriteTheSpansParts) {
    // A tick is a ten-millionth of a second, so 1234567 ticks fill the seven digits of "fffffff"
    // exactly. Shorter fractions are cut, as in "07.123".
    const TimeSpan span = std::chrono::days(1) + 2h + 5min + 7s + 1234567 * TimeSpan(1);
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"hh\\:mm\\:ss", "02:05:07"}, {"h\\:m\\:s", "2:5:7"},       {"dddd", "0001"},
        {"d'd 'hh'h'", "1d 02h"},     {"d\"d \"hh\"h\"", "1d 02h"}, {"ss\\.fff", "07.123"},
        {"fffffff", "1234567"},       {"dddddddd", "00000001"},     {"''", ""},
        {"", "1.02:05:07.1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTimeSpan(span, c.format), c.text) << c.format;
    // A custom format writes the parts without the sign; the empty, default format keeps it.
    EXPECT_EQ(FormatTimeSpan(-(5min + 3s), "mm\\:ss"), "05:03");
    EXPECT_EQ(FormatTimeSpan(-(5min + 3s), ""), "-00:05:03");
    // The smallest span has no positive counterpart in its type, so its parts cannot be had by
    // simply negating it. The day count has eight digits against seven letters: the letters set a
    // least width and do not cut.
    EXPECT_EQ(FormatTimeSpan(TimeSpan::min(), "ddddddd"), "10675199");
}

TEST(TimeSpanFormatTest, AFormatThatCannotBeReadFails) {
    // Separators must be escaped or quoted, quotes closed and a backslash followed by something.
    // Letter runs have limits: two for hours, minutes and seconds, seven for fractions, eight for
    // days.
    for (const char* format :
         {"hh:mm", "hhh", "mmm", "sss", "ffffffff", "ddddddddd", "'open", "\"open", "mm\\", "x", "%h", "HH"})
        EXPECT_THROW((void)FormatTimeSpan(1h, format), FormatError) << format;
}

TEST(TimeSpanFormatTest, ASpanArgumentTakesTheFormatOfItsPlaceholder) {
    // The argument keeps the span and is formatted when its placeholder is reached. The first
    // colon in the placeholder starts the format; the escaped one belongs to it.
    const FormatArg arg = TimeSpanArg(90min);
    EXPECT_EQ(FormatComposite("Back in {0:hh\\:mm}", {arg}), "Back in 01:30");
    EXPECT_EQ(FormatComposite("{0}", {arg}), "01:30:00");
}

// Days and hours are shown from one day on, hours and minutes from one hour on, and minutes and
// seconds below that. The rest is cut, not rounded, so 23:59:59 gives "23:59". The text does not
// tell its units: one day and one hour both read "01:00".
TEST(ValueAdaptersTest, TwoUnitTextShowsTheTwoLargestUnitsInUse) {
    struct Case {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {std::chrono::days(1) + 2h + 5min, "01:02"},
        {std::chrono::days(1), "01:00"},
        {1h, "01:00"},
        {59min + 7s, "59:07"},
        {std::chrono::days(130) + 3h, "130:03"},
        {23h + 59min + 59s, "23:59"},
        {0s, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeSpanToTwoUnitString(Span(c.span)), c.text) << c.text;
}

// The limits belong to the longer format: exactly 24 hours uses the days format and exactly one
// hour the hours format.
TEST(ValueAdaptersTest, LongTextChoosesItsFormatByTheSpansLength) {
    const Json options = {{"withDaysFormat", "d'd 'hh'h'"}, {"withHoursFormat", "hh'h 'mm'm'"}, {"Format", "mm\\:ss"}};
    EXPECT_EQ(TimeSpanToLongString(Span(24h), options), "1d 00h");
    EXPECT_EQ(TimeSpanToLongString(Span(23h + 59min + 59s), options), "23h 59m");
    EXPECT_EQ(TimeSpanToLongString(Span(1h), options), "01h 00m");
    EXPECT_EQ(TimeSpanToLongString(Span(59min + 59s), options), "59:59");
}

TEST(ValueAdaptersTest, AValueOrOptionsOfAnotherKindFailTheConversion) {
    platform::AdapterRegistry adapters;
    RegisterValueAdapters(adapters);
    const auto* toFloat = adapters.Find("IntToFloatAdapter");
    EXPECT_EQ(toFloat->Convert(3, Json::object()), Value(3.0));
    EXPECT_EQ(toFloat->Convert(3, Json::object()).Kind(), platform::ValueKind::Double);
    EXPECT_THROW((void)toFloat->Convert("3", Json::object()), InvalidCastError);
    // The adapter takes values in the range of a 32-bit int, and 2 to the power of 40 lies beyond
    // it.
    EXPECT_THROW((void)toFloat->Convert(std::int64_t{1} << 40, Json::object()), InvalidCastError);

    const auto* toText = adapters.Find("TimeSpanToStringAdapter");
    EXPECT_EQ(toText->Convert(Span(90s), {{"Format", "m\\:ss"}}), Value("1:30"));
    EXPECT_EQ(toText->Convert(Span(90s), {{"Format", ""}}), Value("00:01:30"));
    // The options must hold a textual Format and nothing else. An empty one, as above, is valid
    // and selects the default form.
    for (const Json& options : {Json::object(), Json(nullptr), Json{{"Format", 5}}, Json{{"Format", "mm"}, {"x", "y"}}})
        EXPECT_THROW((void)toText->Convert(Span(90s), options), InvalidCastError) << options.dump();
    EXPECT_THROW((void)toText->Convert(1.5, {{"Format", "mm"}}), InvalidCastError);
    // Well-formed options with an unreadable format fail differently: the formatter's own error
    // comes through.
    EXPECT_THROW((void)toText->Convert(Span(90s), {{"Format", "mm:ss"}}), FormatError);

    const auto* toLong = adapters.Find("TimeSpanToLongStringAdapter");
    // The long form needs its formats for days and hours too, even for a span as short as this.
    EXPECT_THROW((void)toLong->Convert(Span(90s), {{"Format", "mm"}}), InvalidCastError);
    EXPECT_THROW((void)adapters.Find("TimeSpanToStringFormattedTo2OptionsAdapter")->Convert("01:00", Json::object()),
                 InvalidCastError);
}

}  // namespace
}  // namespace precinct::framework
