/*
 * Turns the configuration rows of cases and actions into linked, checked objects. An action parses
 * its own rule texts and skips those that fail; a case then finds its actions by id, asks each for
 * its rule problem and throws with both ids, so a bad text stops the load through a case that
 * lists the action. The linked actions are plain pointers to entities owned elsewhere, and these
 * must stay in place while the case is used. Lookups read those links, so they find nothing before
 * PostParse has run.
 */
#include "model/investigations/InvestigationConfigs.h"

#include <algorithm>
#include <cmath>

#include "model/config/ModelEntityTypes.h"

namespace precinct::model {

namespace {

// Ten years: longer than any stage a player would wait for, short enough for every clock.
constexpr float MaxActionSeconds = 10.0f * 365 * 24 * 3600;

// Refuses an id holding any one separator. With "a:b" as an action id, the stage timer id would
// split into one part too many. An empty id passes, so callers that can't accept one check for it
// themselves.
void RequirePlainId(const std::string& id, const std::string& what) {
    if (id.find_first_of(InvestigationIdSeparators) != std::string::npos)
        throw InvestigationConfigError(what + " '" + id + "' holds one of \"" + std::string(InvestigationIdSeparators) +
                                       "\"");
}

}  // namespace

// Binds the raw row; ParsedConditions and ParsedResults are absent because PostParse derives them
// from the texts.
void InvestigationActionConfig::DescribeFields(EntityFields<InvestigationActionConfig>& f) {
    f.Field("LidName", &InvestigationActionConfig::LidName)
        .Field("LidDesc", &InvestigationActionConfig::LidDesc)
        .Field("LidResult", &InvestigationActionConfig::LidResult)
        .Field("SkipHardCost", &InvestigationActionConfig::SkipHardCost)
        .Field("ActionTimer", &InvestigationActionConfig::ActionTimer)
        .Field("Conditions", &InvestigationActionConfig::Conditions)
        .Field("Results", &InvestigationActionConfig::Results)
        .Field("Departments", &InvestigationActionConfig::Departments)
        .Field("ExpReward", &InvestigationActionConfig::ExpReward);
}

// Parses the raw texts again and throws the parsed values away, so the answer doesn't depend on
// whether this action's PostParse has already run. Conditions come before results, and the first
// failure ends the search.
std::optional<std::string> InvestigationActionConfig::RuleProblem() const {
    for (const auto& text : Conditions) {
        try {
            InvestigationRuleSyntax::ParseCondition(text);
        } catch (const InvestigationRuleError& error) {
            return std::string(error.what());
        }
    }
    for (const auto& text : Results) {
        try {
            InvestigationRuleSyntax::ParseResult(text);
        } catch (const InvestigationRuleError& error) {
            return std::string(error.what());
        }
    }
    return std::nullopt;
}

void InvestigationActionConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    RequirePlainId(Id, "The action id");
    for (const auto& room : Departments) {
        // RequirePlainId lets an empty text through, and an empty room stands for a stage outside
        // the station, so it can't name a department.
        if (room.empty()) throw InvestigationConfigError("The action " + Id + " names an empty department");
        RequirePlainId(room, "The department of action " + Id);
    }
    // The finite check is needed for NaN, which compares false with both bounds and would pass
    // them. Zero is allowed; the upper bound is 315,360,000 seconds.
    if (!std::isfinite(ActionTimer) || ActionTimer < 0 || ActionTimer > MaxActionSeconds)
        throw InvestigationConfigError("The action " + Id + " lasts " + std::to_string(ActionTimer) +
                                       " seconds, outside 0 to ten years");
    if (SkipHardCost < 0 || ExpReward < 0)
        throw InvestigationConfigError("The action " + Id + " has a negative skip cost or experience reward");
    // Emptied first so that parsing the same row again doesn't append every rule twice.
    ParsedConditions.clear();
    ParsedResults.clear();
    // A skipped condition makes CanBeApplied less strict than the row asks, so rely on the parsed
    // lists after RuleProblem has returned none, as the case's PostParse requires.
    for (const auto& text : Conditions) {
        try {
            ParsedConditions.push_back(InvestigationRuleSyntax::ParseCondition(text));
        } catch (const InvestigationRuleError&) {
        }
    }
    for (const auto& text : Results) {
        try {
            ParsedResults.push_back(InvestigationRuleSyntax::ParseResult(text));
        } catch (const InvestigationRuleError&) {
        }
    }
}

