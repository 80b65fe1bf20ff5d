// The figures of a patrol day as the analytics builders take them.
#pragma once

#include <vector>

#include "model/analytics/AnalyticExtensions.h"
#include "model/patrol/CallResultEvaluator.h"
#include "model/patrol/MatchParameters.h"

namespace precinct::model {

// The totals of the result (counts and the shown reward and experience, each cut to the int range).
DayTotals MakeDayTotals(const MatchResult& result);
// Plain copies of the day copies, in order.
std::vector<PatrolCopData> CopyCops(const PatrolCopList& cops);
// What "call" reports of a record: pool reward and experience without the station bonus, and the
// success chance of the officers sent (0 without officers or without an evaluator).
CallReport MakeCallReport(const PatrolPoolConfig& pool, const CallResult& record, const CallResultEvaluator* evaluator);

}  // namespace precinct::model
