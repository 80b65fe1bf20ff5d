/*
 * Turns the live records of a patrol day into self-contained values: day totals, officer copies
 * and one report per call. The functions hold no state and only read their arguments. Sums kept in
 * 64 bits are cut to 32 here, when the report fields are filled.
 */
#include "model/patrol/MatchAnalytics.h"

#include <algorithm>
#include <limits>

namespace precinct::model {

namespace {

// The clamp has to come before the cast: 3,000,000,000 becomes 2147483647, where a bare cast would
// wrap to -1294967296.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

DayTotals MakeDayTotals(const MatchResult& result) {
    DayTotals totals;
    totals.TotalCallsCount = result.TotalCallsCount();
    totals.CompletedCalls = result.CompletedCallsCount();
    totals.FailedCalls = result.FailedCallsCount();
    totals.IgnoredCalls = result.IgnoredCallsCount();
    totals.FakeCalls = result.FakeCallsCount();
    totals.TotalReward = ClampToInt32(result.TotalReward());
    totals.TotalExperience = ClampToInt32(result.TotalExperience());
    totals.TotalDayLength = result.TotalDayLength;
    return totals;
}

// Null entries are dropped, so the result can be shorter than cops and its indices need not match.
std::vector<PatrolCopData> CopyCops(const PatrolCopList& cops) {
    std::vector<PatrolCopData> copies;
    copies.reserve(cops.size());
    for (const auto& cop : cops)
        if (cop) copies.push_back(*cop);
    return copies;
}

CallReport MakeCallReport(const PatrolPoolConfig& pool, const CallResult& record,
                          const CallResultEvaluator* evaluator) {
    const CallConfig& call = record.Config();
    CallReport report;
    report.IdCall = record.IdCall();
    report.Point = call.Point;
    report.ConfigId = call.Id;
    report.Difficulty = call.Difficulty;
    report.DifficultyMultiplier = pool.GetDifficulty(call.Difficulty);
    report.RequiredExpSum = call.RequiredExpSum;
    report.IsFake = call.IsFake;
    report.CompleteTime = call.CompleteTime;
    report.SoftReward = pool.GetReward(call.Difficulty);
    // Both factors are widened first, so the product is exact before it is cut: 50 experience and
    // 3 officers give 150.
    report.SkillReward = ClampToInt32(static_cast<std::int64_t>(pool.GetExp(call.Difficulty)) *
                                      static_cast<std::int64_t>(record.PatrolCops.size()));
    report.ResponseTime = call.ResponseTime;
    // Without officers a requirement of 0 would make the chance NaN, so the field keeps its
    // initial value. Nothing caps the chance: 150 experience against 100 gives 1.5.
    if (evaluator && !record.PatrolCops.empty())
        report.SuccessProbability = static_cast<float>(evaluator->EvaluateProbability(call, record.PatrolCops));
    return report;
}

}  // namespace precinct::model
