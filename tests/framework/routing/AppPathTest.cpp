/*
 * Checks how a route text is split into controller, action and arguments, and how it is written
 * back. The parameterised test also parses the written form again, so each row covers both
 * directions. The remaining tests deal with routes that are refused, with argument lookup, and
 * with the splitting function by itself.
 */
#include <gtest/gtest.h>

#include "framework/routing/AppPath.h"

namespace precinct::framework {
namespace {

using Args = std::vector<RouteArgs::Entry>;

// Copies the arguments into a vector so that they compare in order and print on failure.
Args EntriesOf(const AppPath& path) { return {path.Args().begin(), path.Args().end()}; }

struct ParseCase {
    const char* Route;
    const char* Controller;
    const char* Action;
    Args Arguments;
    // The written form, which can differ from the input: a leading slash, empty pieces and ignored
    // parts are gone.
    const char* Text;
};

class AppPathParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AppPathParse, GivesControllerActionArgumentsAndText) {
    const auto& c = GetParam();
    const AppPath path(c.Route);
    EXPECT_EQ(path.Controller(), c.Controller);
    EXPECT_EQ(path.Action(), c.Action);
    EXPECT_EQ(EntriesOf(path), c.Arguments);
    EXPECT_EQ(path.ToString(), c.Text);
    // The text form parses back to an equal path, absent values and order included.
    EXPECT_EQ(AppPath(path.ToString()), path);
}

// A key without a value. "flag" and "k=" both give this and not an empty string, and both are
// written back with a trailing equals sign.
const auto absent = std::optional<std::string>();

// Empty pieces are dropped before the parts are counted, so in "=v" the "v" becomes the key. Extra
// parts are ignored: "A/B/C" loses "C", "k=a=b" keeps "a", and "x=1?y=2" loses "y". A repeated key
// keeps its first place but takes the last value, so "x=1&y=2&x=3" gives x=3, y=2. Spaces and case
// are kept.
INSTANTIATE_TEST_SUITE_P(
    Routes, AppPathParse,
    ::testing::Values(ParseCase{"Investigation/Info?investigationId=case_7",
                                "Investigation",
                                "Info",
                                {{"investigationId", "case_7"}},
                                "Investigation/Info?investigationId=case_7"},
                      ParseCase{"/Application/LoadPatrol?poolId=p1&skipMainScreen=true",
                                "Application",
                                "LoadPatrol",
                                {{"poolId", "p1"}, {"skipMainScreen", "true"}},
                                "Application/LoadPatrol?poolId=p1&skipMainScreen=true"},
                      ParseCase{"A/B?x=1&y=2&x=3", "A", "B", {{"x", "3"}, {"y", "2"}}, "A/B?x=3&y=2"},
                      ParseCase{"A/B?flag", "A", "B", {{"flag", absent}}, "A/B?flag="},
                      ParseCase{"A/B?k=", "A", "B", {{"k", absent}}, "A/B?k="},
                      ParseCase{"A/B?=v", "A", "B", {{"v", absent}}, "A/B?v="}, ParseCase{"A/B/C", "A", "B", {}, "A/B"},
                      ParseCase{"A/B?", "A", "B", {}, "A/B"},
                      ParseCase{"App//Settings", "App", "Settings", {}, "App/Settings"},
                      ParseCase{"App/Settings/", "App", "Settings", {}, "App/Settings"},
                      ParseCase{"A/B?x=1?y=2", "A", "B", {{"x", "1"}}, "A/B?x=1"},
                      ParseCase{"A/B?x=1&&y=2&", "A", "B", {{"x", "1"}, {"y", "2"}}, "A/B?x=1&y=2"},
                      ParseCase{"A/B?k=a=b", "A", "B", {{"k", "a"}}, "A/B?k=a"},
                      ParseCase{"A/B?x = 1", "A", "B", {{"x ", " 1"}}, "A/B?x = 1"},
                      ParseCase{"A/B?K=1&k=2", "A", "B", {{"K", "1"}, {"k", "2"}}, "A/B?K=1&k=2"}));

TEST(AppPathTest, MalformedRoutesFailWithOutOfRange) {
    // A route needs both a controller and an action, and each argument needs a key. A lone "="
    // fails the whole route even between two good arguments.
    for (const char* route : {"", "?", "??", "App", "/App/", "App?x=1", "?x=1", "A/B?x=1&=&y=2", "A/B?=="}) {
        SCOPED_TRACE(route);
        EXPECT_THROW(AppPath{route}, RouteParseError);
        // The same error can be caught under the standard type, so callers need not know the
        // specific one.
        EXPECT_THROW(AppPath{route}, std::out_of_range);
    }
}

TEST(AppPathTest, FindTellsAbsentValueFromMissingKey) {
    const AppPath path("A/B?flag&n=4");
    ASSERT_NE(path.Args().Find("flag"), nullptr);
    // Two levels to check: a null pointer means the key is missing, while an empty optional behind
    // the pointer means it has no value. Keys are case-sensitive, so "N" does not find "n".
    EXPECT_FALSE(path.Args().Find("flag")->has_value());
    EXPECT_EQ(*path.Args().Find("n"), "4");
    EXPECT_EQ(path.Args().Find("N"), nullptr);
}

TEST(SplitTest, KeepsOrDropsEmptyPieces) {
    using V = std::vector<std::string_view>;
    // An empty text gives no pieces even when empty ones are kept, while separators at the ends of
    // a text do give empty pieces.
    EXPECT_EQ(Split("", "/", SplitOptions::None), V{});
    EXPECT_EQ(Split("abc", "/", SplitOptions::None), V{"abc"});
    EXPECT_EQ(Split("/a//b/", "/", SplitOptions::None), (V{"", "a", "", "b", ""}));
    EXPECT_EQ(Split("/a//b/", "/", SplitOptions::RemoveEmptyEntries), (V{"a", "b"}));
    // The separator is matched as a whole, so "::" makes one cut and leaves no empty piece between
    // the colons.
    EXPECT_EQ(Split("a::b", "::", SplitOptions::None), (V{"a", "b"}));
}

}  // namespace
}  // namespace precinct::framework
