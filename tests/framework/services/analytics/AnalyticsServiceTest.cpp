/*
 * Follows an analytics event through the service: it is held back until InitAsync, then joined
 * with the global parameters and handed to the senders in turn. Three recording senders show what
 * arrives, in which order, and that one failure does not spread to the others. The later tests
 * fill the global parameters from fake player, assignment and game state sources and compare whole
 * JSON texts, so key order counts as well. Errors on the way end up in the log and not at the
 * caller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/services/ServiceFakes.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/GlobalParameters.h"

namespace precinct::framework {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::RecordingSender;

// Globals whose value is read at the moment of each event.
class CountingGlobals final : public IGlobalAnalyticsParametersProvider {
public:
    // Runs once per event, so a change to Days shows up in the next event that is processed. The
    // key "days" is also the one the clash test reuses.
    void AppendParameters(AnalyticsParameters& data) override {
        data.Add("days", Days);
        data.Add("tester", false);
    }
    std::int32_t Days = 0;
};

// The service is declared last because it holds pointers to the members above it: they are built
// before it and destroyed after it.
struct Pipeline {
    RecordingSender first, second, third;
    CountingGlobals globals;
    platform::CaptureLog log;
    AnalyticsService service{{&first, &second, &third}, &globals, log};
};

TEST(AnalyticsServiceTest, HeldBackEventsReplayInOrderFlushedWithGlobalsOfReplayTime) {
    Pipeline p;
    p.service.SendEvent("a", AnalyticsParameters{{"step_name", "01"}}, false);
    p.service.SendEvent("b", std::nullopt, false);
    p.service.SendEvent("c", AnalyticsParameters{}, true);
    EXPECT_TRUE(p.first.Events.empty());
    EXPECT_EQ(p.service.PendingCount(), 3u);

    // Changed after the three events were queued, so finding 7 in them proves that globals are
    // added at replay and not when SendEvent is called.
    p.globals.Days = 7;
    p.service.InitAsync();
    EXPECT_THAT(p.first.Names(), ElementsAre("a", "b", "c"));
    for (const auto& event : p.first.Events) {
        // Events a and b were sent with false; the replay flushes them all the same.
        EXPECT_TRUE(event.Flush) << event.Name;
        EXPECT_EQ(std::get<std::int32_t>(*event.Parameters.Find("days")), 7) << event.Name;
    }
    // An event sent without parameters still gets a set, holding just the globals.
    EXPECT_THAT(p.first.Events[1].Keys(), ElementsAre("days", "tester"));
    EXPECT_EQ(p.service.PendingCount(), 0u);

    // Started for good: a second start replays nothing, and events now keep their own flag.
    p.service.InitAsync();
    p.service.SendEvent("d", std::nullopt, false);
    EXPECT_THAT(p.third.Names(), ElementsAre("a", "b", "c", "d"));
    EXPECT_FALSE(p.third.Events.back().Flush);
}

TEST(AnalyticsServiceTest, OwnParametersComeFirstAndDateTimesBecomeText) {
    Pipeline p;
    p.service.InitAsync();
    // The 1234 ticks are a fraction of a second (123.4 microseconds), which the expected text
    // drops.
    const platform::UtcTime when = std::chrono::sys_days{std::chrono::year{2024} / 3 / 9} + std::chrono::hours{17} +
                                   std::chrono::minutes{5} + std::chrono::seconds{2} + platform::TimeSpan{1234};
    // The key "zeta" would sort after "at" and "days", so its first place shows that insertion
    // order is kept.
    p.service.SendEvent("e", AnalyticsParameters{{"zeta", 1}, {"at", when}}, false);
    ASSERT_EQ(p.second.Events.size(), 1u);
    EXPECT_THAT(p.second.Events[0].Keys(), ElementsAre("zeta", "at", "days", "tester"));
    EXPECT_EQ(std::get<std::string>(*p.second.Events[0].Parameters.Find("at")), "2024-03-09 17:05:02");
}

TEST(AnalyticsServiceTest, KeyInBothOwnAndGlobalParametersDropsTheEventAndNamesTheKey) {
    Pipeline p;
    p.service.InitAsync();
    // CountingGlobals adds "days" too. The whole event is dropped for the senders, rather than
    // sent with one of the two values, and the next event goes through as usual.
    p.service.SendEvent("clash", AnalyticsParameters{{"days", 3}}, false);
    EXPECT_TRUE(p.first.Events.empty());
    EXPECT_TRUE(p.third.Events.empty());
    ASSERT_EQ(p.log.Lines().size(), 1u);
    EXPECT_EQ(p.log.Lines()[0].Level, platform::LogLevel::Error);
    EXPECT_THAT(p.log.Lines()[0].Text, HasSubstr("[ANALYTIC] [Error] Cant: [clash] "));
    EXPECT_THAT(p.log.Lines()[0].Text, HasSubstr("\"days\""));

    p.service.SendEvent("next", std::nullopt, false);
    EXPECT_THAT(p.first.Names(), ElementsAre("next"));
}

TEST(AnalyticsServiceTest, ThrowingSenderMissesTheEventAloneAndIsLogged) {
    Pipeline p;
    // The failing sender is the middle one, so the event reaching the third proves that delivery
    // goes on after the exception.
    p.second.Throws = true;
    p.service.InitAsync();
    p.service.SendEvent("ev", std::nullopt, true);
    EXPECT_THAT(p.first.Names(), ElementsAre("ev"));
    EXPECT_THAT(p.third.Names(), ElementsAre("ev"));
    ASSERT_EQ(p.log.Lines().size(), 1u);
    EXPECT_THAT(p.log.Lines()[0].Text, HasSubstr("[ANALYTIC] [Error] Cant: [ev] std::runtime_error: sender is down"));
}

// The game model's side of the global parameters.
struct FakePlayer final : IAnalyticsPlayerSource {
    std::optional<AnalyticsProfile> Profile() const override { return profile; }
    float TotalBonusMultiplier() const override { return 1.25f; }
    // Amounts are handed over as text, which lets a test supply a number too large for 64 bits.
    // Ids other than HardCurrency get 40.
    std::string CurrencyAmount(std::string_view id) const override { return id == "HardCurrency" ? hard : "40"; }
    // Gives police_total 3 from the number of entries and skill_balance 21 from 5 + 7 + 9.
    std::vector<std::int32_t> OfficerExperience() const override { return {5, 7, 9}; }
    std::optional<AnalyticsProfile> profile;
    std::string hard = "12";
};
struct FakeAb final : IAbAssignmentSource {
    std::vector<AbAssignment> Assignments() const override { return assignments; }
    std::vector<AbAssignment> assignments;
};
struct FakeGameState final : IGameStateAnalyticsProvider {
    std::optional<std::string> GetGameState() const override { return mode; }
    std::int32_t GetPoliceOnDuty() const override { return 2; }
    std::int32_t GetSkillAvailable() const override { return 11; }
    std::optional<std::string> mode;
};

// Without a profile its keys are left out, and so is total_bonus_multiplier, although the fake
// returns 1.25 for it. With no assignments ab_group is missing too, while an unset game mode stays
// in as null. That leaves 8 of the 15 keys.
TEST(GlobalAnalyticParametersTest, BeforeAProfileExists) {
    FakePlayer player;
    FakeAb ab;
    FakeGameState state;
    GlobalAnalyticParametersProvider provider(player, ab, state);
    AnalyticsParameters data;
    provider.AppendParameters(data);
    EXPECT_EQ(ToJson(data), R"({"tester":false,"hard_currency_balance":12,"soft_currency_balance":40,"police_total":3,)"
                            R"("skill_balance":21,"police_on_duty":2,"skill_available":11,"game_mode":null})");
}

TEST(GlobalAnalyticParametersTest, WithAProfileAndTwoAssignmentsAllFifteenKeysInOrder) {
    FakePlayer player;
    // The registration date is 1 December, so "01-12-2023" puts the day first.
    player.profile = AnalyticsProfile{4, std::chrono::sys_days{std::chrono::year{2023} / 12 / 1}, 0.0f, false, 90.5f};
    FakeAb ab;
    // Assignments are joined as test:group pairs with a slash between them, giving "T1:G1/T2:G2".
    ab.assignments = {{"T1", "G1"}, {"T2", "G2"}};
    FakeGameState state;
    state.mode = "station";
    GlobalAnalyticParametersProvider provider(player, ab, state);
    AnalyticsParameters data;
    provider.AppendParameters(data);
    EXPECT_EQ(ToJson(data),
              R"({"days":4,"reg_date":"01-12-2023","paid_total":0,"payer":false,"playtime":90.5,)"
              R"("total_bonus_multiplier":1.25,"tester":false,"hard_currency_balance":12,"soft_currency_balance":40,)"
              R"("ab_group":"T1:G1/T2:G2","police_total":3,"skill_balance":21,"police_on_duty":2,)"
              R"("skill_available":11,"game_mode":"station"})");
}

TEST(GlobalAnalyticParametersTest, BalanceBeyondSixtyFourBitsFailsTheEvent) {
    FakePlayer player;
    // This is 2^63, one more than the largest signed 64-bit value, 9223372036854775807.
    player.hard = "9223372036854775808";
    FakeAb ab;
    FakeGameState state;
    GlobalAnalyticParametersProvider provider(player, ab, state);
    RecordingSender sender;
    platform::CaptureLog log;
    AnalyticsService service({&sender}, &provider, log);
    service.InitAsync();
    service.SendEvent("ev", std::nullopt, false);
    // The overflow is thrown while the globals are being added, so the event is dropped before it
    // reaches a sender, and the service logs the error.
    EXPECT_TRUE(sender.Events.empty());
    EXPECT_TRUE(log.Contains("[ANALYTIC] [Error] Cant: [ev] std::overflow_error: balance of HardCurrency"));
}

}  // namespace
}  // namespace precinct::framework
