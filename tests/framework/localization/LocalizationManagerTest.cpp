/*
 * Follows the language manager through its life: choosing a language when built, loading the
 * bundle at the first SetLocale, switching, failing and notifying. Preferences, resources, device
 * language and log belong to the fixture, so several managers made in one test share them like
 * successive runs of a program. The tests read the outcome from what is stored, what is logged and
 * how often listeners are called. A load replaces the text table, while a refused or failed switch
 * must leave language, texts and stored choice as they were.
 */
#include <gtest/gtest.h>

#include "LocalizationFakes.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/prefs/MemoryPreferences.h"

namespace precinct::framework {
namespace {

using platform::CaptureLog;
using platform::LogLevel;
using testing::FixedDeviceLanguage;
using testing::MemoryResources;

// The format "{0:00}" pads to two digits, so 3 becomes "03".
constexpr const char* Bundle =
    R"({"English": {"Hello": "Hello", "Count": "{0:00} left"}, "Russian": {"Hello": "Привет", "Count": "осталось {0:00}"}})";
constexpr const char* BundlePath = "BinConfigs/Locales";

class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest() { resources.Files[BundlePath] = Bundle; }

    // Each manager gets a counting listener before the test adds its own. A second call gives a
    // manager with nothing loaded, but with the preferences and the counter left by the first.
    std::unique_ptr<LocalizationManager> Make() {
        auto manager = std::make_unique<LocalizationManager>(prefs, resources, device, log);
        manager->AddOnLocaleChanged([this] { ++changes; });
        return manager;
    }
    std::string Hello(const LocalizationManager& m) { return m.Converter()->GetString("Hello"); }
    std::string Stored() { return prefs.GetString("SavedLanguage", "<none>"); }
    bool Logged(LogLevel level, std::string_view fragment) {
        for (const auto& line : log.Lines())
            if (line.Level == level && line.Text.find(fragment) != std::string::npos) return true;
        return false;
    }

    platform::MemoryPreferences prefs;
    MemoryResources resources;
    FixedDeviceLanguage device{"Russian"};
    CaptureLog log;
    int changes = 0;
};

TEST_F(LocalizationManagerTest, FirstRunLoadsTheDeviceLanguageAndStoresIt) {
    auto manager = Make();
    // Nothing is stored yet, so the device's language is taken. The constructor just picks it; no
    // text is loaded.
    EXPECT_EQ(manager->Locale(), "Russian");
    EXPECT_EQ(Hello(*manager), "Hello");  // before the first load a key comes back as itself
    EXPECT_EQ(manager->Converter()->GetString("Count", {1}), "Count");
    EXPECT_EQ(manager->Hash(), "");

    // Setting the language already chosen is no empty step: it triggers the load, fills the table
    // and writes the choice.
    manager->SetLocale(manager->Locale());
    EXPECT_EQ(Hello(*manager), "Привет");
    EXPECT_EQ(manager->Converter()->GetString("Count", {3}), "осталось 03");
    EXPECT_EQ(Stored(), R"({"Locale":"Russian"})");
    EXPECT_EQ(manager->Hash(), "Locales");
    EXPECT_EQ(changes, 2);  // once when the table is replaced, once at the end of the load
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[LocalizationManager]: manager created",
                               "[LocalizationManager] Switching to locale Russian",
                               "[LocalizationManager] Load localization",
                               "[LocalizationManager] Updating localization from source",
                               "[LocalizationManager] Switch locale to Russian",
                           }));
    EXPECT_EQ(manager->Locales(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(manager->Keys(), (LocaleKeySet{"Count", "Hello"}));
}

TEST_F(LocalizationManagerTest, SwitchingReusesTheSourceAndNotifiesTwice) {
    auto manager = Make();
    manager->SetLocale("Russian");
    // The table is held through a shared pointer. The switch gives the manager another table
    // instead of changing this one.
    const auto held = manager->Converter();
    changes = 0;
    log.Clear();
    manager->SetLocale("English");
    EXPECT_EQ(Hello(*manager), "Hello");
    EXPECT_EQ(held->GetString("Hello"), "Привет");  // a table held across the switch stays usable
    EXPECT_EQ(changes, 2);
    // Just one read after two switches: the parsed bundle is kept, and the second switch picks
    // another table from it.
    EXPECT_EQ(resources.Reads, 1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[LocalizationManager] Switching to locale English",
                                                     "[LocalizationManager] Switch locale to English"}));
    EXPECT_EQ(Stored(), R"({"Locale":"English"})");

    const int commits = prefs.CommitCount();
    manager->SetLocale("English");  // the same value reloads the table and writes again
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
}

