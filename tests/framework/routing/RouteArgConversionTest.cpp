/*
 * Feeds text to ParseRouteArg for each kind of target type and checks either the value or the
 * refusal. ExpectParses compares the result, while ExpectRefused demands a RouteArgumentError that
 * carries the argument name and a given piece of the message. The tests go from integers through
 * floating point, truth values and enumerations to absent values, and end with the compile-time
 * traits and the type names. One test swaps the process-wide locales and has to put them back for
 * the tests that follow.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "framework/routing/RouteArgConversion.h"

namespace precinct::framework {
namespace {
enum class Weather { Sun, Rain };
}  // namespace

// The specialization has to stand in the namespace of its primary template, so the unnamed
// namespace is closed around it. It also has to come before the first conversion to Weather.
template <>
struct RouteEnumNames<Weather> {
    static constexpr std::array<RouteEnumMember<Weather>, 2> Members{{{Weather::Sun, "Sun"}, {Weather::Rain, "Rain"}}};
};

namespace {

using Text = std::optional<std::string>;

// Callers spell out T, because deduction from the expected value would pick int for a literal such
// as 255 and test the wrong conversion.
template <class T>
void ExpectParses(const Text& text, T expected) {
    SCOPED_TRACE(text.value_or("<absent>"));
    EXPECT_EQ(ParseRouteArg<T>("arg", text), expected);
}

template <class T>
void ExpectRefused(const Text& text, std::string_view fragment) {
    SCOPED_TRACE(text.value_or("<absent>"));
    try {
        (void)ParseRouteArg<T>("arg", text);
        // A non-fatal failure lets the caller's loop go on to its remaining texts. An exception of
        // another type is not caught here and fails the test.
        ADD_FAILURE() << "converted";
    } catch (const RouteArgumentError& e) {
        EXPECT_EQ(e.Argument(), "arg");
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
}

TEST(RouteArgConversionTest, IntegersAreWholeStringAndRangeChecked) {
    ExpectParses<std::int32_t>("12", 12);
    ExpectParses<std::int32_t>("-12", -12);
    ExpectParses<std::int32_t>("+7", 7);
    // Leading zeros do not switch to octal, where 0012 would be 10.
    ExpectParses<std::int32_t>("0012", 12);
    // The minimum has no positive counterpart in 32 bits, so reading 2147483648 first and negating
    // it afterwards would overflow.
    ExpectParses<std::int32_t>("-2147483648", std::numeric_limits<std::int32_t>::min());
    // Text with no number and text with something left over around a number get the same refusal;
    // spaces are not trimmed.
    for (const char* bad : {"12abc", "abc", "", " 12", "12 ", "1.5", "+-1", "--1", "0x10", "1e3"})
        ExpectRefused<std::int32_t>(bad, "is not a number");
    ExpectRefused<std::int32_t>("2147483648", "is out of range");
    // Twenty nines exceed even 64 bits, and the answer is still a range error, not a syntax error.
    ExpectRefused<std::int32_t>("99999999999999999999", "is out of range");

    ExpectParses<std::uint32_t>("4294967295", 4294967295u);
    // A minus sign on an unsigned type counts as bad syntax, not as a range error, and does not
    // wrap round to 4294967295.
    ExpectRefused<std::uint32_t>("-1", "is not a number");
    ExpectRefused<std::uint32_t>("4294967296", "is out of range");
    // The eight-bit type is read as a number, not as a single character.
    ExpectParses<std::uint8_t>("255", 255);
    ExpectRefused<std::uint8_t>("256", "is out of range");
    ExpectParses<std::int16_t>("-32768", -32768);
    ExpectRefused<std::int16_t>("-32769", "is out of range");
    ExpectParses<std::uint16_t>("65535", 65535);
    ExpectParses<std::int64_t>("9223372036854775807", std::numeric_limits<std::int64_t>::max());
    ExpectRefused<std::int64_t>("9223372036854775808", "is out of range");
    ExpectParses<std::uint64_t>("18446744073709551615", std::numeric_limits<std::uint64_t>::max());
    ExpectRefused<std::uint64_t>("18446744073709551616", "is out of range");
}

TEST(RouteArgConversionTest, FloatingPointIsLocaleFreeAndFinite) {
    ExpectParses<double>("1.5", 1.5);
    ExpectParses<double>("-2.25", -2.25);
    // std::from_chars does not take a leading plus, so a conversion built on it alone would fail
    // here.
    ExpectParses<double>("+0.5", 0.5);
    ExpectParses<double>("1e3", 1000.0);
    ExpectParses<float>("3.25", 3.25f);
    // The words for not-a-number and infinity are refused although the standard parsers accept
    // them, which keeps the results finite.
    for (const char* bad : {"1,5", "nan", "inf", "-infinity", "1.5f", "", " 1", "1.5.2"})
        ExpectRefused<double>(bad, "is not a number");
    ExpectRefused<double>("1e400", "is out of range");
    // 1e39 fits a double but not a float, whose maximum is about 3.4e38, so the range is that of
    // the target type.
    ExpectRefused<float>("1e39", "is out of range");
}

// A global locale whose decimal separator is ',' must not change how routes read numbers.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(RouteArgConversionTest, FloatingPointIgnoresTheProcessLocale) {
    // The locale takes ownership of the facet, so nothing deletes it here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // used when installed; the C++ locale above is always set
    ExpectParses<double>("1.5", 1.5);
    ExpectParses<float>("0.25", 0.25f);
    ExpectRefused<double>("1,5", "is not a number");
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
}

TEST(RouteArgConversionTest, TruthValuesAndEnumerationsIgnoreLetterCase) {
    ExpectParses<bool>("true", true);
    ExpectParses<bool>("TRUE", true);
    ExpectParses<bool>("False", false);
    // The whole word must match: "truee" is refused, and numbers do not stand for truth values.
    for (const char* bad : {"1", "yes", "", "truee"}) ExpectRefused<bool>(bad, "is neither true nor false");
    ExpectParses<Weather>("rain", Weather::Rain);
    ExpectParses<Weather>("SUN", Weather::Sun);
    ExpectRefused<Weather>("Snow", "names no member");
    // 1 is the underlying value of Rain, but only member names are accepted.
    ExpectRefused<Weather>("1", "names no member");
}

TEST(RouteArgConversionTest, AbsentValues) {
    ExpectRefused<std::int32_t>(std::nullopt, "has no value");
    ExpectRefused<bool>(std::nullopt, "has no value");
    // A plain text parameter needs a value; the optional text form takes an absent one.
    ExpectRefused<std::string>(std::nullopt, "has no value");
    ExpectParses<std::optional<std::string>>(std::nullopt, std::nullopt);
    ExpectParses<std::string>("case_7", "case_7");
    ExpectParses<std::optional<std::int32_t>>(std::nullopt, std::nullopt);
    ExpectParses<std::optional<std::int32_t>>("4", 4);
    // The optional form excuses a missing value, not an unreadable one.
    ExpectRefused<std::optional<std::int32_t>>("x", "is not a number");
}

TEST(RouteArgConversionTest, ErrorNamesArgumentValueAndType) {
    try {
        (void)ParseRouteArg<std::uint32_t>("incidentId", "-1");
        FAIL();
    } catch (const RouteArgumentError& e) {
        EXPECT_STREQ(e.what(), "route argument 'incidentId' = \"-1\" is not a number (uint32 expected)");
    }
}

TEST(RouteArgConversionTest, TypeTraitsForTheRouter) {
    static_assert(IsRouteArgType<std::int32_t> && IsRouteArgType<std::string> && IsRouteArgType<Weather>);
    static_assert(IsRouteArgType<std::optional<bool>> && IsRouteArgType<std::optional<std::string>>);
    // Support is not symmetric: uint8 converts but int8 does not, and Weather converts but its
    // optional form does not.
    static_assert(!IsRouteArgType<std::int8_t> && !IsRouteArgType<char> && !IsRouteArgType<std::optional<Weather>>);
    static_assert(!IsRouteArgType<std::vector<int>>);
    static_assert(IsNullableRouteArg<std::optional<std::int32_t>> && IsNullableRouteArg<std::optional<double>>);
    // Optional text takes an absent value yet is not nullable in the sense of this trait, so the
    // two questions must not be merged.
    static_assert(!IsNullableRouteArg<std::optional<std::string>> && !IsNullableRouteArg<std::int32_t>);
    // An optional is named after the type inside it.
    EXPECT_EQ(RouteArgTypeName<std::optional<std::uint64_t>>(), "uint64");
    EXPECT_EQ(RouteArgTypeName<std::string>(), "string");
    EXPECT_EQ(RouteArgTypeName<Weather>(), "Weather");
    EXPECT_EQ(RouteEnumName(Weather::Rain), "Rain");
    // 7 lies outside Members. The cast itself is well defined, since an enum class has a fixed
    // underlying type.
    EXPECT_THROW(RouteEnumName(static_cast<Weather>(7)), std::invalid_argument);
}

}  // namespace
}  // namespace precinct::framework
