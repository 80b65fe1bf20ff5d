/*
 * Writes the language choice as a small JSON record and reads it back without letting malformed
 * text throw a parse error.
 */
#include "framework/localization/SavedLanguage.h"

#include "platform/json/Json.h"

namespace precinct::framework {

std::string SavedLanguage::ToJson() const { return nlohmann::json{{"Locale", Locale}}.dump(); }

SavedLanguage::ReadResult SavedLanguage::Read(std::string_view json, std::string_view deviceLanguage) {
    // The result starts with the device language, so each early return already carries the right
    // value and fail only adds the problem.
    ReadResult result{SavedLanguage{std::string(deviceLanguage)}, std::nullopt};
    const auto fail = [&](std::string problem) {
        result.Problem = std::move(problem);
        return result;
    };
    nlohmann::json record;
    try {
        record = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception&) {
        return fail(json.empty() ? "the stored text is empty" : "the stored text is not JSON");
    }
    if (!record.is_object()) return fail("the stored text is not a JSON object");
    const auto it = record.find("Locale");
    if (it == record.end()) return result;
    // The type test must come first, because get_ref throws on a value that is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) return fail("\"Locale\" is not a language name");
    result.Value.Locale = it->get<std::string>();
    return result;
}

}  // namespace precinct::framework
