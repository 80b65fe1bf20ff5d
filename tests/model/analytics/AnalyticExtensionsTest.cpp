// The analytics builders: event names, parameter order and value types.
#include <gtest/gtest.h>

#include "../ModelWorld.h"
#include "AnalyticsEvents.h"
#include "model/analytics/AnalyticExtensions.h"

namespace precinct::model {
namespace {

namespace AE = AnalyticExtensions;
using test::Describe;
using test::Lines;
using AnalyticExtensionsTest = test::AnalyticsEventTest;

TEST_F(AnalyticExtensionsTest, LoadingStepsAndTutorialStepsAreFlushed) {
    AE::TrackTechEvent(analytics, "10_save_not_exist", 1.5f);
    AE::TrackTutorial(analytics, 1, 3, "X");
    AE::TrackTutorial(analytics, 12, 104, "end");
    ExpectEvent(0, "loading_step", {"step_name:text=10_save_not_exist", "time:float=1.500000"}, true);
    ExpectEvent(1, "tutorial", {"step:text=01_03_X"}, true);
    ExpectEvent(2, "tutorial", {"step:text=12_104_end"}, true);
}

TEST_F(AnalyticExtensionsTest, CurrencyEventsDependOnTheCurrencyAndCutTheValue) {
    AE::TrackCurrency(analytics, "SoftCurrency", SpendCurrencyCategory::buy, "office_a", "room", -100);
    AE::TrackCurrency(analytics, "HardCurrency", SpendCurrencyCategory::investigation_reward, "", "Investigation", 7);
    AE::TrackCurrency(analytics, "PoolNumber", SpendCurrencyCategory::buy, "x", "room", 1);
    AE::TrackCurrency(analytics, "SoftCurrency", SpendCurrencyCategory::patrol_reward, "day3", "patrol", 5'000'000'000);
    ASSERT_EQ(analytics.Events.size(), 3u);
    ExpectEvent(0, "soft_currency",
                {"category:text=buy", "screen:text=room", "value:int=-100", "item_id:text=office_a"});
    ExpectEvent(1, "hard_currency", {"category:text=investigation_reward", "screen:text=Investigation", "value:int=7"});
    ExpectEvent(2, "soft_currency",
                {"category:text=patrol_reward", "screen:text=patrol", "value:int=705032704", "item_id:text=day3"});
}

TEST_F(AnalyticExtensionsTest, PatrolDayEventsReportTheOfficerCopies) {
    std::vector<PatrolCopData> cops{PatrolCopData(*test::MakeCop("a", 25)), PatrolCopData(*test::MakeCop("b", 3))};
    AE::TrackDayStart(analytics, cops, 4);
    AE::TrackDayEnd(analytics, cops, 4, DayTotals{5, 2, 1, 1, 1, 300, 40, 91.5f});
    const Lines day = {"day_order:int=4", "police_ids:texts=a;b;", "police_skill:ints=25;3;",
                       "police_start_skill:ints=25;3;"};
    ExpectEvent(0, "day_start", day);
    Lines end = day;
    for (const char* line :
         {"num_calls:int=5", "completed_calls:int=2", "failed_calls:int=1", "ignored_calls:int=1", "fake_calls:int=1",
          "total_daily_soft_reward:int=300", "total_daily_skill_reward:int=40", "final_day_duration:float=91.500000"})
        end.push_back(line);
    ExpectEvent(1, "day_end", end);
}

TEST_F(AnalyticExtensionsTest, ACallResultSendsTheCallThenEachOfficer) {
    CallReport call{"7", "Bank", "robbery", "Hard", 1.5f, 30, true, 12.0f, 100, 10, 4.0f, 0.25f};
    PatrolCopData a(*test::MakeCop("a", 25));
    PatrolCopData b(*test::MakeCop("b", 9));
    AE::TrackCallResult(analytics, call, false, {&a, &b}, 33.0f);
    ASSERT_EQ(analytics.Names(), (Lines{"call", "police_sent", "police_sent"}));
    ExpectEvent(0, "call",
                {"call_id:text=7", "dst_name:text=Bank", "type:text=robbery", "difficulty:text=Hard",
                 "difficulty_multiplier:float=1.500000", "call_level:int=30", "is_fake:bool=true",
                 "duration:float=12.000000", "status:text=failed", "soft_reward:int=100", "skill_reward:int=10",
                 "show_time:float=33.000000", "response_time:float=4.000000", "success_prob:float=0.250000"});
    ExpectEvent(1, "police_sent",
                {"call_id:text=7", "police_id:text=a", "skill:int=25", "start_skill:int=25", "level:int=2"});
    ExpectEvent(2, "police_sent",
                {"call_id:text=7", "police_id:text=b", "skill:int=9", "start_skill:int=9", "level:int=0"});
    analytics.Events.clear();
    AE::TrackCallResult(analytics, call, true, {}, 1.0f);
    EXPECT_EQ(std::get<std::string>(*analytics.Events[0].Parameters.Find("status")), "completed");
}

TEST_F(AnalyticExtensionsTest, HiringReportsTheOfficerPriceAndPool) {
    AE::TrackPoliceHireAnalytic(analytics, *test::MakeCop("n", 12), 5'000'000'000, "SoftCurrency", {3, 12, 7});
    ExpectEvent(0, "police_hire",
                {"police_id:text=n", "start_skill:int=12", "price:long=5000000000", "currency:text=SoftCurrency",
                 "police_pool:ints=3;12;7;"});
}

TEST_F(AnalyticExtensionsTest, InvestigationAndPlayerEvents) {
    CaseReport report{"case_1", 3, 200, 5, 4, "gang_a"};
    AE::TrackInvestigationActionAnalytic(analytics, report, "started");
    AE::TrackInvestigationQuestionAnalytic(analytics, report, 2, {"o1", "o2"}, "o2");
    AE::TrackInvestigationStageAnalytic(analytics, report, {15, "", 90.0f}, "watch", *test::MakeCop("c", 31), 1, 2);
    AE::TrackInvestigationStageAnalytic(analytics, report, {15, "lab", 90.0f}, "started", *test::MakeCop("c", 31), 1,
                                        2);
    AE::TrackGangAnalytic(analytics, "gang_a", "case_1", "case_started");
    AE::TrackUserInfoAnalytic(analytics, "", 30);
    ExpectEvent(0, "case",
                {"case_id:text=case_1", "status:text=started", "difficulty:int=3", "soft_reward:int=200",
                 "hard_reward:int=5", "stages:int=4", "gang_id:text=gang_a"});
    ExpectEvent(1, "case_question",
                {"case_id:text=case_1", "stage_order:int=2", "question_options:texts=o1;o2;",
                 "question_selected_option:text=o2", "gang_id:text=gang_a"});
    const Lines stage = {
        "case_id:text=case_1",   "status:text=watch",   "stage_order:int=1", "police_id:text=c",
        "skill:int=31",          "skill_reward:int=15", "room:null",         "duration:float=90.000000",
        "available_slots:int=2", "gang_id:text=gang_a"};
    ExpectEvent(2, "case_stage", stage);
    EXPECT_EQ(Describe(analytics.Events[3].Parameters)[6], "room:text=lab");
    ExpectEvent(4, "gang", {"action:text=case_started", "gang_id:text=gang_a", "case_id:text=case_1"});
    ExpectEvent(5, "user_info", {"gender:text=", "age:int=30"});
}

}  // namespace
}  // namespace precinct::model
