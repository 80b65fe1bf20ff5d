// The labour exchange: configuration cycling, group caps, the experience formula, appearance draws,
// the daily delay, its timers, the chunk, the refresh route and hiring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../ModelWorld.h"
#include "LaborFixture.h"
#include "framework/save/Errors.h"
#include "model/ModelErrors.h"
#include "model/config/LaborConfigs.h"
#include "model/config/OfficerConfigs.h"
#include "platform/log/Check.h"

namespace precinct::model {
namespace {

using namespace std::chrono_literals;
using ::testing::ContainsRegex;

// Drives the labour exchange provider, generator, timers and controller inside a simulated world
// whose clock and random draws are scripted by the test. A batch travels from an exchange
// configuration through the generator, which draws applicant kinds, into the provider, which holds
// it, notifies subscribers and writes it as a save chunk. The fixture subscribes once at
// construction and counts those notifications, so tests can check both the state and whether a
// change was announced. Tests that need other rows, officers or clock times build a world of their
// own. Scripted floats must be set before a batch with two groups is generated, because those
// draws pick the kinds.
class LaborExchangeTest : public ::testing::Test {
protected:
    explicit LaborExchangeTest(const char* now = "2024-05-01T12:00:00Z") : world(test::LaborRows(), now) {
        // The callback captures this, so the fixture must stay at its address while subscribed.
        // Members are destroyed in reverse order, which ends watch before the counter and the
        // world it refers to.
        watch = world.labor.OnLaborExchangeChanged().Subscribe([this] { ++changes; });
    }
    // Kinds come back in the provider's batch order, so comparisons also check the order of the
    // groups.
    std::vector<std::string> BatchKinds() const {
        std::vector<std::string> kinds;
        for (const auto& applicant : world.labor.Applicants()) kinds.push_back(applicant->ConfigId);
        return kinds;
    }
    // The id must exist in the rows, since the result of Get is dereferenced unchecked. The
    // reference is to the manager's own object, which lets tests compare configurations by
    // address.
    const LaborExchangeConfig& Exchange(const char* id) const {
        return *world.config.manager.Get<LaborExchangeConfig>(id);
    }

    test::ModelWorld world;
    int changes = 0;
    platform::Subscription watch;
};

// Five refreshes over four exchanges show both the order and the wrap back to the start.
TEST_F(LaborExchangeTest, RefreshesCycleThroughTheConfigurationsInOrdinalIdOrder) {
    world.Start();
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // Refilled on every pass, because B uses the values up when its turn comes. With weights 1
        // and 3, 0.5 twice falls to x and 2.0 falls to y, which fills B's three places.
        world.random.Floats = {0.5f, 0.5f, 2.0f};  // only B draws: two groups
        ASSERT_TRUE(world.Run(GenerateApplicantsCommand{}).Ok()) << i;
        seen.push_back(world.labor.Config()->Id);
    }
    // The comparison is by character code, so lower-case "a" follows "C"; a case-insensitive sort
    // would put it next to "A". After the last id the cycle starts over.
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "a", "A"}));
    // One notification per refresh, even though each refresh changes both the configuration and
    // the batch.
    EXPECT_EQ(changes, 5);
    // The cycle ended on A, whose single place goes to y; the earlier batches have been replaced,
    // not added to.
    EXPECT_EQ(BatchKinds(), std::vector<std::string>{"y"});
}

