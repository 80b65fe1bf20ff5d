/*
 * Turns the condition and result texts of investigation cases into small structs, then tests and
 * applies those structs against a case's variables. Parsing throws InvestigationRuleError on the
 * first bad text. ParseCondition and ParseResult share one name check, so a result cannot store a
 * name that no condition could spell. AllHold and Apply work on the parsed structs alone and never
 * look at the texts again.
 */
#include "model/investigations/InvestigationRuleSyntax.h"

namespace precinct::model {

namespace {

constexpr std::string_view Blanks = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
    // Returns a view into the caller's characters, not a copy. For " set(x) " the first non-blank
    // is at 1 and the last at 6, so 6 characters from 1 remain. A text of blanks alone returns
    // early, because substr from npos would throw std::out_of_range.
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Empty when the name is fine, else why not.
std::string NameProblem(std::string_view name) {
    if (name.empty()) return "the variable name is empty";
    if (name.find_first_of(Blanks) != std::string_view::npos) return "the variable name holds a blank";
    if (name.find_first_of("(),") != std::string_view::npos) return "the variable name holds '(', ')' or ','";
    return {};
}

// Being noreturn, it lets ParseResult go on after a check as if the check had passed, for example
// using open as a real position.
[[noreturn]] void RejectResult(std::string_view text, const std::string& why) {
    throw InvestigationRuleError("Can not apply '" + std::string(text) + "': " + why);
}

}  // namespace

void RuleResult::ApplyTo(InvestigationVariables& variables) const {
    if (Kind == RuleResultKind::Remove) {
        if (auto it = variables.find(Name); it != variables.end()) variables.erase(it);
        return;
    }
    variables.insert_or_assign(Name, Value);
}

namespace InvestigationRuleSyntax {

RuleCondition ParseCondition(std::string_view text) {
    RuleCondition condition;
    std::string_view name = text;
    // Conditions are not trimmed, unlike results: " x" fails the name check because of its blank.
    // "!" alone leaves an empty name and fails too.
    if (name.starts_with('!')) {
        condition.Negated = true;
        name.remove_prefix(1);
    }
    if (const std::string why = NameProblem(name); !why.empty())
        throw InvestigationRuleError("Bad condition '" + std::string(text) + "': " + why);
    condition.Name = std::string(name);
    return condition;
}

RuleResult ParseResult(std::string_view raw) {
    const std::string_view text = Trim(raw);
    const auto open = text.find('(');
    if (open == std::string_view::npos) RejectResult(text, "expected set(name[,value]) or remove(name)");
    // The keyword is all that stands before the first parenthesis and is compared exactly, so "set
    // (x)" fails with the keyword "set ".
    const std::string_view keyword = text.substr(0, open);
    RuleResult result;
    if (keyword == "set") {
        result.Kind = RuleResultKind::Set;
    } else if (keyword == "remove") {
        result.Kind = RuleResultKind::Remove;
    } else {
        RejectResult(text, "unknown keyword '" + std::string(keyword) + "'");
    }
    // Must come before the cut below. A text that ends with ')' has at least open + 2 characters,
    // so the length cannot wrap below zero; "set(" is stopped here.
    if (!text.ends_with(')')) RejectResult(text, "nothing may follow the closing parenthesis");
    // For "set(x,v)" open is 3 and the size 8, so 3 characters from 4 are taken: "x,v".
    const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    // Also catches two results in one text: "set(x)(y)" does end with ')', but its inside is
    // "x)(y".
    if (inside.find_first_of("()") != std::string_view::npos) RejectResult(text, "parentheses do not nest");
    const auto comma = inside.find(',');
    // Without a comma the count is npos, and substr then takes the whole inside as the name.
    const std::string_view name = inside.substr(0, comma);
    if (const std::string why = NameProblem(name); !why.empty()) RejectResult(text, why);
    result.Name = std::string(name);
    // "set(x,)" passes with an empty value and so equals "set(x)", while "remove(x,)" is refused
    // for its comma alone.
    if (comma != std::string_view::npos) {
        if (result.Kind == RuleResultKind::Remove) RejectResult(text, "remove takes one name");
        const std::string_view value = inside.substr(comma + 1);
        if (value.find(',') != std::string_view::npos) RejectResult(text, "set takes a name and one value");
        result.Value = std::string(value);
    }
    return result;
}

std::vector<RuleCondition> ParseConditions(const std::vector<std::string>& texts) {
    std::vector<RuleCondition> conditions;
    conditions.reserve(texts.size());
    for (const auto& text : texts) conditions.push_back(ParseCondition(text));
    return conditions;
}

std::vector<RuleResult> ParseResults(const std::vector<std::string>& texts) {
    std::vector<RuleResult> results;
    results.reserve(texts.size());
    for (const auto& text : texts) results.push_back(ParseResult(text));
    return results;
}

bool AllHold(const InvestigationVariables& variables, const std::vector<RuleCondition>& conditions) {
    for (const auto& condition : conditions)
        if (!condition.Holds(variables)) return false;
    return true;
}

// Order matters when a name occurs twice: set(x) then remove(x) leaves x absent, the reverse
// leaves it present.
void Apply(InvestigationVariables& variables, const std::vector<RuleResult>& results) {
    for (const auto& result : results) result.ApplyTo(variables);
}

}  // namespace InvestigationRuleSyntax

}  // namespace precinct::model
