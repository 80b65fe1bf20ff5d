// A patrol day's parameters and result, and the outcome roll with a scripted random source.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PatrolTestSupport.h"
#include "framework/save/Errors.h"
#include "model/patrol/CallResultEvaluator.h"

namespace precinct::model {
namespace {

using test::Call;
using test::DayCop;
using test::Pairs;
using test::PatrolTestConfig;
using test::Pool;

// Checks how a day's parameters are built from a pool, how a result adds up its records, and how a
// roll turns officer experience into the state of a call. The fixture makes MatchParameters from a
// pool; Record wraps one of its call configurations, and MatchResult sums such records by their
// state. The roll tests stand apart from the fixture: they go through CallResultEvaluator with
// scripted draws where the exact outcome matters, and with a seeded source where repeatability
// does.
class MatchTest : public ::testing::Test {
protected:
    // Built in code rather than loaded: it lists a call twice, which the loader refuses, to show how a
    // day treats that.
    static PatrolPoolConfig MakePool() {
        PatrolPoolConfig pool;
        pool.Id = "pool";
        pool.Number = 1;
        pool.Threshold = 10;
        // The unconfigured ghost is dropped without leaving a gap, so the day's calls are robbery
        // 0, fire 1, robbery 2 and prank 3.
        pool.NewCallsList = {"robbery", "ghost", "fire", "robbery", "prank"};
        pool.WeatherList = {{"rain", 30}, {"snow", 60}};
        pool.SoftReward = {{"easy", 5}, {"hard", 10}};
        // There is no entry for hard, so the fire call earns no experience.
        pool.ExpReward = {{"easy", 4}};
        return pool;
    }

    PatrolTestConfig config{
        Call("robbery", {{"Difficulty", "easy"}}),
        Call("fire", {{"Difficulty", "hard"}}),
        Call("prank", {{"Difficulty", "easy"}, {"IsFake", true}}),
        test::Weather("rain"),
    };
    const PatrolPoolConfig pool = MakePool();
    platform::CaptureLog log;
    // Declared last because it is built from config, pool and log. Config() returns the very pool
    // passed in here, so the pool has to outlive the parameters.
    MatchParameters parameters{pool, {DayCop("a", 10), DayCop("b", 20)}, 3, config.Manager(), 1.5f, log};

    std::shared_ptr<CallResult> Record(int index, CallState state, PatrolCopList cops = {}) {
        // The record refers to the day's own configuration and not to a copy, because
        // GetCallResult looks calls up by identity.
        auto record = std::make_shared<CallResult>(parameters.GetCallConfig(index), std::to_string(index));
        record->State = state;
        record->PatrolCops = std::move(cops);
        return record;
    }
};

TEST_F(MatchTest, CallsAndWeathersFollowThePoolAndSkipWhatIsNotConfigured) {
    EXPECT_EQ(parameters.DayNumber(), 3);
    EXPECT_EQ(&parameters.Config(), &pool);
    ASSERT_EQ(parameters.CallsCount(), 4);
    EXPECT_EQ(parameters.GetCallConfig(1).Id, "fire");
    EXPECT_EQ(parameters.GetCallIndex("robbery"), 0);  // the first of the two
    EXPECT_EQ(parameters.GetCallIndex("ghost"), -1);
    EXPECT_THROW(parameters.GetCallConfig("ghost"), std::out_of_range);
    ASSERT_EQ(parameters.Weathers().size(), 1u);
    EXPECT_EQ(parameters.Weathers()[0].TimeToAppear, 30);
    EXPECT_EQ(parameters.Weathers()[0].Milestone, 0);
    EXPECT_EQ(parameters.GetWeatherConfig(0).Id, "rain");
    // Snow takes no index, so 1 is already past the end.
    EXPECT_THROW(parameters.GetWeatherConfig(1), std::out_of_range);
    EXPECT_THROW(parameters.GetWeatherConfig(-1), std::out_of_range);
    // The whole log is compared, so order and number of lines count: calls are filled before
    // weathers, and each missing name costs one line.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Filling calls with defined values",
                               "Pool pool names the call ghost, which is not configured; the day goes without it",
                               "Filled 4 calls", "Filling weathers with defined values",
                               "Pool pool names the weather snow, which is not configured; the day goes without it",
                               "Filled 1 weathers"}));

    EXPECT_EQ(parameters.GetCopIndex("b"), 1);
    EXPECT_EQ(parameters.GetCop("b").Experience, 20);
    EXPECT_THROW(parameters.GetCop("ghost"), std::out_of_range);
    EXPECT_THROW(parameters.GetCop(2), std::out_of_range);
}