TEST_F(LaborExchangeTest, CapsGroupThePicksWhateverTheDrawOrder) {
    // On the scale of 0 to 4, x covers the first unit and y the remaining three. 3.0 takes y's one
    // place, 3.5 hits y again and is refused, and 0.1 and 0.9 give the two x.
    world.random.Floats = {3.0f, 3.5f, 0.1f, 0.9f};  // y, y (over its cap), x, x
    const ApplicantList batch = world.generator.GenerateLaborExchange(Exchange("B"));
    std::vector<std::string> kinds;
    for (const auto& applicant : batch) kinds.push_back(applicant->ConfigId);
    // The batch follows the order of the configured groups, not of the draws: y was drawn first
    // but comes last.
    EXPECT_EQ(kinds, (std::vector<std::string>{"x", "x", "y"}));
    // The refused draw used up a value as well, so three applicants took four draws.
    EXPECT_TRUE(world.random.Floats.empty());
    // The upper bound is the sum of the weights, 1 + 3, and it stays 4 after y is full. Full
    // groups are refused after the draw rather than taken out of it.
    for (const auto& range : world.random.FloatRanges) EXPECT_EQ(range, (std::pair<float, float>{0.0f, 4.0f}));
    EXPECT_EQ(batch[0]->Config, world.config.manager.Get<ApplicantConfig>("x"));
    // Two applicants of the same kind still need distinct ids, since hiring looks them up by id.
    EXPECT_NE(batch[0]->Id, batch[1]->Id);
}

// Exchange "a" offers x alone, so its two places are filled without asking for a random float.
// Tests that use one-group exchanges therefore need no scripted floats.
TEST_F(LaborExchangeTest, WithOneGroupNoDrawIsMade) {
    const ApplicantList batch = world.generator.GenerateLaborExchange(Exchange("a"));
    EXPECT_EQ(batch.size(), 2u);
    EXPECT_TRUE(world.random.FloatRanges.empty());
}

TEST_F(LaborExchangeTest, ExperienceComesFromTheOfficersMean) {
    struct Case {
        std::vector<int> Officers;
        const char* Median;  // design value, or null
        int X, Y;            // x: ceil(1.2 x 1.5 x base), y: base
    };
    // Officers 10, 11 and 12 have mean 11, so x gets ceil(19.8) = 20. Without officers the design
    // median stands in: 7 gives ceil(12.6) = 13, and with no median either the base is 0. In the
    // last row officers exist, so the median of 100 is ignored, and their mean 5.5 is cut to 5
    // before the factors apply: x gets 9, where 5.5 would have given 10.
    const Case cases[] = {
        {{10, 11, 12}, nullptr, 20, 11},
        {{}, nullptr, 0, 0},
        {{}, "7", 13, 7},
        {{5, 6}, "100", 9, 5},
    };
    for (const auto& c : cases) {
        std::vector<test::Json> rows = test::LaborRows();
        if (c.Median) rows.push_back(test::Meta("MedianCopExperience", c.Median));
        // A new world per case, because officers and the median row would otherwise carry over
        // into the next mean.
        test::ModelWorld local(rows);
        int n = 0;
        // The running number gives each officer an id of its own, and afterwards holds the officer
        // count that labels a failure.
        for (int experience : c.Officers)
            local.cops.AddNewOfficer(test::MakeCop("c" + std::to_string(n++), experience));
        // Picks x, x and y, so index 0 below is an x and index 2 is the y.
        local.random.Floats = {0.1f, 0.1f, 3.5f};
        const ApplicantList batch =
            local.generator.GenerateLaborExchange(*local.config.manager.Get<LaborExchangeConfig>("B"));
        ASSERT_EQ(batch.size(), 3u);
        EXPECT_EQ(batch[0]->Experience, c.X) << n;
        EXPECT_EQ(batch[2]->Experience, c.Y) << n;
        EXPECT_EQ(batch[2]->MaxExperience, 90);
        // A new applicant starts with full energy: 4 of 4, replenished in 120, from the fixture's
        // MaxCopEnergy and EnergyReplenishTime.
        EXPECT_EQ(batch[2]->EnergyData, (EnergyData{4, 4, 120}));
        EXPECT_FALSE(batch[2]->IsHired);
    }
}

