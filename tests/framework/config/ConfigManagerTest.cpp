/*
 * Loads JSON bundles into a ConfigManager and checks lookups, field reading, linking, refusals and
 * reloads. A registry first learns each entity class with its fields and base; loading then
 * creates a row's entity by its $type, reads its members and links the entities afterwards. A
 * bundle is accepted or refused as a whole: one bad row leaves the earlier content in place, and
 * the error names the rows at fault. The exception is a row that refuses itself, which is only
 * logged and left out.
 */
#include <gtest/gtest.h>

#include "CommaLocale.h"
#include "fixtures/game/Content.h"
#include "framework/abtests/ABTestConfigs.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/EntityFields.h"
#include "framework/config/MetaConfig.h"
#include "platform/json/Json.h"

namespace precinct::framework::config_test {

// An entity with every kind of field the reader knows, and a link resolved after loading.
class Sample : public EntityWithId {
public:
    // The bundle's -9000000000 does not fit in 32 bits, so it shows that the full width is read.
    std::int64_t Amount = 0;
    float Speed = 0;
    // Holds 0 to 255. The bundle uses the upper end, and a bad row with -1 checks that the value
    // is refused instead of wrapping round.
    std::uint8_t Small = 0;
    std::vector<std::string> Names;
    std::vector<SerializableKeyValuePair<std::string, int>> Groups;
    // A null in the bundle becomes an empty optional.
    std::optional<std::string> Note;
    std::string TargetId;
    // Points to an entity of the same bundle and does not own it. It stays null when TargetId is
    // empty.
    const MetaConfig* Target = nullptr;

    // Runs once the rows have been read, so a target may stand anywhere in the bundle. Require
    // throws when the id is absent, and the load reports that as failed linking. Only the bundle
    // being loaded is searched: a target that exists just in the content loaded earlier is not
    // found.
    void PostParse(const EntityMap& all) override {
        if (!TargetId.empty()) Target = &all.Require<MetaConfig>(TargetId);
    }
    // The names here are the members a row may have besides those of the base, such as Id. Any
    // other name in a row is an error, so a new field has to be added here before a bundle can use
    // it.
    static void DescribeFields(EntityFields<Sample>& fields) {
        fields.Field("Amount", &Sample::Amount)
            .Field("Speed", &Sample::Speed)
            .Field("Small", &Sample::Small)
            .Field("Names", &Sample::Names)
            .Field("Groups", &Sample::Groups)
            .Field("Note", &Sample::Note)
            .Field("TargetId", &Sample::TargetId);
    }
};

// Declares a field named like one of its base's.
class IdClash : public EntityWithId {
public:
    std::string Other;
    // The C++ member has a different name, but the clash is between JSON names: Id already belongs
    // to the base, so registering this class must fail.
    static void DescribeFields(EntityFields<IdClash>& fields) { fields.Field("Id", &IdClash::Other); }
};

// A row the game can do without: it refuses itself when Use is off, whatever else it holds.
class Optional : public EntityWithId {
public:
    bool Use = true;
    // An empty answer keeps the entity. Anything else is the reason that goes into the log when
    // the row is left out.
    std::string RefusalAtLoad() const override { return Use ? "" : "Use is off"; }
    static void DescribeFields(EntityFields<Optional>& fields) { fields.Field("Use", &Optional::Use); }
};

namespace {

// The groups stand on both sides of the test they name, and their classes are mixed, so the
// lookups can show that bundle order is kept across classes.
constexpr const char* Bundle = R"([
  {"$type":"precinct::framework::MetaConfig","Id":"TrafficCarSpeed","Value":"1.5"},
  {"$type":"precinct::framework::ABTestGroupExample1","Id":"g1","Weight":1,"ABTestId":"t1","Name":"A","Example1IntValue":4},
  {"$type":"precinct::framework::ABTestConfig","Id":"t1","Name":"Test","IsActive":true},
  {"$type":"precinct::framework::ABTestGroupConfig","Id":"g2","Weight":3,"ABTestId":"t1","Name":"B"},
  {"$type":"precinct::framework::config_test::Sample","Id":"s","Amount":-9000000000,"Speed":0.25,"Small":255,
   "Names":["a","b"],"Groups":[{"Key":"k","Value":2}],"Note":null,"TargetId":"TrafficCarSpeed"},
  {"$type":"precinct::framework::ABTestGroupExample2","Id":"g3","Weight":0,"ABTestId":"t1","Name":"C","Example2IntValue":-1}
])";

