// The player's language choice, kept in the preference "SavedLanguage" as {"Locale": "<name>"}.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace precinct::framework {

struct SavedLanguage {
    static constexpr std::string_view PreferenceKey = "SavedLanguage";

    std::string Locale;

    std::string ToJson() const;

    struct ReadResult;
    // Reads a stored choice. A record without "Locale" keeps the device language; text that is not
    // such a record (not JSON, not an object, a "Locale" that is not a non-empty text) also gives the
    // device language, with the problem described so the caller can warn.
    static ReadResult Read(std::string_view json, std::string_view deviceLanguage);
};

struct SavedLanguage::ReadResult {
    SavedLanguage Value;
    std::optional<std::string> Problem;
};

}  // namespace precinct::framework