TEST_F(LaborExchangeTest, AppearancesAreDrawnFromTheSetInPartOrder) {
    // Each value is an index into one part's list. The first and the seventh pick the second face
    // and the second hat; the lists between them have one entry, so 0 is their valid index.
    world.random.Ints = {1, 0, 0, 0, 0, 0, 1};  // face, hair, ..., hat
    const FluffSetData fluff =
        world.generator.GenerateFluffSetData(*world.config.manager.Get<FluffSetConfig>("fluff_a"));
    EXPECT_EQ(fluff.Face, "face2");
    EXPECT_EQ(fluff.Hat, "hat2");
    EXPECT_EQ(fluff.BiographyLocKey, "LidB");
    // The sprite path is derived from the drawn file name by putting the part's folder in front.
    EXPECT_EQ(fluff.SpritesPaths->FacePath, "PolicePortrait/Face/face2");
    try {
        // This set has an empty hat list, which is rejected with the message for a null collection
        // instead of yielding an appearance without a hat.
        world.generator.GenerateFluffSetData(*world.config.manager.Get<FluffSetConfig>("fluff_no_hat"));
        // Reached when nothing was thrown; without it a missing exception would let the test pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Collection is null!");
    }
    try {
        RequireFluffSet(world.config.manager, "nowhere");
        ADD_FAILURE();
    } catch (const MissingConfigError& error) {
        EXPECT_STREQ(error.what(), "There is no fluffConfig with id:nowhere");
    }
}

TEST_F(LaborExchangeTest, GenerationFailuresNameTheirCause) {
    struct Case {
        test::Json Exchange;
        const char* Message;
        bool MissingConfig;  // a MissingConfigError, else a ModelError
    };
    // The first three rows fail on the data itself: no groups, an unknown kind, and a kind whose
    // appearance set does not exist. The last two can't be filled: "full" wants two applicants but
    // its caps allow one, and "closed" has caps of 0, so every draw is refused. The attempt limit
    // is what ends those two.
    const Case cases[] = {
        {test::Exchange("none", 1, {}), "Invalid ApplicantGroups Data value. ApplicantGroups is empty or null", false},
        {test::Exchange("missing", 1, {{"who", 1}}), "ApplicantConfig with id:who is not found", true},
        {test::Exchange("ghostly", 1, {{"ghost", 1}}), "There is no fluffConfig with id:nowhere", true},
        {test::Exchange("full", 2, {{"y", 1}}), "You reached the maximum attempt value. Generator is broken!", false},
        {test::Exchange("closed", 1, {{"x", 0}, {"y", 0}}),
         "You reached the maximum attempt value. Generator is broken!", false},
    };
    for (const auto& c : cases) {
        std::vector<test::Json> rows = test::LaborRows();
        rows.push_back(c.Exchange);
        test::ModelWorld local(rows);
        // One value more than the limit, enough for each draw that is made before the generator
        // gives up.
        local.random.Floats.assign(ApplicantGenerator::MaxGenerateAttempts + 1, 1.0f);
        const auto& exchange = *local.config.manager.Get<LaborExchangeConfig>(c.Exchange["Id"].get<std::string>());
        try {
            local.generator.GenerateLaborExchange(exchange);
            ADD_FAILURE() << c.Message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.Message);
            // The two error types are checked as exclusive: a missing configuration must not also
            // be a ModelError, so callers can tell them apart.
            EXPECT_EQ(dynamic_cast<const MissingConfigError*>(&error) != nullptr, c.MissingConfig) << c.Message;
            EXPECT_EQ(dynamic_cast<const ModelError*>(&error) != nullptr, !c.MissingConfig) << c.Message;
        }
        // Of these cases "closed" alone has two groups and therefore draws. The count shows that
        // the error comes after one draw more than MaxGenerateAttempts.
        if (exchange.ApplicantGroups.size() == 2) {
            EXPECT_EQ(local.random.FloatRanges.size(),
                      static_cast<std::size_t>(ApplicantGenerator::MaxGenerateAttempts + 1));
        }
    }
}

