/*
 * Checks weighted random choice and, built on it, how players are put into the groups of A/B
 * tests. The fixture loads a small configuration, a scripted random source fixes the rolls, and
 * the service writes its choices into the provider, whose model and JSON text the tests then read.
 * A configuration has to be loaded before groups are resolved or saved data is set, since
 * assignments are matched against the configured tests and groups. One test runs the same path
 * from a command through to stored preferences.
 */
#include <gtest/gtest.h>

#include <deque>

#include "fixtures/ScriptedRandom.h"
#include "fixtures/game/Content.h"
#include "framework/abtests/ABTestProvider.h"
#include "framework/abtests/ABTestService.h"
#include "framework/abtests/RandomExtensions.h"
#include "framework/abtests/ResolveABGroupsCommand.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigEntities.h"
#include "framework/save/LocalDataSaver.h"
#include "platform/prefs/MemoryPreferences.h"

namespace precinct::framework {
namespace {

using precinct::testing::ScriptedRandom;

// A random source whose NextDouble answers the rolls, in order.
ScriptedRandom Rolls(std::deque<double> rolls) {
    ScriptedRandom random;
    random.Doubles = std::move(rolls);
    return random;
}

TEST(RandomExtensionsTest, WeightedChoiceWalksTheWeightsInOrder) {
    const std::vector<int> weights{1, 3};
    const struct {
        double roll;
        std::size_t index;
    } cases[] = {{0.0, 0}, {0.2499, 0}, {0.25, 0}, {0.2501, 1}, {0.9999, 1}};
    for (const auto& c : cases) {
        ScriptedRandom random = Rolls({c.roll});
        EXPECT_EQ(WeightedRandomIndex(
                      weights, [](int w) { return w; }, random),
                  c.index)
            << c.roll;
    }
    // Because the boundary is inclusive, a roll of exactly 0 picks a leading item even when its
    // weight is 0. A roll of 0.01 scales to 0.02, passes the zero and lands on index 1; 0.99
    // scales to 1.98, still within the weight of 2, so the trailing zero is not reached.
    const std::vector<int> zeroFirst{0, 2, 0};
    for (const auto& [roll, index] : std::vector<std::pair<double, std::size_t>>{{0.0, 0}, {0.01, 1}, {0.99, 1}}) {
        ScriptedRandom random = Rolls({roll});
        EXPECT_EQ(WeightedRandomIndex(
                      zeroFirst, [](int w) { return w; }, random),
                  index)
            << roll;
    }
    // With a sum of 0 any roll scales to 0, so the first item wins. The three calls below share
    // one source and take its rolls in turn.
    const std::vector<int> allZero{0, 0, 0};
    ScriptedRandom random = Rolls({0.7, 0.7, 0.6});
    EXPECT_EQ(WeightedRandomIndex(
                  allZero, [](int w) { return w; }, random),
              0u);
    // The result is a pointer to an element of the vector passed in, so the address is compared
    // and the vector must outlive the pointer.
    EXPECT_EQ(WeightedRandom(
                  allZero, [](int) { return 0.f; }, random),
              &allZero[0]);
    // Fractional weights need not be rounded: the third roll, 0.6 of a sum of 1, passes 0.5 and
    // stops within 0.75, at index 1.
    const std::vector<float> floats{0.5f, 0.25f, 0.25f};
    EXPECT_EQ(IndexedWeightedRandom(
                  floats, [](float w) { return w; }, random),
              1u);
}

TEST(RandomExtensionsTest, EmptySourcesChooseNothingAndOverflowIsAnError) {
    // An empty source is reported in three ways: no index, a null pointer, or index 0. The last
    // looks the same as a real choice of the first item, so callers of IndexedWeightedRandom have
    // to check for an empty source themselves.
    ScriptedRandom random = Rolls({0.5, 0.5, 0.5});
    std::vector<int> none;
    EXPECT_EQ(WeightedRandomIndex(
                  none, [](int w) { return w; }, random),
              std::nullopt);
    EXPECT_EQ(WeightedRandom(
                  none, [](int w) { return w; }, random),
              nullptr);
    EXPECT_EQ(IndexedWeightedRandom(
                  none, [](int w) { return w; }, random),
              0u);
    // The sum, 2147483647 + 1, does not fit an int. It must end in an exception, since a wrapped
    // negative total would silently distort the choice.
    const std::vector<int> huge{2147483647, 1};
    EXPECT_THROW(WeightedRandomIndex(
                     huge, [](int w) { return w; }, random),
                 std::overflow_error);
}

// A configuration of tests, the provider and the service, with a scripted roll.
class ABTestServiceTest : public ::testing::Test {
protected:
    // The entity types have to be in the registry before Configure loads any rows of them.
    ABTestServiceTest() {
        RegisterConfigEntities(registry);
        RegisterABTestEntities(registry);
    }
    // One test per row: id, flags, and groups "<id>_a" (weight 1, an Example1) and "<id>_b" (weight 3).
    struct TestRow {
        std::string Id;
        // Rows are written positionally in the tests, so the order of these fields matters: {"t2",
        // true, false, false, false} is an active test without player limits and without groups.
        bool IsActive = true, OnlyNew = false, OnlyOld = false, HasGroups = true;
    };
    // Builds the rows and loads them in one go. Group "_a" is added before "_b", and the rolls in
    // the tests depend on that order: with a total weight of 4, a roll of 0.1 gives 0.4 and picks
    // "_a", and 0.9 gives 3.6 and picks "_b".
    void Configure(const std::vector<TestRow>& rows) {
        using precinct::testing::Row;
        precinct::testing::Content content;
        for (const auto& row : rows) {
            content.Add(Row<ABTestConfig>(row.Id, {{"Name", "N" + row.Id},
                                                   {"IsActive", row.IsActive},
                                                   {"IsOnlyNewPlayers", row.OnlyNew},
                                                   {"IsOnlyOldPlayers", row.OnlyOld}}));
            if (!row.HasGroups) continue;
            content.Add(Row<ABTestGroupExample1>(row.Id + "_a",
                                                 {{"Weight", 1}, {"ABTestId", row.Id}, {"Example1IntValue", 7}}));
            content.Add(Row<ABTestGroupConfig>(row.Id + "_b", {{"Weight", 3}, {"ABTestId", row.Id}}));
        }
        config.Load(content.Bytes(), "test");
    }
    std::vector<std::string> Assigned() const {
        std::vector<std::string> groups;
        for (const auto& assignment : provider.Model()) groups.push_back(assignment.GroupConfig().Id);
        return groups;
    }