// The two reward members go through constants because a Latin C typed here would look the same and
// not match the bundle's spelling.
void InvestigationConfig::DescribeFields(EntityFields<InvestigationConfig>& f) {
    f.Field("Order", &InvestigationConfig::Order)
        .Field("LidName", &InvestigationConfig::LidName)
        .Field("LidDesc", &InvestigationConfig::LidDesc)
        .Field("LidResult", &InvestigationConfig::LidResult)
        .Field("LidCriminalName", &InvestigationConfig::LidCriminalName)
        .Field("GroupingName", &InvestigationConfig::GroupingName)
        .Field("CriminalIconPath", &InvestigationConfig::CriminalIconPath)
        .Field("GroupingIconPath", &InvestigationConfig::GroupingIconPath)
        .Field("IconPath", &InvestigationConfig::IconPath)
        .Field("TimeCountdown", &InvestigationConfig::TimeCountdown)
        .Field("DifficultyRatingStar", &InvestigationConfig::DifficultyRatingStar)
        .Field(HardCurrencyRewardMember, &InvestigationConfig::HardCurrencyReward)
        .Field(SoftCurrencyRewardMember, &InvestigationConfig::SoftCurrencyReward)
        .Field("ImageShiftX", &InvestigationConfig::ImageShiftX)
        .Field("Actions", &InvestigationConfig::Actions)
        .Field("Results", &InvestigationConfig::Results);
}

const InvestigationActionConfig* InvestigationConfig::FindAction(std::string_view actionId) const {
    for (const auto* action : CachedActions)
        if (action->Id == actionId) return action;
    return nullptr;
}

// Departments [lab, garage] and [garage, jail] give lab, garage, jail. The linear search keeps
// that order, which a sorted set would lose.
std::vector<std::string> InvestigationConfig::GetAllRequiredDepartments() const {
    std::vector<std::string> rooms;
    for (const auto* action : CachedActions)
        for (const auto& room : action->Departments)
            if (std::find(rooms.begin(), rooms.end(), room) == rooms.end()) rooms.push_back(room);
    return rooms;
}

void InvestigationConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    RequirePlainId(Id, "The investigation id");
    if (HardCurrencyReward < 0 || SoftCurrencyReward < 0)
        throw InvestigationConfigError("Investigation " + Id + " has a negative reward");
    CachedActions.clear();
    CachedActions.reserve(Actions.size());
    for (const auto& actionId : Actions) {
        // A null ends the load here, so CachedActions holds no null and the loops over it
        // dereference without a check.
        const auto* action = allEntities.FindAs<InvestigationActionConfig>(actionId);
        if (!action)
            throw InvestigationConfigError("Couldn't find action for Investigation " + Id + ": '" + actionId + "'");
        // Comparing pointers is enough, as the same id finds the same entity. A repeated action
        // would be offered twice and use up two places of the offer limit.
        if (std::find(CachedActions.begin(), CachedActions.end(), action) != CachedActions.end())
            throw InvestigationConfigError("Investigation " + Id + " lists the action " + actionId + " twice");
        if (auto problem = action->RuleProblem())
            throw InvestigationConfigError("Investigation " + Id + ", action " + actionId + ": " + *problem);
        CachedActions.push_back(action);
    }
    try {
        // Assigned as a whole, so a repeated load replaces the starting results instead of adding
        // to them.
        ParsedResults = InvestigationRuleSyntax::ParseResults(Results);
    } catch (const InvestigationRuleError& error) {
        throw InvestigationConfigError("Investigation " + Id + ", starting results: " + error.what());
    }
}

bool InvestigationConfig::Validate(const EntityMap& allEntities) const {
    platform::NullLog quiet;
    return Validate(allEntities, quiet);
}

// Stops at the first missing action, so one error is logged and the base check isn't reached in
// that case.
bool InvestigationConfig::Validate(const EntityMap& allEntities, platform::ILog& log) const {
    for (const auto& actionId : Actions) {
        if (!allEntities.FindAs<InvestigationActionConfig>(actionId)) {
            log.Error("Couldn't find action for Investigation " + Id);
            return false;
        }
    }
    return EntityWithId::Validate(allEntities);
}

void RegisterInvestigationEntities(framework::EntityRegistry& registry) {
    registry.Register<InvestigationActionConfig>(std::string(ConfigTypeNames::Namespace) + "InvestigationActionConfig");
    registry.Register<InvestigationConfig>(std::string(ConfigTypeNames::Namespace) + "InvestigationConfig");
}

}  // namespace precinct::model