TEST_F(MatchTest, TotalsCountTheirOwnCalls) {
    MatchResult result(pool, parameters.RewardMultiplier());
    const auto a = parameters.Cops()[0];
    const auto b = parameters.Cops()[1];
    result.FinishedMissions = {
        Record(0, CallState::Completed, {a, b}),  // 7 shown (floor 7.5), 2 x 4 experience
        Record(1, CallState::Completed, {a}),     // 15 shown, no experience in the table
        Record(2, CallState::Failed, {b}),
        Record(2, CallState::Ignored),  // an ignored real call shows nothing
        Record(2, CallState::Active),
        Record(3, CallState::Ignored),  // an ignored false alarm is rewarded: 7
        Record(3, CallState::Fake),     // found fake: nothing
    };

    // The total includes the Active record, which none of the four counters below picks up: 2 + 1
    // + 2 + 1 is 6 of the 7.
    EXPECT_EQ(result.TotalCallsCount(), 7);
    EXPECT_EQ(result.CompletedCallsCount(), 2);
    EXPECT_EQ(result.FailedCallsCount(), 1);
    EXPECT_EQ(result.IgnoredCallsCount(), 2);
    EXPECT_EQ(result.FakeCallsCount(), 1);
    // Each record is floored before the sum: 7 + 15 + 7 is 29, while flooring 7.5 + 15 + 7.5 as a
    // whole would give 30.
    EXPECT_EQ(result.TotalReward(), 7 + 15 + 7);
    EXPECT_EQ(result.TotalExperience(), 8);
    // Calls 0 and 2 are the same configuration: its first appearance answers for both.
    EXPECT_EQ(result.GetCallResult(parameters.GetCallConfig(2)), result.FinishedMissions[0].get());
    // The prank also has two records, at 5 and 6, and the earlier one answers.
    EXPECT_EQ(result.GetCallResult(parameters.GetCallConfig(3)), result.FinishedMissions[5].get());

    CallConfig lookalike = parameters.GetCallConfig(1);  // an equal id is not the same call
    EXPECT_EQ(result.GetCallResult(lookalike), nullptr);
}

TEST_F(MatchTest, ARecordSharesTheDayCopiesOfItsOfficers) {
    auto record = Record(0, CallState::Active, {parameters.Cops()[0]});
    parameters.GetCop(0).Experience += 5;
    // The record and the parameters hold the same shared pointer, so the 5 added through GetCop
    // shows up here as 10 + 5.
    EXPECT_EQ(record->PatrolCops[0]->Experience, 15);
}

TEST(MatchTotals, AHugeMultiplierSaturatesInsteadOfOverflowing) {
    // The reward itself still fits an int; its product with the largest float is far beyond 64
    // bits, so a single record already saturates.
    PatrolTestConfig config({Call("c"), Pool("p", 1, 1, "", {{"SoftReward", Pairs({{"easy", 2000000000}})}})});
    const auto& pool = *config.Manager().Get<PatrolPoolConfig>("p");
    MatchResult result(pool, std::numeric_limits<float>::max());
    // Several records, because the sum has to saturate too: plainly adding values that already
    // stand at the 64-bit maximum would overflow.
    for (int i = 0; i < 3; ++i) {
        auto record = std::make_shared<CallResult>(*config.Manager().Get<CallConfig>("c"), "0");
        record->State = CallState::Completed;
        result.FinishedMissions.push_back(record);
    }
    EXPECT_EQ(result.TotalReward(), std::numeric_limits<std::int64_t>::max());
    // NaN has no floor and gives 0. Negative values round down and not toward zero, so -2.5
    // becomes -3.
    EXPECT_EQ(FloorToInt64(std::nan("")), 0);
    EXPECT_EQ(FloorToInt64(-2.5), -3);
}