class ConfigManagerTest : public ::testing::Test {
protected:
    // The manager was constructed with the registry still empty and holds on to it, so registering
    // here is early enough as long as it happens before the first Load.
    ConfigManagerTest() {
        RegisterConfigEntities(registry);
        RegisterABTestEntities(registry);
        registry.Register<Sample>();
        registry.Register<Optional>();
    }
    template <class T>
    std::vector<std::string> IdsOf() const {
        // Keeps the order in which Get answers, because the tests check that order as well as the
        // content.
        std::vector<std::string> ids;
        for (const T* entity : config.Get<T>()) ids.push_back(entity->Id);
        return ids;
    }
    // Loads a bundle that must fail; the message must hold every fragment and the content must stay.
    void ExpectRefused(const std::string& bundle, std::vector<std::string> fragments) {
        // The size is taken before the load, so this works both with an empty manager and with one
        // that already has content.
        const std::size_t before = config.GetAll().Size();
        try {
            config.Load(bundle, "test");
            ADD_FAILURE() << "accepted " << bundle;
        } catch (const ConfigLoadError& error) {
            for (const auto& fragment : fragments)
                EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos)
                    << "no \"" << fragment << "\" in: " << error.what();
        }
        // Counted both as a whole and through the lookup by class, so neither view may have taken
        // in part of the refused bundle.
        EXPECT_EQ(config.GetAll().Size(), before);
        EXPECT_EQ(config.Get<EntityWithId>().size(), before);
    }

    EntityRegistry registry;
    platform::CaptureLog log;
    ConfigManager config{registry, log};
};

TEST_F(ConfigManagerTest, LookupsByClassAnswerSubclassesInBundleOrder) {
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[ConfigManager]: manager created"});
    config.Load(Bundle, "test");
    // Asking for the base also finds g1 and g3, whose classes derive from it, in their places
    // around g2.
    EXPECT_EQ(IdsOf<ABTestGroupConfig>(), (std::vector<std::string>{"g1", "g2", "g3"}));
    EXPECT_EQ(IdsOf<ABTestGroupExample1>(), std::vector<std::string>{"g1"});
    EXPECT_EQ(IdsOf<EntityWithId>(), (std::vector<std::string>{"TrafficCarSpeed", "g1", "t1", "g2", "s", "g3"}));
    EXPECT_TRUE(config.Get<std::string>().empty());  // not an entity class
    EXPECT_EQ(config.Get<ABTestGroupExample1>("g1")->Example1IntValue, 4);
    EXPECT_EQ(config.Get<ABTestGroupConfig>("g3")->Weight, 0);
    EXPECT_EQ(config.Get("t1")->ToString(), "t1 precinct::framework::ABTestConfig");
    EXPECT_EQ(config.GetAll().Entities().front()->Id, "TrafficCarSpeed");
}

TEST_F(ConfigManagerTest, EveryFieldKindIsReadAndLinked) {
    config.Load(Bundle, "test");
    const Sample* sample = config.Get<Sample>("s");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Amount, -9000000000);
    EXPECT_EQ(sample->Speed, 0.25f);
    EXPECT_EQ(sample->Small, 255);
    EXPECT_EQ(sample->Names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sample->Groups, (std::vector<SerializableKeyValuePair<std::string, int>>{{"k", 2}}));
    EXPECT_EQ(sample->Note, std::nullopt);
    // The link must be the very object the manager hands out, not a copy with equal content.
    EXPECT_EQ(sample->Target, config.Get<MetaConfig>("TrafficCarSpeed"));
}

TEST_F(ConfigManagerTest, MissesAndWrongTypesWarnAndAnswerNothing) {
    // Before any load, a lookup by id gives null and a lookup by class gives an empty list.
    EXPECT_EQ(config.Get("t1"), nullptr);
    EXPECT_TRUE(config.Get<ABTestConfig>().empty());
    config.Load(Bundle, "test");
    // Drops what the lookups above and the load have logged, so the list below holds only the
    // three misses.
    log.Clear();
    // The id exists but belongs to another class. The answer is null as for an unknown id, and
    // only the warning tells the two apart.
    EXPECT_EQ(config.Get<MetaConfig>("g1"), nullptr);
    EXPECT_EQ(config.Get("nope"), nullptr);
    EXPECT_EQ(config.Get<ABTestConfig>("nope"), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[ConfigManager] entity(id=g1) is ABTestGroupExample1 but requested as MetaConfig",
                               "[ConfigManager] entity(id=nope) not found",
                               "[ConfigManager] entity(id=nope) not found",
                           }));
    EXPECT_EQ(log.Lines()[0].Level, platform::LogLevel::Warning);
}

