/*
 * Checks how a config value held as optional text is read as an int, a float, a bool or an array.
 * Design wraps one text in a MetaConfig and a test calls a getter on it: the scalar getters return
 * the caller's fallback for a missing or unreadable value, while the array getters throw
 * DesignValueError. The fixture keeps a comma-decimal locale in effect, so a parser that followed
 * the global locale would misread these texts. The 64-bit and any-style parsers are called
 * directly, without that locale, and report failure as nullopt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "CommaLocale.h"
#include "framework/config/MetaConfig.h"
#include "framework/config/NumberStyles.h"

namespace precinct::framework {
namespace {

using config_test::CommaLocale;

MetaConfig Design(std::optional<std::string> value) {
    MetaConfig config;
    config.Id = "Value";
    config.Value = std::move(value);
    return config;
}

class MetaConfigTest : public ::testing::Test {
protected:
    // A new stream takes the global locale, so 1.5 prints as "1,5" only while the comma locale is
    // active. The fatal assertion keeps a test body from running, and passing for nothing, under a
    // point locale.
    void SetUp() override {
        std::ostringstream text;
        text << 1.5;
        ASSERT_EQ(text.str(), "1,5") << "the comma locale is not in effect";
    }
    CommaLocale locale;
};

TEST_F(MetaConfigTest, IntReadsTakeWholeNumbersOnly) {
    constexpr int fallback = -99;
    const struct {
        // A std::string rather than a const char*, because one case carries two trailing NUL
        // characters that a C string would lose.
        std::string text;
        int expected;
    } cases[] = {
        {"12", 12},
        {"12 ", 12},
        {" \t-7\r\n", -7},
        {"+3", 3},
        {"0012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {std::string("12\0\0", 4), 12},
        {"2147483648", fallback},
        {"1.5", fallback},
        {"1,000", fallback},
        {"abc", fallback},
        {"", fallback},
        {"- 5", fallback},
        {"+-5", fallback},
        {"5-", fallback},
        {"(5)", fallback},
        {"1e3", fallback},
        {"12.", fallback},
        {"\xC2\xA0"
         "12",
         fallback},
    };
    // The fallback -99 is no case's real value, so getting it means the text was refused. One past
    // the int range is refused, not wrapped, and so is a group comma.
    for (const auto& c : cases) EXPECT_EQ(Design(c.text).GetInt(fallback), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(Design(std::nullopt).GetInt(fallback), fallback);
}

// Commas group digits and are dropped whatever their spacing, so "1,5" is 15, but one before the
// first digit or after the point is refused. Parentheses negate. Too small a value becomes 0 and
// too large a one gives the fallback.
TEST_F(MetaConfigTest, FloatReadsTakeAnyInvariantStyle) {
    constexpr float fallback = -99;
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"1.5", 1.5f},
        {"1,5", 15.f},
        {"1,000.25", 1000.25f},
        {"1,,0", 10.f},
        {"  7  ", 7.f},
        {"(2.5)", -2.5f},
        {" ( 2.5 ) ", fallback},
        {"2.5-", -2.5f},
        {"1+", 1.f},
        {"1e3", 1000.f},
        {"1.5E-1", 0.15f},
        {"2.5e+2", 250.f},
        {"\xC2\xA4"
         "3.25",
         3.25f},
        {"3.25\xC2\xA4", 3.25f},
        {"-\xC2\xA4 1", -1.f},
        {".5", 0.5f},
        {"5.", 5.f},
        {"1e-50", 0.f},
        {"0.000", 0.f},
        {",5", fallback},
        {"1.5,0", fallback},
        {"1.5.2", fallback},
        {"1e", fallback},
        {"1e+", fallback},
        {"(1.5", fallback},
        {"1.5)", fallback},
        {"--1", fallback},
        {"- 1", fallback},
        {"-1-", fallback},
        {"1e39", fallback},
        {"", fallback},
        {".", fallback},
        {"abc", fallback},
        {"1 2", fallback},
        {"Infinity", fallback},
        {"NaN", fallback},
        {"0x10", fallback},
    };
    for (const auto& c : cases) EXPECT_EQ(Design(c.text).GetFloat(fallback), c.expected) << '"' << c.text << '"';
    // Zero and minus zero compare equal, so only the sign bit shows that parentheses negate a zero
    // too.
    EXPECT_TRUE(std::signbit(Design("(0)").GetFloat(fallback)));
    EXPECT_EQ(Design(std::nullopt).GetFloat(fallback), fallback);
    // Correct rounding, not a digit-by-digit sum.
    EXPECT_EQ(Design("0.1").GetFloat(fallback), 0.1f);
    // The text lies slightly above the largest float but rounds to it, so it must not be refused
    // as overflow the way 1e39 is.
    EXPECT_EQ(Design("3.4028235e38").GetFloat(fallback), std::numeric_limits<float>::max());
}

TEST_F(MetaConfigTest, BoolReadsTakeTrueOrFalseInAnyCase) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"true", true},     {"False", false},      {" TRUE\t", true}, {"\xC2\xA0true\xE3\x80\x80", true},
        {"fAlSe\n", false}, {"1", false},          {"yes", false},    {"tru", false},
        {"", false},        {"true false", false},
    };
    // With false as the fallback, a refused text looks the same as a parsed "false"; the reads
    // with true as the fallback below tell them apart for "1".
    for (const auto& c : cases) EXPECT_EQ(Design(c.text).GetBool(false), c.expected) << '"' << c.text << '"';
    EXPECT_TRUE(Design("1").GetBool(true));
    EXPECT_TRUE(Design(std::nullopt).GetBool(true));
}

TEST_F(MetaConfigTest, ArrayReadsParseEveryPieceOrFail) {
    EXPECT_EQ(Design("1.5;2;3e1; 4").GetFloatArray(), (std::vector<float>{1.5f, 2.f, 30.f, 4.f}));
    EXPECT_EQ(Design("1;2;3").GetIntArray(), (std::vector<int>{1, 2, 3}));
    // Pieces may use any number style as long as the value is whole, so "1,000" and "1e3" pass
    // here although GetInt refuses them.
    EXPECT_EQ(Design("1.0;1,000;-2;1e3").GetIntArray(), (std::vector<int>{1, 1000, -2, 1000}));
    // Empty text counts as one empty piece and a closing semicolon adds another, so both throw
    // instead of giving an empty or shorter array.
    for (const char* bad : {"1;;2", "", ";", "1;x", "1;"}) {
        EXPECT_THROW(Design(bad).GetFloatArray(), DesignValueError) << bad;
        EXPECT_THROW(Design(bad).GetIntArray(), DesignValueError) << bad;
    }
    // In the last text 0.1e1 is 1 but 0.01e1 is 0.1: a single piece that is not whole fails the
    // entire read.
    for (const char* bad : {"1.5", "2147483648", "0.1e1;0.01e1"})
        EXPECT_THROW(Design(bad).GetIntArray(), DesignValueError);
    EXPECT_THROW(Design(std::nullopt).GetFloatArray(), DesignValueError);
    EXPECT_THROW(Design(std::nullopt).GetIntArray(), DesignValueError);
}

TEST(NumberStylesTest, SixtyFourBitIntegers) {
    EXPECT_EQ(ParseInt64IntegerStyle("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseInt64IntegerStyle("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ParseInt64IntegerStyle("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseInt32AnyStyle("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseInt32AnyStyle("-0"), 0);
    // Wholeness is judged after the exponent is applied: 0.5e1 is 5, while 0.05e1 is 0.5 and is
    // refused.
    EXPECT_EQ(ParseInt32AnyStyle("0.5e1"), 5);
    EXPECT_EQ(ParseInt32AnyStyle("0.05e1"), std::nullopt);
}

}  // namespace
}  // namespace precinct::framework