TEST_F(LocalizationManagerTest, LanguageMissingFromTheBundle) {
    device.Language = "German";
    auto manager = Make();
    manager->SetLocale(manager->Locale());
    // This "Hello" is the English text, used because the bundle has no German. The choice itself
    // stays German and is stored so.
    EXPECT_EQ(Hello(*manager), "Hello");
    EXPECT_FALSE(Logged(LogLevel::Warning, "Can not found"));
    EXPECT_EQ(manager->Locale(), "German");
    EXPECT_EQ(Stored(), R"({"Locale":"German"})");

    resources.Files[BundlePath] = R"({"Russian": {"Hello": "Привет"}})";
    // A new manager is needed because the first one keeps the bundle it has already parsed.
    // Without English there is nothing to fall back to, so "Hello" below is the key itself and a
    // warning is logged.
    auto withoutEnglish = Make();
    withoutEnglish->SetLocale("German");
    EXPECT_EQ(Hello(*withoutEnglish), "Hello");
    EXPECT_TRUE(Logged(LogLevel::Warning, "Can not found locale German"));
}

TEST_F(LocalizationManagerTest, StoredChoiceTable) {
    struct Case {
        const char* Stored;
        const char* Locale;
        const char* Hello;
        bool Warns;
    };
    const Case cases[] = {
        {R"({"Locale":"English"})", "English", "Hello", false},
        {"{}", "Russian", "Привет", false},
        {R"({"Locale":"Klingon"})", "Klingon", "Hello", false},  // unknown: English texts, the choice stays
        {"", "Russian", "Привет", true},
        {"{broken", "Russian", "Привет", true},
        {R"({"Locale":7})", "Russian", "Привет", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        // Stands for what an earlier run left behind. It must be set before Make, since the stored
        // choice is read, and a warning logged, during construction.
        prefs.SetString("SavedLanguage", c.Stored);
        log.Clear();
        auto manager = Make();
        EXPECT_EQ(manager->Locale(), c.Locale);
        EXPECT_EQ(Logged(LogLevel::Warning, "[LocalizationManager] The saved language is unreadable"), c.Warns);
        manager->SetLocale(manager->Locale());
        EXPECT_EQ(Hello(*manager), c.Hello);
        // The switch overwrites unreadable text with a proper entry, so a broken choice is
        // reported once and not at each start.
        EXPECT_EQ(Stored(), SavedLanguage{c.Locale}.ToJson());
    }
}

TEST_F(LocalizationManagerTest, FailedFirstLoadKeepsEverythingAsItWas) {
    // Three ways for a load to fail: no resource at all, text that is not JSON, and JSON whose
    // entry is a number instead of a text.
    for (const char* bundle : {static_cast<const char*>(nullptr), "{not json", R"({"English": {"Hello": 1}})"}) {
        prefs.SetString("SavedLanguage", R"({"Locale":"English"})");
        // Taken after the test's own write, so the later comparison sees just what the failed
        // switch might have written.
        const int commits = prefs.CommitCount();
        if (bundle)
            resources.Files[BundlePath] = bundle;
        else
            resources.Files.erase(BundlePath);
        auto manager = Make();
        EXPECT_THROW(manager->SetLocale("Russian"), std::runtime_error);
        EXPECT_EQ(manager->Locale(), "English");
        EXPECT_EQ(Hello(*manager), "Hello");  // still the empty table
        EXPECT_EQ(manager->Hash(), "");
        EXPECT_THROW(manager->Locales(), LocalizationNotLoadedError);
        EXPECT_EQ(prefs.CommitCount(), commits);
        EXPECT_TRUE(Logged(LogLevel::Warning, "Switching to locale Russian failed, keeping English"));

        // The same manager recovers once the bundle is readable.
        resources.Files[BundlePath] = Bundle;
        // A failed load leaves no trace in the manager: the next SetLocale reads the resource
        // again.
        manager->SetLocale("Russian");
        EXPECT_EQ(Hello(*manager), "Привет");
    }
}

TEST_F(LocalizationManagerTest, RefusedSwitchKeepsThePreviousLanguage) {
    auto manager = Make();
    manager->SetLocale("English");
    changes = 0;
    // An empty name is refused before anything changes, so no listener is called and the stored
    // choice stays English.
    EXPECT_THROW(manager->SetLocale(""), std::invalid_argument);
    EXPECT_EQ(manager->Locale(), "English");
    EXPECT_EQ(Hello(*manager), "Hello");
    EXPECT_EQ(Stored(), R"({"Locale":"English"})");
    EXPECT_EQ(changes, 0);
}

TEST_F(LocalizationManagerTest, ListenerFailuresAreIsolatedAndLogged) {
    auto manager = Make();
    std::vector<std::string> calls;
    manager->AddOnLocaleChanged([&] { calls.push_back("first"); });
    manager->AddOnLocaleChanged([&] {
        calls.push_back("throws");
        throw std::runtime_error("label without text");
    });
    manager->AddOnLocaleChanged([&] { calls.push_back("last"); });
    manager->SetLocale("English");
    // The load at the first SetLocale notifies twice, hence two full rounds. In both, the listener
    // behind the throwing one is still called.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "throws", "last", "first", "throws", "last"}));
    EXPECT_TRUE(Logged(LogLevel::Error, "[LocalizationManager] A locale change listener failed"));
    EXPECT_TRUE(Logged(LogLevel::Error, "label without text"));
    EXPECT_EQ(Stored(), R"({"Locale":"English"})");  // the switch itself succeeded
}

TEST_F(LocalizationManagerTest, DispatchRunsOverASnapshot) {
    auto manager = Make();
    std::vector<std::string> calls;
    // Filled in after the first listener is registered. That listener captures it by reference and
    // so sees the real id once it runs.
    ILocalizationManager::ListenerId second = 0;
    bool added = false;
    manager->AddOnLocaleChanged([&] {
        calls.push_back("remover");
        manager->RemoveOnLocaleChanged(second);
        // The flag keeps the listener from adding another one at each notice.
        if (!added) {
            added = true;
            manager->AddOnLocaleChanged([&] { calls.push_back("late"); });
        }
    });
    second = manager->AddOnLocaleChanged([&] { calls.push_back("removed"); });
    manager->RemoveOnLocaleChanged(12345);  // an unknown id is ignored
    // Calling Load directly notifies once, where SetLocale on a manager with a loaded bundle also
    // adds the notice at its end. The second argument becomes the hash.
    manager->Load(Bundle, "tool");
    // The removed listener is not called after its removal; the one added during dispatch waits.
    EXPECT_EQ(calls, std::vector<std::string>{"remover"});
    EXPECT_EQ(manager->Hash(), "tool");
    calls.clear();
    manager->SetLocale("English");
    // Two notices, each running the listeners in the order they were added. Removing the same id
    // again on these later runs has no effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "late", "remover", "late"}));
}

TEST_F(LocalizationManagerTest, KeysAndLocalesNeedALoadedBundle) {
    auto manager = Make();
    // Before a load these calls throw instead of giving an empty list, so a caller cannot mistake
    // "not loaded" for "no languages".
    EXPECT_THROW(manager->Keys(), LocalizationNotLoadedError);
    EXPECT_THROW(manager->Locales(), LocalizationNotLoadedError);
}

}  // namespace
}  // namespace precinct::framework
