// The model's entity classes in the configuration store: names, linking, design values and flags.
#include <gtest/gtest.h>

#include "../ModelTestSupport.h"
#include "model/config/CurrencyConfigs.h"
#include "model/config/DesignValues.h"
#include "model/config/FeatureConfigs.h"
#include "model/config/LaborConfigs.h"
#include "model/config/ListColumnParsers.h"
#include "model/config/ModelExtension.h"
#include "model/config/OfficerConfigs.h"
#include "model/config/Resolvers.h"
#include "model/config/StationConfigs.h"

namespace precinct::model {
namespace {

using test::Json;
using test::Row;
using test::TestConfig;

// Exercises the configuration model from the outside in: type names, loading and linking of rows,
// design values read from text, feature flags, and the parsers that fill list columns. Each test
// builds its own store from a few rows and reads the entities back through the manager or a
// resolver. Two rules recur: a missing entry usually falls back to a default, while a broken link
// or malformed list cell is an error. Type names are checked first because a bundle row finds its
// class by that name.
TEST(ModelEntities, EveryClassIsRegisteredUnderItsBundleName) {
    TestConfig config;
    const char* shortNames[] = {
        "CostConfig",      "CurrencyCostConfig",  "AdsCostConfig", "IapCostConfig",    "EmptyCostConfig",
        "CurrencyConfig",  "ResourceConfig",      "FeatureConfig", "UpgradableConfig", "BaseStationUpgradable",
        "RoomLevelConfig", "RoomItemLevelConfig", "RoomConfig",    "RoomItemConfig",   "PoliceOfficerConfig",
        "ApplicantConfig", "FluffSetConfig"};
    for (const char* name : shortNames)
        EXPECT_NE(config.registry.FindByName(std::string("Police.Model.Configs.") + name), nullptr) << name;
    // This class is registered with the namespace prefix twice, and the name with a single prefix
    // must not resolve. Tidying the registration would change the name that bundles have to use.
    EXPECT_NE(config.registry.FindByName("Police.Model.Configs.Police.Model.Configs.LaborExchangeConfig"), nullptr);
    EXPECT_EQ(config.registry.FindByName("Police.Model.Configs.LaborExchangeConfig"), nullptr);
}

// Loads rows of many kinds together and checks that ids were turned into pointers. The row naming
// "room_2" as its next level loads although no such row exists, so that field is not a checked
// link.
TEST(ModelEntities, ABundleOfEveryKindLoadsAndLinks) {
    TestConfig config({
        test::Currency("SoftCurrency", 100),
        test::Cost("price", "SoftCurrency", 50),
        Row("AdsCostConfig", "ads", {{"PlacementId", "p"}}),
        Row("IapCostConfig", "iap", {{"CostId", "sku"}}),
        Row("EmptyCostConfig", "free", {{"LidButtonText", "LidFree"}}),
        Row("RoomConfig", "room", {{"PriceCostId", "price"}, {"SkipPriceCostId", ""}, {"BonusMultiplier", 0.1}}),
        Row("RoomConfig", "room2", {{"PriceCostId", ""}}),
        Row("RoomItemConfig", "item", {{"PriceCostId", "price"}, {"RoomId", "room"}}),
        Row("RoomLevelConfig", "room_1",
            {{"RoomId", "room"}, {"Level", 1}, {"CostId", "price"}, {"NextLevel", "room_2"}}),
        Row("RoomItemLevelConfig", "item_1", {{"RoomItemId", "item"}, {"Level", 1}, {"CostId", ""}}),
        Row("PoliceOfficerConfig", "cop", {{"StartExperience", 5}, {"FluffSet", "fluff"}, {"PowerPoints", 3}}),
        Row("ApplicantConfig", "kind", {{"Weight", 1.5}, {"FluffSet", {"fluff"}}, {"PriceConfigId", "price"}}),
        Row("FluffSetConfig", "fluff", {{"FaceFilename", {"f1", "f2"}}}),
        Row("LaborExchangeConfig", "labor",
            {{"MaxItemsPerUpdate", 3}, {"ApplicantGroups", {{{"Key", "kind"}, {"Value", 2}}}}}),
        Row("ResourceConfig", "res", {{"Path", "Cars/Car"}}),
    });
    const auto& manager = config.manager;
    const auto* price = manager.Get<CurrencyCostConfig>("price");
    ASSERT_NE(price, nullptr);
    // Links point at the stored entities themselves, so pointers are compared rather than
    // contents.
    EXPECT_EQ(price->Currency, manager.Get<CurrencyConfig>("SoftCurrency"));
    EXPECT_EQ(manager.Get<RoomConfig>("room")->Price, price);
    // An empty id is a legal way to say "no price" and leaves the pointer null, unlike an id that
    // names nothing, which fails the load.
    EXPECT_EQ(manager.Get<RoomConfig>("room")->SkipPrice, nullptr);
    EXPECT_EQ(manager.Get<RoomConfig>("room2")->Price, nullptr);
    EXPECT_EQ(manager.Get<RoomItemConfig>("item")->Room, manager.Get<RoomConfig>("room"));
    EXPECT_EQ(manager.Get<RoomLevelConfig>("room_1")->Room, manager.Get<RoomConfig>("room"));
    EXPECT_EQ(manager.Get<RoomLevelConfig>("room_1")->Cost, price);
    EXPECT_EQ(manager.Get<RoomItemLevelConfig>("item_1")->Cost, nullptr);
    EXPECT_EQ(manager.Get<RoomItemLevelConfig>("item_1")->RoomItem, manager.Get<RoomItemConfig>("item"));
    EXPECT_EQ(manager.Get<ApplicantConfig>("kind")->Price, price);
    // The four are the currency, ads, in-app purchase and free costs loaded above.
    EXPECT_EQ(manager.Get<CostConfig>().size(), 4u);  // subclasses answer to their base
    EXPECT_EQ(manager.Get<BaseStationUpgradable>().size(), 2u);
    const auto* labor = manager.Get<LaborExchangeConfig>("labor");
    ASSERT_EQ(labor->ApplicantGroups.size(), 1u);
    EXPECT_EQ(labor->ApplicantGroups[0], (ApplicantGroup{"kind", 2}));
    // The row gives only face files; a list column left out of a row stays empty.
    EXPECT_TRUE(manager.Get<FluffSetConfig>("fluff")->HatFilename.empty());
}

// The bundles fail for different reasons: an item in an unknown room, a cost in an unknown
// currency, a price id that names an existing entity of the wrong class, and a level row of an
// unknown room.
TEST(ModelEntities, ALinkToNothingOrToAnotherKindAbortsTheLoad) {
    const std::vector<std::vector<Json>> bundles = {
        {Row("RoomConfig", "room"), Row("RoomItemConfig", "item", {{"RoomId", "nowhere"}})},
        {test::Cost("price", "missing", 1)},
        {test::Currency("SoftCurrency"), Row("RoomConfig", "room", {{"PriceCostId", "SoftCurrency"}})},
        {Row("RoomLevelConfig", "lvl", {{"RoomId", "x"}})},
    };
    for (const auto& rows : bundles) {
        // A new store for each bundle, so nothing from a failed load can satisfy a link in the
        // next.
        TestConfig config;
        EXPECT_THROW(config.Load(rows), framework::ConfigLoadError) << Json(rows).dump();
    }
}

// The same text is stored under three design values with different types and defaults, so each row
// shows how one text reads as an integer and as a float.
TEST(DesignValues, TextsReadAsValuesOrDefaults) {
    struct Case {
        const char* Value;  // null: no entry
        std::int32_t MaxOwnedCops;
        float Yellow;
        std::int32_t ServerTime;
    };
    // Missing and unreadable are separate cases. Without an entry the yellow threshold is 2 and
    // the server time 72000, but "abc" gives 1 and 0. "12.5" is not cut to 12 for an integer; it
    // counts as unreadable and gives 0. Spaces around a number are accepted.
    const Case cases[] = {
        {nullptr, 0, 2, 72000}, {"abc", 0, 1, 0}, {"12", 12, 12, 12}, {"12.5", 0, 12.5f, 0}, {" 7 ", 7, 7, 7},
    };
    for (const auto& c : cases) {
        std::vector<Json> rows;
        // The null case still loads, but with no rows, so the values take their path for a missing
        // entry.
        if (c.Value) {
            rows = {test::Meta("MaxOwnedCops", c.Value), test::Meta("CallMarkThresholdYellow", c.Value),
                    test::Meta("ServerLaborExchangeUpdateTime", c.Value)};
        }
        TestConfig config;
        config.Load(rows);
        // Null must not be turned into a string, so the missing case gets a label of its own.
        const std::string label = c.Value ? c.Value : "<missing>";
        EXPECT_EQ(DesignValues::MaxOwnedCops(config.manager), c.MaxOwnedCops) << label;
        // The resolver has to agree with the direct read, since callers may use either.
        EXPECT_EQ(DesignDataResolver(config.manager).GetMaxOwnedCopsValue(), c.MaxOwnedCops) << label;
        EXPECT_FLOAT_EQ(DesignValues::CallMarkThresholdYellow(config.manager), c.Yellow) << label;
        EXPECT_EQ(DesignValues::ServerLaborExchangeUpdateTime(config.manager), c.ServerTime) << label;
    }
}

// An empty store must still give usable numbers, so these defaults are the fallback for a bundle
// that lacks an entry.
TEST(DesignValues, MissingEntriesGiveTheirDefaults) {
    TestConfig config;
    const auto& m = config.manager;
    EXPECT_EQ(DesignValues::TrafficCarCount(m), 10);
    EXPECT_FLOAT_EQ(DesignValues::TrafficCarSpeed(m), 1);
    // Times of day are seconds since midnight: 28800 is 8:00 and 68400 is 19:00.
    EXPECT_FLOAT_EQ(DesignValues::DayStartTime(m), 28800);
    EXPECT_FLOAT_EQ(DesignValues::NightStartTime(m), 68400);
    EXPECT_FLOAT_EQ(DesignValues::MorningPhaseStart(m), 4 * 3600);
    EXPECT_FLOAT_EQ(DesignValues::DayPhaseStart(m), 12 * 3600);
    EXPECT_FLOAT_EQ(DesignValues::EveningPhaseStart(m), 17 * 3600);
    EXPECT_FLOAT_EQ(DesignValues::NightPhaseStart(m), 23 * 3600);
    EXPECT_FLOAT_EQ(DesignValues::CallMarkThresholdRed(m), 1);
    EXPECT_FLOAT_EQ(DesignValues::CallLowChanceThreshold(m), 0);
    EXPECT_FLOAT_EQ(DesignValues::CallMediumChanceThreshold(m), 0);
    EXPECT_EQ(DesignValues::NoNeedOfficersToStartTutorial(m), 0);
    EXPECT_EQ(DesignValues::MaxCopEnergy(m), 0);
    EXPECT_EQ(DesignValues::MaxCopExperience(m), 0);
    EXPECT_EQ(DesignValues::EnergyReplenishTime(m), 0);
    EXPECT_EQ(DesignValues::MedianCopExperience(m), 0);
    EXPECT_EQ(DesignValues::LowExpThreshold(m), 10);
    EXPECT_EQ(DesignValues::MediumExpThreshold(m), 20);
    EXPECT_EQ(DesignValues::MinCopCount(m), 6);
    EXPECT_EQ(DesignValues::MaxPossibleInvestigationActions(m), 2);
    // Two entries have no default to give: the icon path reports its absence as an empty optional,
    // while the crime icon list throws.
    EXPECT_EQ(DesignValues::OutsideDepartmentIconPath(m), std::nullopt);
    EXPECT_THROW(DesignValues::CrimeIconsCollection(m), MissingConfigError);
}

// Checks present entries, with a point as the decimal separator whatever the machine's locale.
TEST(DesignValues, FloatsAndListsReadInTheInvariantForm) {
    TestConfig config({test::Meta("TrafficCarSpeed", "1.5"), test::Meta("CrimeIconsCollection", "a;b;;c"),
                       test::Meta("OutsideDepartmentIconPath", "Icons/Out"), test::Meta("RestTime", "90.5"),
                       test::Meta("BadTime", "1e30")});
    const auto& m = config.manager;
    EXPECT_FLOAT_EQ(DesignValues::TrafficCarSpeed(m), 1.5f);
    // The empty part between two separators is kept, so the position of later icons does not
    // shift.
    EXPECT_EQ(DesignValues::CrimeIconsCollection(m), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(DesignValues::OutsideDepartmentIconPath(m), "Icons/Out");
    // The text is in seconds and fractions survive: 90.5 becomes 90500 milliseconds.
    EXPECT_EQ(ModelExtension::GetDesignTimeSpan(m, "RestTime", std::chrono::seconds(1)),
              std::chrono::milliseconds(90500));
    EXPECT_EQ(ModelExtension::GetDesignTimeSpan(m, "Missing", std::chrono::seconds(3)), std::chrono::seconds(3));
    // The text is a valid number but too large for a time span, and that throws instead of quietly
    // using the 3-second default.
    EXPECT_THROW(ModelExtension::GetDesignTimeSpan(m, "BadTime", std::chrono::seconds(3)), ArgumentError);
    EXPECT_EQ(ModelExtension::GetDesignString(m, "Missing", "fallback"), "fallback");
}

// A flag reads as off when its row says so, when there is no row, and when the id belongs to an
// entity of another class, even one whose value is "1".
TEST(FeatureFlags, AFlagThatIsOffAndAMissingFlagReadAlike) {
    TestConfig config({test::Flag("Energy", false), test::Flag("LaborExchange", true), test::Meta("NotAFlag", "1")});
    FeatureConfigResolver flags(config.manager);
    EXPECT_FALSE(flags.IsEnabled("Energy"));
    EXPECT_FALSE(flags.IsEnabled("StationFeature"));
    EXPECT_FALSE(flags.IsEnabled("NotAFlag"));
    EXPECT_TRUE(flags.IsEnabled("LaborExchange"));
    // Looking up the entity is separate from asking whether it is on: a flag that is off is still
    // returned.
    EXPECT_EQ(flags.GetFeatureConfigById("Energy"), config.manager.Get<FeatureConfig>("Energy"));
    EXPECT_FALSE(ExperienceFeature(config.manager, flags).IsEnabled());
}

// Both thresholds belong to the band below them. With 5 and 8, experience up to 5 is low, 6 to 8
// is medium and 9 is high. The bundle holds no flags, so the banding does not depend on one being
// on.
TEST(ExperienceBands, ThresholdsBoundTheBands) {
    TestConfig config({test::Meta("lowExpThreshold", "5"), test::Meta("midExpThreshold", "8")});
    FeatureConfigResolver flags(config.manager);
    ExperienceFeature feature(config.manager, flags);
    const std::pair<int, ExperienceBand> cases[] = {{-1, ExperienceBand::Low},
                                                    {5, ExperienceBand::Low},
                                                    {6, ExperienceBand::Medium},
                                                    {8, ExperienceBand::Medium},
                                                    {9, ExperienceBand::High}};
    for (const auto& [experience, band] : cases) EXPECT_EQ(GetExperienceBand(experience, feature), band) << experience;
}

// The pair is read from the first cell of a row, split at "=", ":" or ",", and a space before the
// number is tolerated. Further cells in the row are ignored.
TEST(ListColumnParsers, ApplicantGroupSeparatorsGiveTheSamePair) {
    for (const char* cell : {"kind=2", "kind:2", "kind,2", "kind= 2"}) {
        // The parser appends to the entity, so each cell gets a new one to keep the size check at
        // 1.
        LaborExchangeConfig config;
        LaborExchangeParser().ParseComplexList(config, "ApplicantGroups", {{cell, "ignored"}});
        ASSERT_EQ(config.ApplicantGroups.size(), 1u) << cell;
        EXPECT_EQ(config.ApplicantGroups[0], (ApplicantGroup{"kind", 2})) << cell;
    }
    // A row without cells, a cell without a separator and a value that is not a number all throw,
    // and none leaves a half-read group behind.
    for (const SheetRows& bad : {SheetRows{{}}, SheetRows{{"kind"}}, SheetRows{{"kind=two"}}}) {
        LaborExchangeConfig config;
        EXPECT_THROW(LaborExchangeParser().ParseComplexList(config, "ApplicantGroups", bad), ListColumnError);
        EXPECT_TRUE(config.ApplicantGroups.empty());
    }
}

// Cells are taken row by row, left to right, and repeated calls add to what is there. A column
// name the class does not have changes nothing.
TEST(ListColumnParsers, CellsAreAppendedToTheFieldOfTheColumnsName) {
    FluffSetConfig fluff;
    FluffSetParser parser;
    parser.ParseComplexList(fluff, "HatFilename", {{"h1", "h2"}, {"h3"}});
    parser.ParseComplexList(fluff, "Unknown", {{"x"}});
    EXPECT_EQ(fluff.HatFilename, (std::vector<std::string>{"h1", "h2", "h3"}));
    EXPECT_TRUE(fluff.FaceFilename.empty());
    ApplicantConfig applicant;
    ApplicantParser().ParseComplexList(applicant, "FluffSet", {{"a"}, {"b", "c"}});
    EXPECT_EQ(applicant.FluffSet, (std::vector<std::string>{"a", "b", "c"}));
    // The parser checks the entity's class before anything else matters: a fluff set given to the
    // applicant parser is rejected even with no rows to read.
    EXPECT_THROW(ApplicantParser().ParseComplexList(fluff, "FluffSet", {}), std::invalid_argument);
    EXPECT_EQ(parser.GetBaseType(), "Police.Model.Configs.FluffSetConfig");
}

// A minimal entity with only an order, so the sorting can be tested apart from the real
// investigation classes.
struct OrderedThing : EntityWithId {
    std::int32_t Order = 0;
    static void DescribeFields(EntityFields<OrderedThing>& f) { f.Field("Order", &OrderedThing::Order); }
};

TEST(ModelExtensionTest, InvestigationsComeByOrder) {
    TestConfig config;
    // Has to precede the load, which looks up the class of each row by this name.
    config.registry.Register<OrderedThing>("Test.OrderedThing");
    auto thing = [](const char* id, int order) {
        return Json{{"$type", "Test.OrderedThing"}, {"Id", id}, {"Order", order}};
    };
    // The extreme 32-bit values catch a comparison by subtraction, which would overflow and
    // misplace them. The minimum is written as a difference because its positive counterpart does
    // not fit an int.
    config.Load({thing("c", 3), thing("a", -2147483647 - 1), thing("b", 2147483647), thing("d", 0)});
    std::vector<std::string> ids;
    for (const auto* entity : ModelExtension::GetOrderedInvestigations<OrderedThing>(config.manager))
        ids.push_back(entity->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "d", "c", "b"}));
}

}  // namespace
}  // namespace precinct::model
