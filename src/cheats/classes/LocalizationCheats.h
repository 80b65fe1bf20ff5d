// Switches the game's language. Only the languages the game ships can be chosen; the others show as
// unavailable.
#pragma once

#include <string>

#include "framework/cheats/CheatClass.h"
#include "framework/localization/LocalizationManager.h"

namespace precinct::cheats {

class LocalizationCheats {
public:
    explicit LocalizationCheats(framework::ILocalizationManager& localization) : _localization(localization) {}
    static framework::CheatClass<LocalizationCheats> DescribeCheats();

    void SetRussian() { SwitchLocale("Russian"); }
    void SetEnglish() { SwitchLocale("English"); }
    void SetGerman() { SwitchLocale("German"); }
    void SetJapanese() { SwitchLocale("Japanese"); }
    bool RussianShipped() const { return Ships("Russian"); }
    bool EnglishShipped() const { return Ships("English"); }
    bool GermanShipped() const { return Ships("German"); }
    bool JapaneseShipped() const { return Ships("Japanese"); }

private:
    // Throws platform::ArgumentError for a language the game does not ship.
    void SwitchLocale(const std::string& language);
    bool Ships(const std::string& language) const;

    framework::ILocalizationManager& _localization;
};

}  // namespace precinct::cheats