TEST_F(LaborExchangeTest, ARefusedBatchLeavesTheExchangeAsItWas) {
    world.labor.AddApplicants(world.generator.GenerateLaborExchange(Exchange("A")), &Exchange("A"));
    // The serialized chunk serves as a snapshot, so the later comparison covers the exchange id
    // and the applicants together.
    const std::string before = *world.labor.GetData();
    // Reset so that notifications from the valid batch above don't count against the refused ones.
    changes = 0;
    try {
        world.labor.AddApplicants({}, nullptr);
        ADD_FAILURE();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Provided LaborExchangeConfig is null!");
    }
    try {
        // Exchange "a" yields two applicants while A allows one per update, so the size check must
        // refuse the batch before anything is replaced.
        world.labor.AddApplicants(world.generator.GenerateLaborExchange(Exchange("a")), &Exchange("A"));
        ADD_FAILURE();
    } catch (const platform::InvariantError& error) {
        // The check puts its source position in the message. The pattern accepts any line number,
        // so edits to the provider don't break the test, but moving the check to another source
        // file would.
        EXPECT_THAT(error.what(), ContainsRegex("src/model/labor/LaborExchangeProvider\\.cpp:[0-9]+: The number of "
                                                "provided applicants is greater than MaxItemsPerUpdate$"));
    }
    EXPECT_EQ(*world.labor.GetData(), before);
    EXPECT_EQ(changes, 0);
}

