/*
 * Turns report records and officer data into named analytics events and hands them to
 * IAnalyticsService. The Track functions build a parameter list and pass it to Send directly, or
 * reach it through a shared helper: TrackCurrencyEvent for both currencies,
 * CollectPatrolParameters for the start and end of a day. TrackCallResult is built from two other
 * Track functions and so can send several events. Nothing is remembered between calls, so the
 * caller decides when and in what order events go out.
 */
#include "model/analytics/AnalyticExtensions.h"

#include <cmath>

#include "model/config/Constants.h"
#include "platform/log/Check.h"

namespace precinct::model {

// These strings are what the currency events carry as their category, so changing one changes the
// reported data. They are literals, so the returned view stays valid.
std::string_view SpendCurrencyCategoryName(SpendCurrencyCategory category) {
    switch (category) {
        case SpendCurrencyCategory::undefined:
            return "undefined";
        case SpendCurrencyCategory::buy:
            return "buy";
        case SpendCurrencyCategory::upgrade:
            return "upgrade";
        case SpendCurrencyCategory::patrol_reward:
            return "patrol_reward";
        case SpendCurrencyCategory::investigation_reward:
            return "investigation_reward";
    }
    // Reached only by a number cast to the enum that matches no enumerator. The switch has no
    // default, which lets a compiler warn when a new enumerator lacks a case.
    PRECINCT_CHECK(false, "unknown SpendCurrencyCategory " + std::to_string(static_cast<int>(category)));
    return {};
}

namespace AnalyticExtensions {

using framework::AnalyticsParameters;

namespace {

// Takes the name and parameters by value and moves them on, so callers can pass either a braced
// list or a list they built step by step.
void Send(IAnalyticsService& analytics, std::string name, AnalyticsParameters parameters, bool flush = false) {
    analytics.SendEvent(std::move(name), std::move(parameters), flush);
}

// Two digits at least, as a "00" format writes them.
std::string TwoDigits(std::int32_t value) {
    // Widened to 64 bits before the sign is dropped, because the magnitude of the lowest 32-bit
    // value, 2147483648, does not fit in 32 bits.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
    std::string digits = std::to_string(magnitude);
    // 7 has one digit and gets one zero, "07"; 12 and 123 stay as they are.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    // The sign goes on after the padding, so it does not count as a digit: -5 gives "-05".
    return value < 0 ? "-" + digits : digits;
}

void TrackCurrencyEvent(IAnalyticsService& analytics, std::string name, SpendCurrencyCategory category,
                        const std::string& itemId, const std::string& screen, std::int64_t amount) {
    AnalyticsParameters parameters{{"category", std::string(SpendCurrencyCategoryName(category))},
                                   {"screen", screen},
                                   {"value", static_cast<std::int32_t>(amount)}};
    if (!itemId.empty()) parameters.Add("item_id", itemId);
    Send(analytics, std::move(name), std::move(parameters));
}

// Ids and skills are filled in the same loop, so the same index in each list means the same
// officer. Both skill keys take the one list: officers with experience 40 and 55 give [40, 55]
// under each. With no officers the keys are still present, with empty lists.
AnalyticsParameters CollectPatrolParameters(const std::vector<PatrolCopData>& cops, std::int32_t dayOrder) {
    std::vector<std::string> ids;
    std::vector<std::int32_t> skills;
    for (const auto& cop : cops) {
        ids.push_back(cop.Id);
        skills.push_back(cop.Experience);
    }
    return {{"day_order", dayOrder}, {"police_ids", ids}, {"police_skill", skills}, {"police_start_skill", skills}};
}

}  // namespace

void TrackTechEvent(IAnalyticsService& analytics, const std::string& stepName, float time) {
    Send(analytics, "loading_step", {{"step_name", stepName}, {"time", time}}, true);
}

void TrackCurrency(IAnalyticsService& analytics, std::string_view currencyId, SpendCurrencyCategory category,
                   const std::string& itemId, const std::string& screen, std::int64_t amount) {
    // The two ids differ, so at most one test holds. A further currency needs its own line here,
    // or its spending goes unreported without an error.
    if (currencyId == Constants::SoftCurrencyId) TrackSoftCurrency(analytics, category, itemId, screen, amount);
    if (currencyId == Constants::HardCurrencyId) TrackHardCurrency(analytics, category, itemId, screen, amount);
}

void TrackSoftCurrency(IAnalyticsService& analytics, SpendCurrencyCategory category, const std::string& itemId,
                       const std::string& screen, std::int64_t amount) {
    TrackCurrencyEvent(analytics, "soft_currency", category, itemId, screen, amount);
}

void TrackHardCurrency(IAnalyticsService& analytics, SpendCurrencyCategory category, const std::string& itemId,
                       const std::string& screen, std::int64_t amount) {
    TrackCurrencyEvent(analytics, "hard_currency", category, itemId, screen, amount);
}

void TrackDayStart(IAnalyticsService& analytics, const std::vector<PatrolCopData>& cops, std::int32_t dayOrder) {
    Send(analytics, "day_start", CollectPatrolParameters(cops, dayOrder));
}

void TrackDayEnd(IAnalyticsService& analytics, const std::vector<PatrolCopData>& cops, std::int32_t dayOrder,
                 const DayTotals& totals) {
    // Begins with the same keys as "day_start", so the two events of a day can be matched by
    // day_order. The totals are copied as given, so the caller must have finished counting.
    AnalyticsParameters parameters = CollectPatrolParameters(cops, dayOrder);
    parameters.Add("num_calls", totals.TotalCallsCount);
    parameters.Add("completed_calls", totals.CompletedCalls);
    parameters.Add("failed_calls", totals.FailedCalls);
    parameters.Add("ignored_calls", totals.IgnoredCalls);
    parameters.Add("fake_calls", totals.FakeCalls);
    parameters.Add("total_daily_soft_reward", totals.TotalReward);
    parameters.Add("total_daily_skill_reward", totals.TotalExperience);
    parameters.Add("final_day_duration", totals.TotalDayLength);
    Send(analytics, "day_end", std::move(parameters));
}

void TrackIncident(IAnalyticsService& analytics, const CallReport& call, const std::string& status, float showTime) {
    // Several keys differ from their fields: dst_name is Point, type is ConfigId, call_level is
    // RequiredExpSum and duration is CompleteTime. Renaming a field is harmless to the event,
    // while renaming a key changes what is sent.
    Send(analytics, "call",
         {{"call_id", call.IdCall},
          {"dst_name", call.Point},
          {"type", call.ConfigId},
          {"difficulty", call.Difficulty},
          {"difficulty_multiplier", call.DifficultyMultiplier},
          {"call_level", call.RequiredExpSum},
          {"is_fake", call.IsFake},
          {"duration", call.CompleteTime},
          {"status", status},
          {"soft_reward", call.SoftReward},
          {"skill_reward", call.SkillReward},
          {"show_time", showTime},
          {"response_time", call.ResponseTime},
          {"success_prob", call.SuccessProbability}});
}

void TrackSendPoliceToCall(IAnalyticsService& analytics, const std::string& callId, const ICopViewData& cop) {
    // Here "skill" is the officer's experience and "level" is the result of Skill(), so the two
    // are not interchangeable.
    Send(analytics, "police_sent",
         {{"call_id", callId},
          {"police_id", cop.Id},
          {"skill", cop.Experience},
          {"start_skill", cop.Experience},
          {"level", cop.Skill()}});
}

void TrackCallResult(IAnalyticsService& analytics, const CallReport& call, bool completed,
                     const std::vector<const ICopViewData*>& officers, float timeFromStart) {
    // Only these two statuses can come from here; a call that ended otherwise has to be reported
    // through TrackIncident.
    TrackIncident(analytics, call, completed ? "completed" : "failed", timeFromStart);
    // Null entries are skipped, since the next call needs a reference. Three entries with one null
    // give one "call" and two "police_sent" events, tied together by call_id.
    for (const ICopViewData* cop : officers)
        if (cop) TrackSendPoliceToCall(analytics, call.IdCall, *cop);
}

void TrackPoliceHireAnalytic(IAnalyticsService& analytics, const CopData& cop, std::int64_t price,
                             const std::string& currency, const std::vector<std::int32_t>& policePool) {
    // The price is passed on without the 32-bit cut that the currency events make.
    Send(analytics, "police_hire",
         {{"police_id", cop.Id},
          {"start_skill", cop.Experience},
          {"price", price},
          {"currency", currency},
          {"police_pool", policePool}});
}

void TrackInvestigationActionAnalytic(IAnalyticsService& analytics, const CaseReport& config,
                                      const std::string& status) {
    Send(analytics, "case",
         {{"case_id", config.CaseId},
          {"status", status},
          {"difficulty", config.DifficultyRatingStar},
          {"soft_reward", config.SoftReward},
          {"hard_reward", config.HardReward},
          {"stages", config.Stages},
          {"gang_id", config.GangId}});
}

void TrackInvestigationQuestionAnalytic(IAnalyticsService& analytics, const CaseReport& config, std::int32_t stageOrder,
                                        const std::vector<std::string>& questionOptions,
                                        const std::string& selectedOption) {
    // The stage number is sent as received, so the caller adds the one: after two finished steps
    // it passes 3.
    Send(analytics, "case_question",
         {{"case_id", config.CaseId},
          {"stage_order", stageOrder},
          {"question_options", questionOptions},
          {"question_selected_option", selectedOption},
          {"gang_id", config.GangId}});
}

void TrackInvestigationStageAnalytic(IAnalyticsService& analytics, const CaseReport& config,
                                     const CaseStageReport& action, const std::string& status, const ICopViewData& cop,
                                     std::int32_t stageOrder, std::int32_t availableSlots) {
    // Starts as null so that "room" is present even for an action without a department. This
    // differs from "item_id" in the currency events, which is left out when empty.
    framework::AnalyticsValue room = nullptr;
    if (!action.Room.empty()) room = action.Room;
    Send(analytics, "case_stage",
         {{"case_id", config.CaseId},
          {"status", status},
          {"stage_order", stageOrder},
          {"police_id", cop.Id},
          {"skill", cop.Experience},
          {"skill_reward", action.ExpReward},
          {"room", room},
          {"duration", action.ActionTimer},
          {"available_slots", availableSlots},
          {"gang_id", config.GangId}});
}

void TrackGangAnalytic(IAnalyticsService& analytics, const std::string& gangId, const std::string& caseId,
                       const std::string& action) {
    // The action is the last argument but the first key. All three arguments are strings, so the
    // compiler will not catch a swapped pair.
    Send(analytics, "gang", {{"action", action}, {"gang_id", gangId}, {"case_id", caseId}});
}

void TrackUserInfoAnalytic(IAnalyticsService& analytics, const std::string& gender, std::int32_t age) {
    // An empty gender is still sent, as an empty string.
    Send(analytics, "user_info", {{"gender", gender}, {"age", age}});
}

void TrackTutorial(IAnalyticsService& analytics, std::int32_t stage, std::int32_t stepNumber, const std::string& step) {
    // Stage 12 and step 4 with the text "Intro" give "12_04_Intro". The padding keeps steps in
    // order when sorted as text, up to 99.
    Send(analytics, "tutorial", {{"step", TwoDigits(stage) + "_" + TwoDigits(stepNumber) + "_" + step}}, true);
}

}  // namespace AnalyticExtensions

}  // namespace precinct::model