    // The declaration order is the construction order: the manager takes the registry and log, the
    // provider takes the manager, and the service takes all that it works on. Tests fill
    // random.Doubles after the service exists, and it draws from those rolls.
    EntityRegistry registry;
    platform::CaptureLog log;
    ConfigManager config{registry, log};
    ABTestProvider provider{config, log};
    ScriptedRandom random;
    ABTestService service{provider, config, random};
};

TEST_F(ABTestServiceTest, NoTestsRollNothing) {
    Configure({});
    service.ResolveGroups(true);
    EXPECT_TRUE(provider.Model().empty());
    EXPECT_EQ(provider.GetData(), "[]");
}

// A test is rolled when it is active and its limits admit the player. With both limits set nobody
// qualifies, neither a new nor an old player, as the last two cases show.
TEST_F(ABTestServiceTest, QualificationFollowsTheFlagsAndThePlayersKind) {
    const struct {
        TestRow row;
        bool isNewPlayer;
        bool rolled;
    } cases[] = {
        {{"t", true}, true, true},
        {{"t", true}, false, true},
        {{"t", false}, true, false},
        {{"t", true, true}, true, true},
        {{"t", true, true}, false, false},
        {{"t", true, false, true}, false, true},
        {{"t", true, false, true}, true, false},
        {{"t", true, true, true}, true, false},
        {{"t", true, true, true}, false, false},
    };
    for (const auto& c : cases) {
        // The cases share the id "t", so an assignment left by the previous case would be counted
        // again or would keep the service from rolling. Setting the rolls anew below likewise
        // discards one that an unqualified case did not use.
        provider.ClearAll();
        provider.UpdateModel();
        Configure({c.row});
        random.Doubles = {0.9};
        service.ResolveGroups(c.isNewPlayer);
        EXPECT_EQ(provider.Model().size(), c.rolled ? 1u : 0u)
            << "active=" << c.row.IsActive << " new=" << c.row.OnlyNew << " old=" << c.row.OnlyOld
            << " isNewPlayer=" << c.isNewPlayer;
    }
}

TEST_F(ABTestServiceTest, RollsAreSavedAndNotRolledAgain) {
    Configure({{"t1"}, {"t2"}});
    random.Doubles = {0.1, 0.9};
    service.ResolveGroups(true);
    EXPECT_EQ(Assigned(), (std::vector<std::string>{"t1_a", "t2_b"}));
    EXPECT_EQ(provider.GetData(),
              R"([{"TestConfigKey":"t1","GroupConfigKey":"t1_a"},{"TestConfigKey":"t2","GroupConfigKey":"t2_b"}])");

    // The next start loads them and rolls nothing (no roll is scripted).
    ABTestProvider later{config, log};
    // The saved text is set before the groups are resolved, so both tests already have an
    // assignment and keep it.
    later.SetData(provider.GetData());
    ABTestService again{later, config, random};
    again.ResolveGroups(false);
    EXPECT_EQ(later.GetData(), provider.GetData());
    EXPECT_EQ(later.GetGroup("t2").Id, "t2_b");
}

// Resolving is all or nothing. t1 rolls successfully before t2 fails for want of groups, yet
// neither the model nor the saved text keeps the assignment of t1.
TEST_F(ABTestServiceTest, FailedRollLeavesNoHalfMadeAssignment) {
    Configure({{"t1"}, {"t2", true, false, false, false}, {"t3"}});
    random.Doubles = {0.1, 0.1};
    try {
        service.ResolveGroups(true);
        ADD_FAILURE() << "rolled a test without groups";
    } catch (const ABTestError& error) {
        EXPECT_STREQ(error.what(), "Can't Roll Group For Test: t2");
    }
    EXPECT_TRUE(provider.Model().empty());
    EXPECT_EQ(provider.GetData(), "[]");
}

TEST_F(ABTestServiceTest, SavedRecordOfAVanishedTestOrGroupIsDroppedAndTheRestLoads) {
    Configure({{"t1"}, {"t2"}});
    // Four records, of which the second is valid. The first names an unknown test with an existing
    // group, the third an unknown group, and the fourth a group that exists but belongs to t1, not
    // t2.
    provider.SetData(R"([{"TestConfigKey":"gone","GroupConfigKey":"t1_a"},)"
                     R"({"TestConfigKey":"t1","GroupConfigKey":"t1_a"},)"
                     R"({"TestConfigKey":"t2","GroupConfigKey":"missing"},)"
                     R"({"TestConfigKey":"t2","GroupConfigKey":"t1_b"}])");
    EXPECT_EQ(Assigned(), std::vector<std::string>{"t1_a"});
    // The dropped records are gone from the text to be saved as well, so they do not come back at
    // the next start.
    EXPECT_EQ(provider.GetData(), R"([{"TestConfigKey":"t1","GroupConfigKey":"t1_a"}])");
    EXPECT_TRUE(log.Contains("[ABTests]: dropping the saved assignment of test gone to group t1_a"));
    EXPECT_TRUE(log.Contains("[ABTests]: dropping the saved assignment of test t2 to group t1_b"));
    // t2 lost its assignment, so it is rolled again.
    random.Doubles = {0.1};
    // One roll is enough because t1 keeps its loaded group; 0.1 sends t2 to "_a".
    service.ResolveGroups(false);
    EXPECT_EQ(Assigned(), (std::vector<std::string>{"t1_a", "t2_a"}));
}

TEST_F(ABTestServiceTest, StartUpCommandRollsAndTheBusSavesTheAssignments) {
    Configure({{"t1", true, true}});  // for new players only: rolled only if the command says so
    platform::MemoryPreferences prefs;
    LocalSaveDataRepository repository(prefs, log);
    MigrationService migrations({});
    // The saver wants shared pointers, but the provider is a member of the fixture. The empty
    // deleter keeps the last shared pointer from deleting it.
    std::shared_ptr<ABTestProvider> saved(&provider, [](ABTestProvider*) {});
    LocalDataSaver saver({saved}, repository, migrations, log);
    // With empty preferences there is nothing to load, and the saver says so with an exception,
    // not with an empty save.
    EXPECT_THROW(saver.Load(), SaveNotExistException);
    CommandsProcessor bus({std::make_shared<ResolveABGroupsCommandHandler>(service)}, saver, log);
    random.Doubles = {0.9};
    EXPECT_TRUE(bus.Execute(ResolveABGroupsCommand{true}).Ok());
    // The command's record is what the bus's log line shows of it.
    EXPECT_TRUE(log.Contains(R"([CMD]: start processing ResolveABGroupsCommand {"IsNewPlayer":true})"));
    // The provider's JSON is stored as a string inside the save's JSON, which is why its quotes
    // are escaped.
    EXPECT_EQ(prefs.GetString("local_player_save"),
              R"({"AB_TESTS":"[{\"TestConfigKey\":\"t1\",\"GroupConfigKey\":\"t1_b\"}]"})");
}

// A query by class gives null when the assigned group is of another class, just as for a test
// without an assignment. GetGroup turns a miss into an error, and an empty key is an argument
// error even for TryGetGroup.
TEST_F(ABTestServiceTest, GroupQueriesByClass) {
    Configure({{"t1"}, {"t2"}});
    random.Doubles = {0.1, 0.9};
    service.ResolveGroups(true);
    ASSERT_NE(provider.TryGetGroup<ABTestGroupExample1>("t1"), nullptr);
    EXPECT_EQ(provider.GetGroup<ABTestGroupExample1>("t1").Example1IntValue, 7);
    EXPECT_EQ(provider.TryGetGroup<ABTestGroupExample1>("t2"), nullptr);  // a plain group
    EXPECT_EQ(provider.TryGetGroup("none"), nullptr);
    try {
        provider.GetGroup("none");
        ADD_FAILURE();
    } catch (const ABTestError& error) {
        EXPECT_STREQ(error.what(), "Can't Provide Group By Key none");
    }
    try {
        provider.TryGetGroup("");
        ADD_FAILURE();
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "testKey");
    }
}

TEST_F(ABTestServiceTest, AssignmentNeedsItsIdGroupAndTest) {
    Configure({{"t1"}});
    const auto* test = config.Get<ABTestConfig>("t1");
    const auto* group = config.Get<ABTestGroupConfig>("t1_a");
    // Gives the name of the first argument the constructor rejects. Both returns must deduce the
    // same type, so "none" is made a std::string.
    const auto paramOf = [](auto make) {
        try {
            make();
        } catch (const ArgumentNullError& error) {
            return error.ParamName();
        }
        return std::string("none");
    };
    // More than one argument is missing in the first two cases, which fixes the order of the
    // checks: id, then group, then test, although the test comes before the group in the parameter
    // list.
    EXPECT_EQ(paramOf([&] { ABTestEntity("", nullptr, nullptr); }), "id");
    EXPECT_EQ(paramOf([&] { ABTestEntity("t1", nullptr, nullptr); }), "groupConfig");
    EXPECT_EQ(paramOf([&] { ABTestEntity("t1", nullptr, group); }), "testConfig");
    EXPECT_EQ(paramOf([&] { ABTestEntity("t1", test, group); }), "none");
}

// The whole configuration is passed in because groups point to their test through ABTestId; the
// test's own row does not list them.
TEST_F(ABTestServiceTest, ValidateWantsOnePlayerLimitAndAGroup) {
    Configure({{"ok"}, {"both", true, true, true}, {"lonely", true, false, false, false}});
    EXPECT_TRUE(config.Get<ABTestConfig>("ok")->Validate(config.GetAll()));
    EXPECT_FALSE(config.Get<ABTestConfig>("both")->Validate(config.GetAll()));
    EXPECT_FALSE(config.Get<ABTestConfig>("lonely")->Validate(config.GetAll()));
}

}  // namespace
}  // namespace precinct::framework
