/*
 * Pins down the text that FormatComposite makes from a format with numbered placeholders and a
 * list of arguments. A table of formats covers plain placeholders, alignment, digit patterns and
 * standard specifiers. Further tests cover malformed formats, independence from the process
 * locale, and arguments that format themselves. The expected texts are exact, so a change in
 * rounding, padding or grouping shows up here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <vector>

#include "framework/text/CompositeFormat.h"

namespace precinct::framework {
namespace {

// Expected is the whole output in the table of valid formats, but a fragment of the error message
// in the table of bad ones.
struct FormatCase {
    const char* Format;
    std::vector<FormatArg> Args;
    const char* Expected;
};

class CompositeFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatCases, Formats) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatComposite(c.Format, c.Args), c.Expected) << c.Format;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, while -0.4 gives 0 without a sign.
// Zeros in a pattern set a minimum of digits and do not cut, so {0:00} turns 5 into 05 and leaves
// 123 alone. Alignment is applied after the pattern: {0,3:00} makes 7 into 07 and then pads it to
// three characters. A comma at the end of the digits divides by a thousand, 12345 becoming 12. A
// numeric pattern on a text argument is ignored, and a null argument gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, CompositeFormatCases,
    ::testing::Values(
        FormatCase{"plain text", {}, "plain text"}, FormatCase{"plain text", {1}, "plain text"},
        FormatCase{"{0} and {1}", {"a", 2}, "a and 2"}, FormatCase{"{1}{0}{1}", {"x", "y"}, "yxy"},
        FormatCase{"{0:00}", {5}, "05"}, FormatCase{"{0:00}", {123}, "123"}, FormatCase{"{0:00}", {-5}, "-05"},
        FormatCase{"{0:00}:{1:00}", {3, 47u}, "03:47"},
        FormatCase{"{0:0.0} ms ({1:0.} fps)", {16.666, 59.5}, "16.7 ms (60 fps)"},
        FormatCase{"{0:00}_{1:00}_{2}", {std::int64_t{7}, std::uint8_t{12}, "intro"}, "07_12_intro"},
        FormatCase{"{{{0}}}", {1}, "{1}"}, FormatCase{"{{0}} }}", {1}, "{0} }"},
        FormatCase{"[{0,5}]", {"ab"}, "[   ab]"}, FormatCase{"[{0,-5}]", {"ab"}, "[ab   ]"},
        FormatCase{"[{0,3:00}]", {7}, "[ 07]"}, FormatCase{"{0:#,##0}", {1234567}, "1,234,567"},
        FormatCase{"{0:#,##0}", {12}, "12"}, FormatCase{"{0:0.00}", {2.5}, "2.50"}, FormatCase{"{0:0}", {2.5}, "3"},
        FormatCase{"{0:0}", {-2.5}, "-3"}, FormatCase{"{0:0}", {-0.4}, "0"}, FormatCase{"{0:0.##}", {1.0}, "1"},
        FormatCase{"{0:0.##}", {1.236}, "1.24"}, FormatCase{"{0:#.#}", {0.04}, ""},
        FormatCase{"{0:00-00}", {1234}, "12-34"}, FormatCase{"{0:.00}", {12.5}, "12.50"},
        FormatCase{"{0:.00}", {0.5}, ".50"}, FormatCase{"{0:#' pts'}", {-3}, "-3 pts"},
        FormatCase{"{0:0%}", {0.25}, "25%"}, FormatCase{"{0:0;(0)}", {-5}, "(5)"},
        FormatCase{"{0:0;(0);zero}", {0}, "zero"}, FormatCase{"{0:'#'0}", {5}, "#5"}, FormatCase{"{0:\\00}", {5}, "05"},
        FormatCase{"{0:0,}", {12345}, "12"}, FormatCase{"{0:D3}", {7}, "007"}, FormatCase{"{0:D3}", {-7}, "-007"},
        FormatCase{"{0:F2}", {1.5}, "1.50"}, FormatCase{"{0:F0}", {2.5}, "3"}, FormatCase{"{0:N0}", {1234.5}, "1,235"},
        FormatCase{"{0:N}", {-1234.5}, "-1,234.50"}, FormatCase{"{0:X}", {255}, "FF"},
        FormatCase{"{0:x4}", {255}, "00ff"}, FormatCase{"{0}", {true}, "True"}, FormatCase{"{0}", {false}, "False"},
        FormatCase{"{0}", {1.5}, "1.5"}, FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {1e20}, "1E+20"},
        FormatCase{"{0}", {0.00001}, "1E-05"}, FormatCase{"{0}", {123456789012345.0}, "123456789012345"},
        FormatCase{"{0}", {nullptr}, ""}, FormatCase{"{0:00}", {"text"}, "text"},
        FormatCase{"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        FormatCase{"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        FormatCase{"{0:0.0}", {0.95}, "1.0"}, FormatCase{"{0:0.0}", {9.96}, "10.0"},
        FormatCase{"Привет, {0}!", {"Мир"}, "Привет, Мир!"}));

// Extra arguments are accepted in the table above, but an index without an argument is an error. A
// specifier must also suit the argument: D works for the integer 7 and is refused for 1.5.
TEST(CompositeFormatTest, UnreadableFormatsAndMissingArgumentsAreErrors) {
    const std::vector<FormatCase> bad{
        {"{1}", {5}, "out of range"},
        {"{0}", {}, "out of range"},
        {"a {0", {1}, "not closed"},
        {"a {0:00", {1}, "not closed"},
        {"a } b", {}, "without its"},
        {"{x}", {1}, "without an argument index"},
        {"{}", {1}, "without an argument index"},
        {"{0,}", {1}, "alignment"},
        {"{0 x}", {1}, "unreadable"},
        {"{0:D2}", {1.5}, "not supported"},
        {"{0:Q}", {1}, "not supported"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.Format);
        try {
            (void)FormatComposite(c.Format, c.Args);
            // Reports a bad format that was accepted; without it the case would pass in silence.
            ADD_FAILURE() << "formatted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
        }
    }
}

// Swaps the roles of comma and point, so any formatting that consults the global locale gives a
// visibly different number.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(CompositeFormatTest, IgnoresTheProcessLocale) {
    // The new locale takes ownership of the facet, so it is not deleted here. The call returns the
    // old global locale, which is kept for the restore.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(FormatComposite("{0:0.0} {1:N1} {2}", {1.25, 1234.5, 0.5}), "1.3 1,234.5 0.5");
    // The global locale is shared by the whole process, so later tests would inherit the swapped
    // separators. EXPECT_EQ does not leave the test on failure, so this line still runs after a
    // mismatch.
    std::locale::global(previous);
}

// The callback receives the text after the colon unchanged, with the backslash still in it,
// because escapes are for the argument to interpret. A placeholder without a colon passes an empty
// format.
TEST(CompositeFormatTest, CustomArgumentFormatsItself) {
    const auto span =
        FormatArg::FromCustom([](std::string_view format) { return "span[" + std::string(format) + "]"; });
    EXPECT_EQ(FormatComposite("{0:hh\\:mm} / {0}", {span}), "span[hh\\:mm] / span[]");
}

}  // namespace
}  // namespace precinct::framework