TEST_F(ConfigManagerTest, BadRowsAreNamedByIndexIdAndMemberAndChangeNothing) {
    config.Load(Bundle, "test");
    // Just the $type member without braces, so each case can add its own members around it.
    const std::string meta = R"("$type":"precinct::framework::MetaConfig")";
    // Each case pairs a bundle with pieces its error message must contain. Numbers are checked
    // against the field's type: 3000000000 is above the 2147483647 that a 32-bit int can hold, and
    // 1e300 is too large for a float. The case with four bad rows shows that loading does not stop
    // at the first one but reports them together, even two faults in the same row.
    const struct {
        std::string bundle;
        std::vector<std::string> fragments;
    } cases[] = {
        {"[{\"$type\":\"Nope\",\"Id\":\"x\"}]", {"entity 0 (id=x): unknown $type \"Nope\""}},
        {"[{\"$type\":\"precinct::framework::EntityWithId\",\"Id\":\"x\"}]", {"unknown $type"}},
        {R"([{"Id":"x"}])", {"entity 0 (id=x): no \"$type\""}},
        {"[5]", {"entity 0 (no id): not a JSON object"}},
        {"[{" + meta + ",\"Id\":\"A\"},{\"$type\":\"precinct::framework::ABTestConfig\",\"Id\":\"A\"}]",
         {"entity 1 (id=A, precinct::framework::ABTestConfig): the id is taken by entity 0"}},
        {"[{" + meta + "}]", {"entity 0 (no id, precinct::framework::MetaConfig): no Id"}},
        {"[{" + meta + ",\"Id\":\"\"}]", {"no Id"}},
        {"[{" + meta + ",\"Id\":\"m\",\"Value\":5}]",
         {R"(entity 0 (id=m, precinct::framework::MetaConfig): member "Value": expected a string, found a whole number)"}},
        {"[{" + meta + ",\"Id\":\"m\",\"Valeu\":\"5\"}]",
         {"entity 0 (id=m, precinct::framework::MetaConfig): unknown member \"Valeu\""}},
        {"[{" + meta + ",\"Id\":\"m\",\"Value\":\"1\",\"Value\":\"2\"}]",
         {"entity 0 (id=m, precinct::framework::MetaConfig): member \"Value\" appears twice"}},
        {R"([{"$type":"precinct::framework::ABTestGroupConfig","Id":"g","Weight":3000000000}])",
         {"member \"Weight\": the number 3000000000 is out of range"}},
        {R"([{"$type":"precinct::framework::ABTestGroupConfig","Id":"g","Weight":1.5}])",
         {"member \"Weight\": expected a whole number, found a number with a fraction"}},
        {R"([{"$type":"precinct::framework::ABTestConfig","Id":"t","IsActive":1}])",
         {"member \"IsActive\": expected true or false"}},
        {R"([{"$type":"precinct::framework::config_test::Sample","Id":"s","Names":["a",1]}])",
         {"member \"Names\": [1]: expected a string"}},
        {R"([{"$type":"precinct::framework::config_test::Sample","Id":"s","Groups":[{"Key":"k"}]}])",
         {"member \"Groups\": [0]: member \"Value\" is missing"}},
        {R"([{"$type":"precinct::framework::config_test::Sample","Id":"s","Small":-1}])", {"out of range"}},
        {R"([{"$type":"precinct::framework::config_test::Sample","Id":"s","Speed":1e300}])", {"out of range"}},
        {R"([{"$type":"precinct::framework::config_test::Sample","Id":"s","TargetId":"g1"}])",
         {"entity 0 (id=s, precinct::framework::config_test::Sample): linking failed", "entity(id=g1) not found"}},
        {"[{\"$type\":\"Nope\",\"Id\":\"x\"}, 7, [], {" + meta + ",\"Id\":\"m\",\"Value\":[],\"Id\":\"m\"}]",
         {"entity 0 (id=x)", "entity 1 (no id)", "entity 2 (no id)",
          "entity 3 (id=m, precinct::framework::MetaConfig): member \"Id\" appears twice",
          "entity 3 (id=m, precinct::framework::MetaConfig): member \"Value\": expected a string"}},
        {"{}", {"is not a JSON array"}},
        {"[", {"not valid JSON"}},
        {"", {"not valid JSON"}},
    };
    // All the cases run against the content loaded above, so each refusal also shows that the six
    // entities survive it.
    for (const auto& c : cases) ExpectRefused(c.bundle, c.fragments);
    EXPECT_EQ(config.Get<ABTestGroupExample1>("g1")->Example1IntValue, 4);
}

