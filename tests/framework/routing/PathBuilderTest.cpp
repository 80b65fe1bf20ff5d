/*
 * Builds route texts step by step from a controller, an action and arguments, and reads them back
 * as text or as a parsed AppPath. The builder changes in place and its calls can be chained. Parts
 * that the route text could not carry are refused when they are added, while a missing action
 * shows up only when the path is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/routing/ControllerName.h"
#include "framework/routing/PathBuilder.h"

namespace precinct::framework {
namespace {
enum class Shift { Day, Night };
}  // namespace

// A specialization has to stand in the template's own namespace, so the unnamed one is closed
// around it and opened again below.
template <>
struct RouteEnumNames<Shift> {
    static constexpr std::array<RouteEnumMember<Shift>, 2> Members{{{Shift::Day, "Day"}, {Shift::Night, "Night"}}};
};

namespace {

namespace station {
class StationSceneController {};
}  // namespace station

// Has no "Controller" in its class name, so the path can only come from Name().
struct NamedThing {
    std::string Name() const { return "Labor"; }
};

TEST(PathBuilderTest, WritesLeadingSlashAndBuildsThePath) {
    auto builder = PathBuilder::Controller("App");
    builder.Action("Gang");
    EXPECT_EQ(builder.ToString(), "/App/Gang");
    const AppPath path = builder.Build();
    EXPECT_EQ(path.Controller(), "App");
    EXPECT_EQ(path.Action(), "Gang");
    EXPECT_TRUE(path.Args().empty());
}

TEST(PathBuilderTest, WritesValuesInTheirOrdinaryTextForm) {
    // A null writes the name with an empty value, whereas empty text is refused in a later test.
    EXPECT_EQ(PathBuilder::Controller("A").Action("B").AddArg("n", 5).AddArg("s", nullptr).ToString(), "/A/B?n=5&s=");
    // Booleans are written with a capital letter, enumerations by their member name, and a filled
    // optional like the value in it. An empty optional and a null text pointer both leave nothing
    // after the equals sign.
    EXPECT_EQ(PathBuilder::Controller("A")
                  .Action("B")
                  .AddArg("on", true)
                  .AddArg("off", false)
                  .AddArg("shift", Shift::Night)
                  .AddArg("x", 1.5)
                  .AddArg("big", std::numeric_limits<std::uint64_t>::max())
                  .AddArg("none", std::optional<int>())
                  .AddArg("some", std::optional<int>(-3))
                  .AddArg("gone", std::nullopt)
                  .AddArg("null", static_cast<const char*>(nullptr))
                  .ToString(),
              "/A/B?on=True&off=False&shift=Night&x=1.5&big=18446744073709551615&none=&some=-3&gone=&null=");
}

TEST(PathBuilderTest, RepeatedArgumentKeepsFirstPositionAndSecondActionReplaces) {
    auto builder = PathBuilder::Controller("A");
    // The second "a" overwrites 1 with "three" but stays ahead of "b", and the later Action
    // replaces "X" without dropping the arguments.
    builder.Action("X").AddArg("a", 1).AddArg("b", 2).AddArg("a", "three").Action("B");
    EXPECT_EQ(builder.ToString(), "/A/B?a=three&b=2");
}

TEST(PathBuilderTest, ControllerNameFromClassOrObject) {
    // The enclosing namespaces do not appear in the name, whether it comes from the type or from
    // its type_info.
    EXPECT_EQ(PathBuilder::Controller<station::StationSceneController>().Action("Room").ToString(),
              "/StationScene/Room");
    EXPECT_EQ(PathBuilder::Controller(typeid(station::StationSceneController)).Action("R").ToString(),
              "/StationScene/R");
    EXPECT_EQ(PathBuilder::Controller(NamedThing{}).Action("Open").ToString(), "/Labor/Open");
    // Every "Controller" in the text is removed, not just one at the end.
    EXPECT_EQ(ControllerRegistryName("ControllerFooControllerBar"), "FooBar");
}

TEST(PathBuilderTest, ActionNeverSetWritesNothingAndCannotBuild) {
    const auto builder = PathBuilder::Controller("App");
    // Text output does not check for completeness, so a half-built route can still be printed.
    EXPECT_EQ(builder.ToString(), "/App/");
    EXPECT_THROW(builder.Build(), RouteParseError);
}

TEST(PathBuilderTest, BuiltPathCarriesTheValuesUnchanged) {
    const AppPath path =
        PathBuilder::Controller("Application").Action("LoadPatrol").AddArg("poolId", "p_1.x").AddArg("n", -12).Build();
    // Underscore, dot and minus sign pass through without any escaping.
    EXPECT_EQ(*path.Args().Find("poolId"), "p_1.x");
    EXPECT_EQ(*path.Args().Find("n"), "-12");
}

TEST(PathBuilderTest, RefusesWhatTheRouteTextCannotCarry) {
    // The first four hold the characters that separate the parts of a route. Nothing escapes them,
    // so such a value would be read back as something else.
    for (const char* value : {"a/b", "a?b", "a&b", "a=b", ""}) {
        SCOPED_TRACE(value);
        auto builder = PathBuilder::Controller("A");
        EXPECT_THROW(builder.AddArg("id", value), RouteValueError);
        EXPECT_THROW(builder.AddArg("id", std::string(value)), RouteValueError);
        // The value is checked before the argument is stored, so a caller that catches the error
        // keeps a usable builder.
        EXPECT_EQ(builder.ToString(), "/A/");  // nothing half-added
    }
    auto builder = PathBuilder::Controller("A");
    // Argument names follow the same rule as values: not empty and free of separators.
    EXPECT_THROW(builder.AddArg("", 1), RouteValueError);
    EXPECT_THROW(builder.AddArg("k=v", 1), RouteValueError);
    EXPECT_THROW(builder.AddArg("x", std::nan("")), RouteValueError);
    EXPECT_THROW(builder.AddArg("x", std::numeric_limits<float>::infinity()), RouteValueError);
    // Action and controller names are checked too, so neither can bring in arguments or a further
    // path part.
    EXPECT_THROW(builder.Action("B?x=1"), RouteValueError);
    EXPECT_THROW(PathBuilder::Controller("A/B"), RouteValueError);
}

}  // namespace
}  // namespace precinct::framework
