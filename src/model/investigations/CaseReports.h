// What the investigation analytics events report of a case and of one of its actions, taken from
// their configuration; the commands and the case window send the same records.
#pragma once

#include "model/analytics/AnalyticExtensions.h"
#include "model/investigations/InvestigationConfigs.h"

namespace precinct::model {

CaseReport ReportOf(const InvestigationConfig& config);
CaseStageReport ReportOf(const InvestigationActionConfig& action);

}  // namespace precinct::model