TEST_F(ConfigManagerTest, ARowThatRefusesItselfIsLoggedAndLeftOutAndTheRestLoads) {
    const std::string optional = R"("$type":"precinct::framework::config_test::Optional")";
    // The refused rows hold what would fail the bundle in any other row: no id, or an id taken later.
    config.Load("[{" + optional + ",\"Id\":\"kept\"},{" + optional + ",\"Use\":false},{" + optional +
                    ",\"Id\":\"m\",\"Use\":false},{\"$type\":\"precinct::framework::MetaConfig\",\"Id\":\"m\"}]",
                "test");
    // The refused row gave up its claim to the id m, so the later MetaConfig can take it without
    // counting as a duplicate.
    EXPECT_EQ(IdsOf<EntityWithId>(), (std::vector<std::string>{"kept", "m"}));
    EXPECT_NE(config.Get<MetaConfig>("m"), nullptr);
    const std::vector<platform::CaptureLog::Line> refused = {
        {platform::LogLevel::Error,
         "[ConfigManager] entity 1 (no id, precinct::framework::config_test::Optional) is left out: Use is off"},
        {platform::LogLevel::Error,
         "[ConfigManager] entity 2 (id=m, precinct::framework::config_test::Optional) is left out: Use is off"}};
    // The two refusals are the last lines of the log, in row order, each with the row's index and
    // its id if it has one.
    EXPECT_EQ(std::vector(log.Lines().end() - 2, log.Lines().end()), refused);
    // A refusing row with a member that cannot be read still fails the bundle: its format is broken.
    ExpectRefused("[{" + optional + ",\"Id\":\"x\",\"Use\":false,\"Other\":1}]", {"unknown member \"Other\""});
}

TEST_F(ConfigManagerTest, ReloadKeepsEarlierEntitiesAlive) {
    config.Load(Bundle, "test");
    const ABTestConfig* test = config.Get<ABTestConfig>("t1");
    config.Load(R"([{"$type":"precinct::framework::MetaConfig","Id":"only","Value":"1"}])", "second");
    // The new bundle replaces the old content instead of adding to it. The pointer taken before
    // the reload must still be readable, since callers may keep entities across loads.
    EXPECT_EQ(config.GetAll().Size(), 1u);
    EXPECT_EQ(test->Name, "Test");
}

TEST_F(ConfigManagerTest, BundleReadsTheSameUnderACommaLocale) {
    // Declared first so that it covers both the load and the later reads, and restores the old
    // locale when the test ends. Speed is a number in the JSON, while the other value is text
    // turned into a float on request. A reader that followed the locale would stop at the point
    // and make 1 out of "1.5".
    CommaLocale locale;
    config.Load(Bundle, "test");
    EXPECT_EQ(config.Get<Sample>("s")->Speed, 0.25f);
    EXPECT_EQ(config.Get<MetaConfig>("TrafficCarSpeed")->GetFloat(0), 1.5f);
}

TEST_F(ConfigManagerTest, ShippedBundleLoads) {
    // The framework's own rows; the game's rows are checked by the model's content test.
    config.Load(precinct::testing::Content::Shipped().KeepTypes("precinct::framework::").Bytes(), "config");
    // Only rows whose type starts with the framework's namespace were kept, so the game's own
    // classes need not be registered here.
    EXPECT_FALSE(config.GetAll().Empty());
}

TEST(EntityRegistryTest, RegistrationMistakesAreRefused) {
    EntityRegistry registry;
    // A lambda is used because the comma between the template arguments would split the macro's
    // argument in two. It is called again at the end, where the same registration succeeds because
    // its base is known by then.
    const auto beforeItsBase = [&] { registry.Register<ABTestGroupExample1, ABTestGroupConfig>(); };
    EXPECT_THROW(beforeItsBase(), EntityRegistryError);
    EXPECT_EQ(registry.Register<ABTestGroupConfig>().ShortName, "ABTestGroupConfig");
    EXPECT_THROW(registry.Register<ABTestGroupConfig>(), EntityRegistryError);
    // A different class under a name already in use is refused as well, since a row's $type must
    // lead to exactly one class.
    EXPECT_THROW(registry.Register<MetaConfig>("precinct::framework::ABTestGroupConfig"), EntityRegistryError);
    EXPECT_THROW(registry.Register<IdClash>(), EntityRegistryError);
    EXPECT_NO_THROW(beforeItsBase());
    // The search uses the full name with its namespace, as a row's $type does. The entry leads to
    // its base's entry, which a lookup by base class relies on to include subclasses.
    EXPECT_EQ(registry.FindByName("precinct::framework::ABTestGroupExample1")->Base->ShortName, "ABTestGroupConfig");
}

}  // namespace
}  // namespace precinct::framework::config_test
