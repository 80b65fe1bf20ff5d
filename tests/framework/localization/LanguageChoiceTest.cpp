/*
 * Checks how the starting language is chosen: from the stored JSON, or from the locale names of
 * the device's environment. Reading the stored text gives a value together with an optional
 * problem, so a caller gets a usable language even from broken input. The environment tests pass a
 * lookup function in place of the process's real variables.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/localization/DeviceLanguage.h"
#include "framework/localization/SavedLanguage.h"

namespace precinct::framework {
namespace {

// A missing member is normal and quietly gives the default. Text that does not parse, a root that
// is no object, and a member that is empty or no string give the same default but also report a
// problem.
TEST(SavedLanguageTest, ReadTable) {
    struct Case {
        const char* Stored;
        const char* Locale;
        bool Problem;
    };
    const Case cases[] = {
        {"{}", "Device", false},
        {R"({"Locale":"Russian"})", "Russian", false},
        {R"({"Locale":"Klingon"})", "Klingon", false},  // unknown names stay; lookup falls back later
        {R"({"Other":1})", "Device", false},
        {"", "Device", true},
        {"not json", "Device", true},
        {"{\"Locale\":", "Device", true},
        {"[\"Russian\"]", "Device", true},
        {R"({"Locale":5})", "Device", true},
        {R"({"Locale":""})", "Device", true},
        {R"({"Locale":null})", "Device", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        const auto read = SavedLanguage::Read(c.Stored, "Device");
        EXPECT_EQ(read.Value.Locale, c.Locale);
        EXPECT_EQ(read.Problem.has_value(), c.Problem);
    }
}

TEST(SavedLanguageTest, WritesTheSingleMember) {
    EXPECT_EQ(SavedLanguage{"Russian"}.ToJson(), R"({"Locale":"Russian"})");
    // The fallback "x" would show up here if the written text could not be read back.
    EXPECT_EQ(SavedLanguage::Read(SavedLanguage{"Русский"}.ToJson(), "x").Value.Locale, "Русский");
}

TEST(DeviceLanguageTest, PosixLocaleNames) {
    // The part before the underscore, dot or at sign decides, whatever its case: "uk_UA.utf8@euro"
    // is looked up as "uk". Unknown codes end in English.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"en_US.UTF-8", "English"},
        {"en_GB", "English"},       {"de", "German"},
        {"RU_ru", "Russian"},       {"uk_UA.utf8@euro", "Ukrainian"},
        {"C", "English"},           {"C.UTF-8", "English"},
        {"POSIX", "English"},       {"", "English"},
        {"xx_YY", "English"},
    };
    for (const auto& [posix, language] : cases) EXPECT_EQ(LanguageFromPosixLocale(posix), language) << posix;
}

TEST(DeviceLanguageTest, EnvironmentPrecedence) {
    using Env = std::map<std::string, std::string>;
    // LC_ALL wins over LC_MESSAGES, which wins over LANG.
    const std::pair<Env, const char*> cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, "Russian"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "French"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "de_DE"}}, "German"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", ""}}, "Russian"},  // set but empty does not count
        {{}, "English"},
    };
    for (const auto& [env, language] : cases) {
        // The init capture binds the map by reference under its own name; the map lives in the
        // cases array and so outlasts the device object.
        const EnvironmentDeviceLanguage device([&env = env](const char* name) -> std::optional<std::string> {
            const auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        });
        EXPECT_EQ(device.SystemLanguage(), language);
    }
}

}  // namespace
}  // namespace precinct::framework
