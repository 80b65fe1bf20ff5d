// The builders of every analytics event of the game: the one place that composes event names and
// parameters. Each takes what it reports and sends through IAnalyticsService.
//
// Events of later parts of the game (patrol days, calls, investigations) take small records of the
// figures they report, so that this file depends on no screen or simulation type. It sits below the
// areas that report (station, labour, patrol, reward): the station's own events are in
// model/station/StationAnalytics.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/analytics/AnalyticsService.h"
#include "model/officers/OfficerData.h"

namespace precinct::model {

// Sent as its name.
enum class SpendCurrencyCategory { undefined = 0, buy = 1, upgrade = 2, patrol_reward = 3, investigation_reward = 4 };

std::string_view SpendCurrencyCategoryName(SpendCurrencyCategory category);

// The totals of a finished patrol day.
struct DayTotals {
    std::int32_t TotalCallsCount = 0;
    std::int32_t CompletedCalls = 0;
    std::int32_t FailedCalls = 0;
    std::int32_t IgnoredCalls = 0;
    std::int32_t FakeCalls = 0;
    std::int32_t TotalReward = 0;
    std::int32_t TotalExperience = 0;
    float TotalDayLength = 0;
};

// What the "call" event reports of one call.
struct CallReport {
    std::string IdCall;
    std::string Point;
    std::string ConfigId;
    std::string Difficulty;          // the difficulty key
    float DifficultyMultiplier = 0;  // the pool's difficulty factor
    std::int32_t RequiredExpSum = 0;
    bool IsFake = false;
    float CompleteTime = 0;
    std::int32_t SoftReward = 0;   // the pool's reward, without the station bonus
    std::int32_t SkillReward = 0;  // the pool's experience times the officers sent
    float ResponseTime = 0;
    float SuccessProbability = 0;  // 0 when no officers were sent
};

// What the investigation events report of a case.
struct CaseReport {
    std::string CaseId;
    std::int32_t DifficultyRatingStar = 0;
    std::int32_t SoftReward = 0;
    std::int32_t HardReward = 0;
    std::int32_t Stages = 0;  // the case's actions
    std::string GangId;       // the case's grouping name
};

// What "case_stage" reports of one action of a case.
struct CaseStageReport {
    std::int32_t ExpReward = 0;
    std::string Room;  // the first of the action's departments; empty when it has none
    float ActionTimer = 0;
};

namespace AnalyticExtensions {

using framework::IAnalyticsService;

// "loading_step" (flushed): the step's name and the seconds since the application started.
void TrackTechEvent(IAnalyticsService& analytics, const std::string& stepName, float time);

// "soft_currency" for "SoftCurrency", "hard_currency" for "HardCurrency", nothing for any other id.
// "value" is the amount cut to 32 bits; "item_id" only when itemId is not empty.
void TrackCurrency(IAnalyticsService& analytics, std::string_view currencyId, SpendCurrencyCategory category,
                   const std::string& itemId, const std::string& screen, std::int64_t amount);
void TrackSoftCurrency(IAnalyticsService& analytics, SpendCurrencyCategory category, const std::string& itemId,
                       const std::string& screen, std::int64_t amount);
void TrackHardCurrency(IAnalyticsService& analytics, SpendCurrencyCategory category, const std::string& itemId,
                       const std::string& screen, std::int64_t amount);

// "day_start" and "day_end" with the officer copies as they stand.
void TrackDayStart(IAnalyticsService& analytics, const std::vector<PatrolCopData>& cops, std::int32_t dayOrder);
void TrackDayEnd(IAnalyticsService& analytics, const std::vector<PatrolCopData>& cops, std::int32_t dayOrder,
                 const DayTotals& totals);

// "call" with the status and the simulated seconds since the day's start.
void TrackIncident(IAnalyticsService& analytics, const CallReport& call, const std::string& status, float showTime);
// "police_sent" for one officer of a call.
void TrackSendPoliceToCall(IAnalyticsService& analytics, const std::string& callId, const ICopViewData& cop);
// "call" with "completed" or "failed", then one "police_sent" per officer in order.
void TrackCallResult(IAnalyticsService& analytics, const CallReport& call, bool completed,
                     const std::vector<const ICopViewData*>& officers, float timeFromStart);

// "police_hire": the new officer, the price paid and the experience of every applicant offered.
void TrackPoliceHireAnalytic(IAnalyticsService& analytics, const CopData& cop, std::int64_t price,
                             const std::string& currency, const std::vector<std::int32_t>& policePool);

// "case" with the status ("started", "completed", "watch").
void TrackInvestigationActionAnalytic(IAnalyticsService& analytics, const CaseReport& config,
                                      const std::string& status);
// "case_question": stageOrder is the steps done plus one.
void TrackInvestigationQuestionAnalytic(IAnalyticsService& analytics, const CaseReport& config, std::int32_t stageOrder,
                                        const std::vector<std::string>& questionOptions,
                                        const std::string& selectedOption);
// "case_stage" for the officer on the action.
void TrackInvestigationStageAnalytic(IAnalyticsService& analytics, const CaseReport& config,
                                     const CaseStageReport& action, const std::string& status, const ICopViewData& cop,
                                     std::int32_t stageOrder, std::int32_t availableSlots);
// "gang" with the action ("case_started", "case_completed", "window_open").
void TrackGangAnalytic(IAnalyticsService& analytics, const std::string& gangId, const std::string& caseId,
                       const std::string& action);
// "user_info": "female", "male" or empty, and the chosen age.
void TrackUserInfoAnalytic(IAnalyticsService& analytics, const std::string& gender, std::int32_t age);
// "tutorial" (flushed): "step" = stage and step number with two digits each and the step text, "01_03_X".
void TrackTutorial(IAnalyticsService& analytics, std::int32_t stage, std::int32_t stepNumber, const std::string& step);

}  // namespace AnalyticExtensions

}  // namespace precinct::model
