// The condition and result texts: what each text means, and which texts the rules reject.
#include <gtest/gtest.h>

#include "model/investigations/InvestigationRuleSyntax.h"

namespace precinct::model {
namespace {

using namespace InvestigationRuleSyntax;

// Feeds single rule texts and short lists to the parser, then evaluates the parsed conditions or
// applies the parsed results on hand-built variable maps, with no world around them. Parsing and
// applying are separate steps: a bad text is rejected while it is parsed, so variables are touched
// only by a list that parsed as a whole.
TEST(InvestigationRuleSyntax, ResultTexts) {
    struct Case {
        const char* text;
        bool accepted;
        RuleResult parsed;  // when accepted
    };
    const Case cases[] = {
        {"set(x)", true, {RuleResultKind::Set, "x", ""}},
        {"set(x,v)", true, {RuleResultKind::Set, "x", "v"}},
        {"set(x, v)", true, {RuleResultKind::Set, "x", " v"}},  // values are kept as written
        {"  set(x,v)\t", true, {RuleResultKind::Set, "x", "v"}},
        {"set(x,)", true, {RuleResultKind::Set, "x", ""}},
        {"remove(x)", true, {RuleResultKind::Remove, "x", ""}},
        {"set( x)", false, {}},  // a name with a blank that no condition could spell
        {"set()", false, {}},
        {"set(x,v,w)", false, {}},
        {"set(x)y", false, {}},
        {"set,x", false, {}},
        {"remove(x,y)", false, {}},
        {"set (x)", false, {}},
        {"Set(x)", false, {}},
        {"setx", false, {}},
        {"", false, {}},
        {"set(x", false, {}},
        {"set((x))", false, {}},
        {"remove()", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.accepted) {
            EXPECT_EQ(ParseResult(c.text), c.parsed);
        } else {
            // Caught by hand rather than with EXPECT_THROW, because the message is checked as
            // well.
            try {
                ParseResult(c.text);
                ADD_FAILURE() << "accepted";
            } catch (const InvestigationRuleError& error) {
                std::string trimmed = c.text;
                // For the empty text find_first_not_of gives npos and the erase removes nothing,
                // so the message is expected to quote ''.
                trimmed.erase(0, trimmed.find_first_not_of(" \t"));
                EXPECT_TRUE(std::string(error.what()).starts_with("Can not apply '" + trimmed + "'")) << error.what();
            }
        }
    }
}

TEST(InvestigationRuleSyntax, ConditionsTestPresenceAndOnlyTheFirstBangNegates) {
    // A key that itself starts with '!' tells the readings apart: "!!y" negates the present "!y"
    // and fails, while "!y" negates the absent "y" and holds.
    const InvestigationVariables variables = {{"x", ""}, {"!y", "1"}};
    const std::pair<const char*, bool> cases[] = {
        {"x", true}, {"!x", false}, {"z", false}, {"!z", true}, {"!!y", false}, {"!y", true},
    };
    for (const auto& [text, holds] : cases) EXPECT_EQ(ParseCondition(text).Holds(variables), holds) << text;
    EXPECT_TRUE(AllHold(variables, ParseConditions({"x", "!z"})));
    EXPECT_FALSE(AllHold(variables, ParseConditions({"x", "z"})));
    // An empty list holds, so an action without conditions is not blocked by them.
    EXPECT_TRUE(AllHold(variables, {}));
    for (const char* bad : {"", "!", " x", "x y", "a(b"})
        EXPECT_THROW(ParseCondition(bad), InvestigationRuleError) << bad;
}

TEST(InvestigationRuleSyntax, ResultsApplyInOrderAndABadListAppliesNothing) {
    InvestigationVariables variables = {{"y", "old"}};
    // x is added and removed again, y goes from old to new, and removing an absent name does
    // nothing, which leaves y alone.
    Apply(variables, ParseResults({"set(x)", "set(y,new)", "remove(x)", "remove(absent)"}));
    EXPECT_EQ(variables, (InvestigationVariables{{"y", "new"}}));
    EXPECT_THROW(ParseResults({"set(z)", "setz"}), InvestigationRuleError);
}

}  // namespace
}  // namespace precinct::model
