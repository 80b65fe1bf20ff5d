// The condition and result texts of investigation cases, parsed once when the configuration loads.
//
// A condition is a variable name, which holds while the case has that variable (whatever its value),
// or "!" and a name, which holds while it has not. Only the first character negates: "!!x" tests that
// "!x" is absent.
// A result is trimmed of surrounding blanks and then reads keyword "(" name ["," value] ")":
//     set(x)      stores x with the empty text        set(x,v)   stores x with the text v
//     set(x, v)   stores x with " v" (values are kept as written)
//     remove(x)   removes x; removing an absent name does nothing
// Keywords are lower-case and touch their parenthesis; nothing may follow the closing one. Names are
// not empty and hold no blank, "(", ")" or ",": a name no condition could spell is an error, not a
// variable that silently never matches.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace precinct::model {

// A case's variables: presence of a name is what conditions test.
using InvestigationVariables = std::map<std::string, std::string, std::less<>>;

// A text the rules reject. The message quotes the text and says why.
class InvestigationRuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RuleCondition {
    std::string Name;
    bool Negated = false;

    bool Holds(const InvestigationVariables& variables) const { return variables.contains(Name) != Negated; }
    bool operator==(const RuleCondition&) const = default;
};

enum class RuleResultKind { Set, Remove };

struct RuleResult {
    RuleResultKind Kind = RuleResultKind::Set;
    std::string Name;
    std::string Value;  // Set only

    void ApplyTo(InvestigationVariables& variables) const;
    bool operator==(const RuleResult&) const = default;
};

namespace InvestigationRuleSyntax {

// Each throws InvestigationRuleError for a text the rules reject.
RuleCondition ParseCondition(std::string_view text);
RuleResult ParseResult(std::string_view text);
std::vector<RuleCondition> ParseConditions(const std::vector<std::string>& texts);
// The whole list is parsed before anything is returned, so a bad text anywhere applies nothing.
std::vector<RuleResult> ParseResults(const std::vector<std::string>& texts);

// Every condition holds; an empty list always holds.
bool AllHold(const InvestigationVariables& variables, const std::vector<RuleCondition>& conditions);
// In list order. Parsed results cannot fail, so the list applies whole.
void Apply(InvestigationVariables& variables, const std::vector<RuleResult>& results);

}  // namespace InvestigationRuleSyntax

}  // namespace precinct::model
