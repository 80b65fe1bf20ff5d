// The shipped cases and gangs: every rule text parses, every id fits a route and a timer id, every
// text key is in every locale, and the content has what play needs (two gangs, choices a later stage
// depends on, a case that can fail).
#include <gtest/gtest.h>

#include <set>

#include "../content/ShippedContent.h"
#include "model/config/StationConfigs.h"
#include "model/gangs/GangConfig.h"
#include "model/investigations/InvestigationConfigs.h"

namespace precinct::model {
namespace {

class InvestigationContent : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_THROW(content.LoadConfig()); }
    test::ShippedContent content;
};

TEST_F(InvestigationContent, EveryRuleIdAndKeyIsSound) {
    const auto cases = content.manager.Get<InvestigationConfig>();
    const auto actions = content.manager.Get<InvestigationActionConfig>();
    const auto gangs = content.manager.Get<GangConfig>();
    ASSERT_GE(cases.size(), 6u);
    std::set<std::string> keys = {"LidOutsideDepartment"};
    std::set<std::string> used;
    for (const auto* action : actions) {
        EXPECT_EQ(action->RuleProblem(), std::nullopt) << action->Id;
        EXPECT_EQ(action->Id.find_first_of(InvestigationIdSeparators), std::string::npos) << action->Id;
        EXPECT_GT(action->ActionTimer, 0) << action->Id;
        for (const auto& room : action->Departments)
            EXPECT_NE(content.manager.GetAll().FindAs<RoomConfig>(room), nullptr) << action->Id << " " << room;
        for (const auto* key : {&action->LidName, &action->LidDesc, &action->LidResult}) keys.insert(*key);
    }
    for (const auto* config : cases) {
        EXPECT_TRUE(config->Validate(content.manager.GetAll())) << config->Id;
        EXPECT_GE(config->CachedActions.size(), 2u) << config->Id;
        for (const auto* key : {&config->LidName, &config->LidDesc, &config->LidResult, &config->LidCriminalName})
            keys.insert(*key);
        for (const auto* action : config->CachedActions) used.insert(action->Id);
    }
    EXPECT_EQ(used.size(), actions.size()) << "every action belongs to a case";
    ASSERT_EQ(gangs.size(), 2u);
    std::set<std::string> members;
    for (const auto* gang : gangs) {
        EXPECT_TRUE(gang->Validate(content.manager.GetAll())) << gang->Id;
        EXPECT_LT(gang->Start, gang->Finish) << gang->Id;
        keys.insert(gang->Name);
        for (const auto& id : gang->InvestigationsIds) {
            members.insert(id);
            EXPECT_EQ(content.manager.GetAll().FindAs<InvestigationConfig>(id)->GroupingName, gang->Id) << id;
        }
    }
    // The case the tutorial walks a player through stands outside every gang; every other case is in one.
    EXPECT_EQ(content.manager.GetAll().FindAs<InvestigationConfig>("TutorialInvestigation")->GroupingName, "");
    EXPECT_FALSE(members.contains("TutorialInvestigation"));
    EXPECT_EQ(members.size(), cases.size() - 1) << "every case but the tutorial's belongs to one gang";
    for (const auto& [locale, table] : test::LoadShippedLocales(content.resources))
        for (const auto& key : keys) {
            auto it = table.find(key);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << locale << " has no text for " << key;
        }
}

TEST_F(InvestigationContent, SomeCaseBranchesOnAChoiceAndSomeCaseCanFail) {
    bool branches = false, fails = false;
    for (const auto* config : content.manager.Get<InvestigationConfig>()) {
        for (const auto* action : config->CachedActions) {
            for (const auto& result : action->ParsedResults) {
                if (result.Name == "failed") fails = true;
                // A variable one action sets and a later one of the same case needs.
                if (result.Kind != RuleResultKind::Set || result.Name == "success") continue;
                for (const auto* later : config->CachedActions)
                    for (const auto& condition : later->ParsedConditions)
                        if (later != action && !condition.Negated && condition.Name == result.Name &&
                            later->ParsedConditions.size() >= 1 && action->ParsedConditions.size() >= 2)
                            branches = true;
            }
        }
    }
    EXPECT_TRUE(branches);
    EXPECT_TRUE(fails);
}

}  // namespace
}  // namespace precinct::model
