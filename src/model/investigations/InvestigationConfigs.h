// The configuration of investigation cases: a case (InvestigationConfig) lists its actions
// (InvestigationActionConfig), the stages a player can run. Their condition and result texts are
// parsed when the configuration loads; a text the rules reject, an action id that names nothing and
// an id that cannot sit in a route or a stage timer id fail the load, naming the case, the action and
// the text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityRegistry.h"
#include "framework/config/EntityWithId.h"
#include "model/investigations/InvestigationRuleSyntax.h"
#include "platform/log/Log.h"

namespace precinct::model {

using framework::EntityFields;
using framework::EntityMap;
using framework::EntityWithId;

// An investigation row no case could be played with.
class InvestigationConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The characters that separate the parts of a route ("/", "?", "&", "=") and of a stage timer id
// (":"); no case, action or department id may hold one.
inline constexpr std::string_view InvestigationIdSeparators = "/?&=:";

class InvestigationActionConfig : public EntityWithId {
public:
    std::string LidName;            // also the stage notification's title
    std::string LidDesc;            // also the stage notification's body
    std::string LidResult;          // shown for the finished stage
    std::int32_t SkipHardCost = 0;  // "HardCurrency" to finish the running stage at once; 0: no skip
    float ActionTimer = 0;          // seconds before the room's speed-up
    std::vector<std::string> Conditions;
    std::vector<std::string> Results;
    std::vector<std::string> Departments;  // room ids; the first is the room the stage occupies
    std::int32_t ExpReward = 0;

    // Parsed by PostParse; only what parsed (RuleProblem names the rest).
    std::vector<RuleCondition> ParsedConditions;
    std::vector<RuleResult> ParsedResults;

    // The room the stage occupies: the first department, or null for a stage outside the station.
    const std::string* Room() const { return Departments.empty() ? nullptr : &Departments.front(); }
    // Every condition holds on the variables; an action without conditions always does.
    bool CanBeApplied(const InvestigationVariables& variables) const {
        return InvestigationRuleSyntax::AllHold(variables, ParsedConditions);
    }
    // The first thing of this row the rules reject ("result 'setx': ..."), or none.
    std::optional<std::string> RuleProblem() const;

    // Parses the texts it can (the case's check reports the others with the case's id); refuses ids
    // with separators and times or amounts no stage could run with.
    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<InvestigationActionConfig>& f);
};

class InvestigationConfig : public EntityWithId {
public:
    std::int32_t Order = 0;
    std::string LidName;
    std::string LidDesc;
    std::string LidResult;
    std::string LidCriminalName;
    std::string GroupingName;  // the gang the case belongs to ("gang_id"); empty outside any gang
    std::string CriminalIconPath;
    std::string GroupingIconPath;
    std::string IconPath;
    float TimeCountdown = 0;
    std::int32_t DifficultyRatingStar = 0;  // 0 to 5
    // The bundle's members "HardСurrencyReward" and "SoftСurrencyReward" spell Currency with a
    // Cyrillic capital Es; the code keeps the Latin spelling.
    std::int32_t HardCurrencyReward = 0;
    std::int32_t SoftCurrencyReward = 0;
    std::int32_t ImageShiftX = 0;
    std::vector<std::string> Actions;  // action ids in offering order
    std::vector<std::string> Results;  // the starting variables, applied when the state is created

    // Linked by PostParse.
    std::vector<const InvestigationActionConfig*> CachedActions;
    std::vector<RuleResult> ParsedResults;

    // The case's action of that id, or null.
    const InvestigationActionConfig* FindAction(std::string_view actionId) const;
    // Every department of the cached actions, each once, in the order first met.
    std::vector<std::string> GetAllRequiredDepartments() const;

    // Links the actions and parses the starting results; an InvestigationConfigError naming the case
    // (and the action and text) for anything the case could not be played with.
    void PostParse(const EntityMap& allEntities) override;
    // The base check, then every action id names an action: otherwise logs "Couldn't find action for
    // Investigation <Id>" and fails.
    bool Validate(const EntityMap& allEntities) const override;
    bool Validate(const EntityMap& allEntities, platform::ILog& log) const;
    static void DescribeFields(EntityFields<InvestigationConfig>& f);
};

// The bundle members of the rewards, with their Cyrillic capital Es (U+0421).
inline constexpr const char* HardCurrencyRewardMember = "Hard\xD0\xA1urrencyReward";
inline constexpr const char* SoftCurrencyRewardMember = "Soft\xD0\xA1urrencyReward";

// Registers both classes under their bundle names.
void RegisterInvestigationEntities(framework::EntityRegistry& registry);

}  // namespace precinct::model