TEST(OutcomeRoll, TheDrawAgainstTheChance) {
    PatrolTestConfig config({
        Call("c60", {{"RequiredExpSum", 60}}),
        Call("c0", {{"RequiredExpSum", 0}}),
        Call("c6000", {{"RequiredExpSum", 6000}}),
        Call("fake", {{"IsFake", true}, {"RequiredExpSum", 1}}),
    });
    struct Case {
        const char* call;
        std::vector<int> experience;
        std::vector<double> draws;  // empty: the roll must not draw
        CallState expected;
    };
    // Here p is the summed experience divided by RequiredExpSum: (10 + 20) / 60 is 0.5. A real
    // call completes when p reaches the larger of the draw and 0.01, so 30 / 6000 = 0.005 fails
    // even on a draw of 0. With nothing required, 0 / 0 is NaN, which satisfies no such
    // comparison, and 5 / 0 is infinite, which beats every draw.
    const Case cases[] = {
        {"c60", {10, 20}, {0.5}, CallState::Completed},  // p = 0.5, the draw 0.5 completes
        {"c60", {10, 20}, {0.6}, CallState::Failed},
        {"c60", {0}, {0.0}, CallState::Failed},         // p = 0: the threshold never goes below 0.01
        {"c6000", {30}, {0.0}, CallState::Failed},      // p = 0.005 fails even on a draw of 0
        {"c60", {100}, {0.999}, CallState::Completed},  // p above 1 always completes
        {"c0", {0}, {0.0}, CallState::Failed},          // p is NaN
        {"c0", {5}, {0.999}, CallState::Completed},     // p is infinite
        {"fake", {1000}, {}, CallState::Fake},
    };
    const FeatureConfigResolver features(config.Manager());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " draw " + (c.draws.empty() ? "none" : std::to_string(c.draws[0])));
        test::ScriptedRandom random;
        random.Doubles.assign(c.draws.begin(), c.draws.end());
        CallResultEvaluator evaluator(features, random);
        PatrolCopList cops;
        for (std::size_t i = 0; i < c.experience.size(); ++i)
            cops.push_back(DayCop("cop" + std::to_string(i), c.experience[i]));
        EXPECT_EQ(evaluator.EvaluateResult(config.Manager().Get<CallConfig>(c.call), cops), c.expected);
        // A real call has to use up its scripted draw even when p is 0 or above 1 and the outcome
        // is settled in advance.
        EXPECT_TRUE(random.Doubles.empty()) << "draws left over";
    }
}

TEST(OutcomeRoll, ChanceAndArgumentErrors) {
    PatrolTestConfig config({Call("c", {{"RequiredExpSum", 60}}), Call("fake", {{"IsFake", true}})});
    const FeatureConfigResolver features(config.Manager());
    test::ScriptedRandom random;
    CallResultEvaluator evaluator(features, random);
    const auto& call = *config.Manager().Get<CallConfig>("c");
    // The chance is not capped at 1: 90 / 60 stays 1.5.
    EXPECT_DOUBLE_EQ(evaluator.EvaluateProbability(call, {DayCop("a", 45), DayCop("b", 45)}), 1.5);
    EXPECT_DOUBLE_EQ(evaluator.Evaluator().GetProbability(call, {DayCop("a", 15)}), 0.25);
    // Asking for the chance of nobody is allowed and gives 0; EvaluateResult below refuses the
    // same empty list.
    EXPECT_DOUBLE_EQ(evaluator.EvaluateProbability(call, {}), 0.0);
    // Sums beyond the int range do not wrap.
    EXPECT_GT(evaluator.EvaluateProbability(call, {DayCop("a", 2147483647), DayCop("b", 2147483647)}), 0.0);

    try {
        evaluator.EvaluateResult(nullptr, {DayCop("a", 1)});
        ADD_FAILURE();
    } catch (const framework::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "callConfig");
    }
    try {
        // The check for officers comes before the one for false alarms, so even a fake call, which
        // needs no roll, refuses an empty list.
        evaluator.EvaluateResult(config.Manager().Get<CallConfig>("fake"), {});
        ADD_FAILURE();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "cops Must Contain At Least 1 Element");
    }
    // One null entry passes the count check and is then refused for being null.
    EXPECT_THROW(evaluator.EvaluateResult(&call, {nullptr}), framework::ArgumentNullError);
}

TEST(OutcomeRoll, ASeedReproducesTheRolls) {
    PatrolTestConfig config({Call("c", {{"RequiredExpSum", 60}})});
    const FeatureConfigResolver features(config.Manager());
    auto roll = [&](std::uint64_t seed) {
        // A new source for every run, so that an equal seed starts the same sequence from its
        // beginning.
        platform::SeededRandom random(seed);
        CallResultEvaluator evaluator(features, random);
        std::vector<CallState> states;
        for (int i = 0; i < 64; ++i)
            states.push_back(evaluator.EvaluateResult(config.Manager().Get<CallConfig>("c"), {DayCop("a", 30)}));
        return states;
    };
    const auto first = roll(7);
    EXPECT_EQ(first, roll(7));
    // With p = 30 / 60 = 0.5 both outcomes turn up among 64 rolls. The seed is fixed, so this
    // check is repeatable and not a matter of luck.
    EXPECT_NE(std::count(first.begin(), first.end(), CallState::Completed), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), CallState::Failed), 0);
}

}  // namespace
}  // namespace precinct::model