TEST_F(LaborExchangeTest, TheChunkRoundTripsAndForgetsWhatTheConfigurationNoLongerHas) {
    world.labor.UpdateLaborExchangeVersion();
    EXPECT_EQ(world.labor.Config()->Id, "A");
    // The configuration passed with the batch becomes the current one, replacing the A chosen just
    // before.
    world.labor.AddApplicants(world.generator.GenerateLaborExchange(Exchange("a")), &Exchange("a"));
    world.labor.Applicants()[1]->IsHired = true;
    const std::string chunk = *world.labor.GetData();
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test. It stops at the applicant's id, which is generated.
    EXPECT_EQ(chunk.rfind(R"({"LaborExchangeId":"a","Applicants":[{"Id":")", 0), 0u);

    // The second provider shares the configuration manager, so configurations it resolves from ids
    // can be compared by address.
    LaborExchangeProvider reloaded(world.config.manager, world.laborResolver, world.log);
    reloaded.SetData(chunk);
    EXPECT_EQ(*reloaded.GetData(), chunk);
    EXPECT_EQ(reloaded.Config(), &Exchange("a"));
    EXPECT_EQ(reloaded.Applicants()[0]->Config, world.config.manager.Get<ApplicantConfig>("x"));
    EXPECT_TRUE(reloaded.Applicants()[1]->IsHired);

    std::string edited = chunk;
    // 21 and 14 are the lengths of the replaced texts and must change with them. Only the first
    // "ConfigId" is edited, so one of the two applicants stays known.
    edited.replace(edited.find(R"("LaborExchangeId":"a")"), 21, R"("LaborExchangeId":"Z")");
    edited.replace(edited.find(R"("ConfigId":"x")"), 14, R"("ConfigId":"q")");
    reloaded.SetData(edited);
    // An unknown exchange id clears the configuration without discarding the batch; just the
    // applicant of unknown kind is dropped, with a log line.
    EXPECT_EQ(reloaded.Config(), nullptr);
    EXPECT_EQ(reloaded.Applicants().size(), 1u);
    EXPECT_TRUE(world.log.Contains("[Labor]: the saved applicant"));
    // With no current configuration to continue from, the cycle begins again at the first id.
    reloaded.UpdateLaborExchangeVersion();
    EXPECT_EQ(reloaded.Config()->Id, "A");
    // A chunk without an applicant list empties the batch instead of keeping the one loaded
    // before.
    reloaded.SetData(R"({"LaborExchangeId":null})");
    EXPECT_TRUE(reloaded.Applicants().empty());
    // Wrong JSON types are errors, unlike unknown ids, which are tolerated: an array as the root,
    // an object as the list, a number as the id and a number as a flag.
    for (const char* bad :
         {"[]", R"({"Applicants":{}})", R"({"LaborExchangeId":3})", R"({"Applicants":[{"IsHired":1}]})"})
        EXPECT_THROW(reloaded.SetData(std::string(bad)), framework::SaveFormatError) << bad;
}

// One row of the table: the clock, the configured second of the day and the expected wait in
// seconds.
struct DelayCase {
    const char* Now;
    const char* Setting;  // "ServerLaborExchangeUpdateTime", or null
    float Delay;
};

class LaborDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(LaborDelay, TheDailyRefreshIsAlwaysAheadAndAtMostADayAway) {
    std::vector<test::Json> rows = test::LaborRows();
    // Without a setting the row is left out altogether, so the default time of day is exercised.
    if (GetParam().Setting) rows.push_back(test::Meta("ServerLaborExchangeUpdateTime", GetParam().Setting));
    test::ModelWorld world(rows, GetParam().Now);
    EXPECT_FLOAT_EQ(world.laborTimers.GetUpdateTimeValue(), GetParam().Delay);
}

// The default is 20:00 UTC, so 21:00 waits 23 hours, 82800. Fractions of the current second are
// dropped: 19:59:59.9 counts as 19:59:59 and waits 1. The text "x" acts as midnight. A setting
// outside the day wraps into it: -100000 + 2 x 86400 = 72800, which is 29600 after noon. The last
// row crosses 1970, where seconds since the epoch are negative; 23:00 to 01:00 is still 7200.
INSTANTIATE_TEST_SUITE_P(
    Table, LaborDelay,
    ::testing::Values(
        DelayCase{"2024-05-01T19:00:00Z", nullptr, 3600}, DelayCase{"2024-05-01T21:00:00Z", nullptr, 82800},
        DelayCase{"2024-05-01T20:00:00Z", nullptr, 86400},  // at the refresh time: tomorrow's
        DelayCase{"2024-05-01T20:00:00.9Z", nullptr, 86400}, DelayCase{"2024-05-01T19:59:59.9Z", nullptr, 1},
        DelayCase{"2024-05-01T23:59:59Z", nullptr, 72001}, DelayCase{"2024-05-02T00:00:00Z", nullptr, 72000},
        DelayCase{"2024-05-01T12:00:00Z", "x", 43200}, DelayCase{"2024-05-01T00:00:00Z", "x", 86400},
        DelayCase{"2024-05-01T12:00:00Z", "-100000", 29600}, DelayCase{"1969-12-31T23:00:00Z", "3600", 7200}));

TEST_F(LaborExchangeTest, TimersAreNamedByTheCurrentConfiguration) {
    world.Start();
    // Timer ids come from the current exchange, so before one is chosen both commands fail with a
    // message, and the remaining time reads as zero.
    EXPECT_EQ(world.Run(StartNewLaborExchangeTimerCommand{}).Message, "Timer has no id");
    EXPECT_EQ(world.Run(StartNewAdsLaborExchangeTimerCommand{}).Message, "Timer has no id");
    EXPECT_EQ(world.laborTimers.GetLaborExchangeUpdateTimer(), 0s);
    world.labor.UpdateLaborExchangeVersion();  // A
    ASSERT_TRUE(world.Run(StartNewLaborExchangeTimerCommand{}).Ok());
    ASSERT_TRUE(world.Run(StartNewAdsLaborExchangeTimerCommand{}).Ok());
    EXPECT_EQ(world.timers.GetTimer("A"), 8h);  // 12:00 to 20:00
    // The length is the exchange's AdsUpdateTimer, 600 by default in the fixture; the prefix keeps
    // this id apart from the daily timer's.
    EXPECT_EQ(world.timers.GetTimer("ads_labor_update_A"), 600s);
    world.Frame(10s);
    EXPECT_EQ(world.laborTimers.GetLaborExchangeUpdateTimer(), 8h - 10s);
    EXPECT_EQ(world.laborTimers.GetAdsUpdateTimer(), 590s);
}

TEST_F(LaborExchangeTest, TheRefreshRouteRunsItsCommandsInTurn) {
    world.Start();
    FeatureConfigResolver flags(world.config.manager);
    LaborController controller(flags, *world.processor, world.log);
    EXPECT_EQ(controller.Name(), "Labor");
    EXPECT_FALSE(controller.IsEnabled());
    // The refresh runs although the feature reports itself disabled; Refresh does not consult that
    // flag.
    controller.Refresh(true);
    EXPECT_TRUE(world.log.Contains("[Labor]: start refresh isAds=True"));
    EXPECT_TRUE(world.log.Contains("Here must be ads showing"));
    EXPECT_TRUE(world.log.Contains("[Labor]: refreshed"));
    EXPECT_EQ(world.labor.Config()->Id, "A");
    EXPECT_TRUE(world.timers.HasTimer("A"));
    EXPECT_TRUE(world.timers.HasTimer("ads_labor_update_A"));
    // The next exchange is B, the one with two groups, so this refresh needs draws where the first
    // did not.
    world.random.Floats = {0.5f, 0.5f, 2.0f};
    controller.Refresh(false);
    EXPECT_EQ(world.labor.Config()->Id, "B");
    EXPECT_TRUE(world.timers.HasTimer("B"));
    // The advertisement timer is started by an advertisement refresh alone, while the daily timer
    // is started by both kinds.
    EXPECT_FALSE(world.timers.HasTimer("ads_labor_update_B"));
}

TEST_F(LaborExchangeTest, ARefreshWithoutConfigurationsFailsStepByStepAndChangesNothing) {
    test::ModelWorld empty({});
    empty.Start();
    const std::string before = empty.StoredSave();
    FeatureConfigResolver flags(empty.config.manager);
    // A failed command doesn't stop the ones after it: the log shows the missing configuration,
    // then the timer failure, then the closing line. The stored save must come out unchanged all
    // the same.
    LaborController(flags, *empty.processor, empty.log).Refresh(false);
    EXPECT_TRUE(empty.log.Contains("There is no labour exchange configuration"));
    EXPECT_TRUE(empty.log.Contains("Timer has no id"));
    EXPECT_TRUE(empty.log.Contains("[Labor]: refreshed"));
    EXPECT_EQ(empty.StoredSave(), before);
}

TEST_F(LaborExchangeTest, HiringPaysMarksTheApplicantAndAddsANewOfficer) {
    world.wallet.AddCurrency("SoftCurrency", 80);
    // Places an x first, whose price is 50 SoftCurrency; the y would cost HardCurrency, which this
    // wallet was not given.
    world.random.Floats = {0.1f, 0.1f, 3.5f};
    world.labor.AddApplicants(world.generator.GenerateLaborExchange(Exchange("B")), &Exchange("B"));
    world.Start();
    ApplicantData& applicant = *world.labor.Applicants()[0];
    ASSERT_TRUE(world.Run(HireCopCommand{applicant.Id}).Ok());
    EXPECT_TRUE(applicant.IsHired);
    EXPECT_EQ(world.wallet.GetCurrencyAmount("SoftCurrency"), 30);
    ASSERT_EQ(world.cops.Cops().size(), 1u);
    const CopData& officer = *world.cops.Cops()[0];
    // The officer gets an id of its own but takes over the applicant's experience and appearance.
    EXPECT_NE(officer.Id, applicant.Id);
    EXPECT_EQ(officer.Experience, applicant.Experience);
    EXPECT_EQ(officer.MaxExperience, 90);
    EXPECT_EQ(officer.FluffSetData, applicant.FluffData);
    // A hired applicant stays in the batch, marked, rather than being removed.
    EXPECT_EQ(world.labor.Applicants().size(), 3u);
    // The payment is reported before the hire, and its item_id is the new officer's id, not the
    // applicant's.
    ASSERT_EQ(world.analytics.Names(), (std::vector<std::string>{"soft_currency", "police_hire"}));
    EXPECT_EQ(std::get<std::int32_t>(*world.analytics.Events[0].Parameters.Find("value")), 50);
    EXPECT_EQ(std::get<std::string>(*world.analytics.Events[0].Parameters.Find("item_id")), officer.Id);
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(*world.analytics.Events[1].Parameters.Find("police_pool")),
              (std::vector<std::int32_t>{0, 0, 0}));
    // The 30 left would not cover the price of 50 either, so this message shows that being hired
    // already takes precedence over a lack of money.
    EXPECT_EQ(world.Run(HireCopCommand{applicant.Id}).Message,
              "Unable to hire applicant. The applicant is already hired:" + applicant.Id);
}

}  // namespace
}  // namespace precinct::model
