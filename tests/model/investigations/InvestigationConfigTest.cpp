// Loading case configurations: linked actions, and the rows no case could be played with, which fail
// the load naming the case, the action and the text.
#include <gtest/gtest.h>

#include "InvestigationWorld.h"

namespace precinct::model {
namespace {

using test::ActionRow;
using test::CaseRow;
using test::Currency;
using test::Json;

// Loads small hand-made row sets into a fresh store and checks the linked configurations or the
// text of the load error. LoadError turns a load into a string: the message of a ConfigLoadError,
// or "<loaded>" when nothing was thrown, which holds none of the expected fragments and so fails
// the case that wanted an error. An exception of another type is not caught and fails the test.
// The last test calls Validate itself on a configuration that was never loaded.
std::string LoadError(const std::vector<Json>& rows) {
    test::InvestigationConfigStore store;
    try {
        store.Load(rows);
    } catch (const framework::ConfigLoadError& error) {
        return error.what();
    }
    return "<loaded>";
}

TEST(InvestigationConfig, LinksActionsAndListsDepartmentsOnce) {
    test::InvestigationConfigStore store;
    store.Load(test::CaseRows());
    const auto* config = store.Manager().Get<InvestigationConfig>("choice");
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->CachedActions.size(), 6u);
    // CachedActions keeps the order of the case's Actions: start, left, right, third, use_left,
    // use_right, so index 4 is use_left.
    EXPECT_EQ(config->CachedActions[4]->Id, "use_left");
    // Within two_step only close names a room; look has an empty list and adds nothing.
    EXPECT_EQ(store.Manager().Get<InvestigationConfig>("two_step")->GetAllRequiredDepartments(),
              std::vector<std::string>{"desk_room"});
    const auto* risky = store.Manager().Get<InvestigationConfig>("risky");
    // risky is built with soft 10 and hard 0 in place of CaseRow's defaults 50 and 2, so swapped
    // or ignored reward members would show.
    EXPECT_EQ(risky->HardCurrencyReward, 0);
    EXPECT_EQ(risky->SoftCurrencyReward, 10);
}

TEST(InvestigationConfig, RowsNoCaseCouldBePlayedWithFailTheLoad) {
    const Json none = Json::array();
    struct Case {
        const char* what;
        std::vector<Json> rows;
        // Every fragment is looked for in the same message, so an error that names the case but
        // not the action still fails.
        std::vector<std::string> named;  // fragments the message must hold
    };
    const Case cases[] = {
        {"a bad result",
         {ActionRow("act", none, {"set(x)", "Set(y)"}, none), CaseRow("case1", 1, {"act"})},
         {"Investigation case1", "action act", "Can not apply 'Set(y)'"}},
        {"a bad condition",
         {ActionRow("act", {"ok", ""}, none, none), CaseRow("case1", 1, {"act"})},
         {"Investigation case1", "action act", "Bad condition ''"}},
        {"a bad starting result",
         {ActionRow("act", none, none, none), CaseRow("case1", 1, {"act"}, {"set x"})},
         {"Investigation case1", "starting results", "Can not apply 'set x'"}},
        {"an action that is no action",
         {Currency("SoftCurrency"), CaseRow("case1", 1, {"SoftCurrency"})},
         {"Couldn't find action for Investigation case1", "SoftCurrency"}},
        {"a case id with ':'",
         {ActionRow("act", none, none, none), CaseRow("case:1", 1, {"act"})},
         {"case:1", "holds one of"}},
        {"an action id with '&'",
         {ActionRow("a&b", none, none, none), CaseRow("case1", 1, {"a&b"})},
         {"a&b", "holds one of"}},
        {"a department with '='",
         {ActionRow("act", none, none, {"room=1"}), CaseRow("case1", 1, {"act"})},
         {"room=1", "holds one of"}},
        {"a department with '?'",
         {ActionRow("act", none, none, {"room?"}), CaseRow("case1", 1, {"act"})},
         {"room?", "holds one of"}},
        {"a negative time",
         {ActionRow("act", none, none, none, -1), CaseRow("case1", 1, {"act"})},
         {"The action act lasts"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = LoadError(c.rows);
        for (const auto& fragment : c.named) EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
}

TEST(InvestigationConfig, ValidateLogsAnActionThatNamesNothing) {
    test::InvestigationConfigStore store;
    store.Load(test::CaseRows());
    InvestigationConfig orphan;
    orphan.Id = "orphan";
    // look is a real action, so the failure comes from the second id alone.
    orphan.Actions = {"look", "nothing"};
    platform::CaptureLog log;
    EXPECT_FALSE(orphan.Validate(store.Manager().GetAll(), log));
    EXPECT_TRUE(log.Contains("Couldn't find action for Investigation orphan"));
    // The log still holds the message of the first call, so only the return value tells that the
    // corrected list passes.
    orphan.Actions = {"look"};
    EXPECT_TRUE(orphan.Validate(store.Manager().GetAll(), log));
}

}  // namespace
}  // namespace precinct::model
