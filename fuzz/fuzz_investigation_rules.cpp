// The rule parser on any text: a text either parses into a condition or result that reads back the
// way it was meant, or is rejected with an InvestigationRuleError; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/investigations/InvestigationRuleSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace precinct::model;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const RuleResult result = InvestigationRuleSyntax::ParseResult(text);
        if (result.Name.empty()) std::abort();
        InvestigationVariables variables;
        result.ApplyTo(variables);
        if (variables.contains(result.Name) != (result.Kind == RuleResultKind::Set)) std::abort();
    } catch (const InvestigationRuleError&) {
    }
    try {
        const RuleCondition condition = InvestigationRuleSyntax::ParseCondition(text);
        const InvestigationVariables variables{{condition.Name, ""}};
        if (condition.Holds(variables) == condition.Negated) std::abort();
    } catch (const InvestigationRuleError&) {
    }
    return 0;
}
