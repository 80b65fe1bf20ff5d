/*
 * Turns the environment's locale settings into a language name. SystemLanguage walks the variables
 * through the _lookup function and passes the first usable value to LanguageFromPosixLocale, which
 * matches its language code against a fixed table. Both fall back to DefaultLanguage, so a caller
 * gets a name even when nothing matches.
 */
#include "framework/localization/DeviceLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace precinct::framework {
namespace {

constexpr std::string_view DefaultLanguage = "English";

// ISO 639-1 codes of the languages a player's device may name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 38> Languages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},   {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},      {"da", "Danish"},   {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"}, {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"ja", "Japanese"}, {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},    {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sv", "Swedish"},    {"tr", "Turkish"},  {"uk", "Ukrainian"},
}};

}  // namespace

std::string LanguageFromPosixLocale(std::string_view posixLocale) {
    // language[_territory][.codeset][@modifier]
    const auto code = posixLocale.substr(0, posixLocale.find_first_of("_.@"));
    // Without a separator, find_first_of gives npos and the whole text is the code. "ca@valencia"
    // leaves "ca", and "C" becomes "c", which has no entry.
    std::string lower(code);
    for (auto& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& [iso, name] : Languages)
        if (iso == lower) return std::string(name);
    return std::string(DefaultLanguage);
}

EnvironmentDeviceLanguage::EnvironmentDeviceLanguage()
    : _lookup([](const char* name) -> std::optional<std::string> {
          // getenv's pointer belongs to the environment and a later change may invalidate it, so
          // the value is copied; null must not reach std::string.
          const char* value = std::getenv(name);
          if (!value) return std::nullopt;
          return std::string(value);
      }) {}

std::string EnvironmentDeviceLanguage::SystemLanguage() const {
    // The first non-empty value decides even if its language is unknown: LC_ALL=C with LANG=ru_RU
    // gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = _lookup(name);
        if (value && !value->empty()) return LanguageFromPosixLocale(*value);
    }
    return std::string(DefaultLanguage);
}

}  // namespace precinct::framework
