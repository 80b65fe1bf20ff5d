/*
 * Offers a button for each of four languages and switches only to those the localization manager
 * lists. Each button depends on a hidden check, and both the check and the switch go through
 * Ships, so they cannot disagree about what is available.
 */
#include "cheats/classes/LocalizationCheats.h"

#include <algorithm>

#include "platform/log/Errors.h"

namespace precinct::cheats {

// The ids in DependsOn must match those of the hidden entries below.
framework::CheatClass<LocalizationCheats> LocalizationCheats::DescribeCheats() {
    using C = LocalizationCheats;
    const framework::CheatGroupMarker group{"localizationGroup", "Localization"};
    return {
        .Name = "Localization",
        .Methods = {{&C::SetRussian, "setRussian", "Russian", {.Group = group, .DependsOn = {"russianShipped"}}},
                    {&C::SetEnglish, "setEnglish", "English", {.Group = group, .DependsOn = {"englishShipped"}}},
                    {&C::SetGerman, "setGerman", "German", {.Group = group, .DependsOn = {"germanShipped"}}},
                    {&C::SetJapanese, "setJapanese", "Japanese", {.Group = group, .DependsOn = {"japaneseShipped"}}},
                    {&C::RussianShipped, "russianShipped", "", {.Group = group, .Hidden = true}},
                    {&C::EnglishShipped, "englishShipped", "", {.Group = group, .Hidden = true}},
                    {&C::GermanShipped, "germanShipped", "", {.Group = group, .Hidden = true}},
                    {&C::JapaneseShipped, "japaneseShipped", "", {.Group = group, .Hidden = true}}}};
}

bool LocalizationCheats::Ships(const std::string& language) const {
    const auto shipped = _localization.Locales();
    // The match is exact, including case.
    return std::find(shipped.begin(), shipped.end(), language) != shipped.end();
}

void LocalizationCheats::SwitchLocale(const std::string& language) {
    // Checked again here, because a setter can be called without its hidden check; the locale
    // stays unchanged when this throws.
    if (!Ships(language)) throw platform::ArgumentError("The game does not ship the language " + language);
    _localization.SetLocale(language);
}

}  // namespace precinct::cheats
