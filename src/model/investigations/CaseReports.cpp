/*
 * Copies the reported figures out of the configuration into plain records, with the number of
 * stages taken from the length of the action list.
 */
#include "model/investigations/CaseReports.h"

namespace precinct::model {

CaseReport ReportOf(const InvestigationConfig& config) {
    return {config.Id,
            config.DifficultyRatingStar,
            config.SoftCurrencyReward,
            config.HardCurrencyReward,
            static_cast<std::int32_t>(config.Actions.size()),
            config.GroupingName};
}

CaseStageReport ReportOf(const InvestigationActionConfig& action) {
    // An action without a room is reported with an empty room name.
    return {action.ExpReward, action.Room() ? *action.Room() : std::string(), action.ActionTimer};
}

}  // namespace precinct::model
