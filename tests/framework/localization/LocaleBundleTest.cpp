// The packed "Locales" bundle of the build, read the way the game reads it.
#include <gtest/gtest.h>

#include "LocalizationFakes.h"
#include "fixtures/TestEnvironment.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/prefs/MemoryPreferences.h"

namespace precinct::framework {
namespace {

TEST(LocaleBundleTest, EveryLanguageHasEveryKeyAndItsDisplayName) {
    const FileResourceReader resources(precinct::testing::BinaryDir() / "resources");
    platform::MemoryPreferences prefs;
    platform::CaptureLog log;
    const testing::FixedDeviceLanguage device("English");
    LocalizationManager manager(prefs, resources, device, log);
    // The bundle is read by this call, and the manager can list its languages and keys only after
    // it.
    manager.SetLocale("English");

    const auto locales = manager.Locales();
    EXPECT_EQ(locales, (std::vector<std::string>{"English", "Russian"}));
    platform::NullLog quiet;
    // The bundle is parsed a second time to reach the raw tables. Asking the manager for a text
    // would hide a gap, because a missing key comes back as itself.
    const auto source = LocalizationSerializer(quiet).Deserialize(resources.ReadBytes("BinConfigs/Locales"));
    for (const auto& locale : locales) {
        SCOPED_TRACE(locale);
        const auto* table = source->Table(locale);
        ASSERT_NE(table, nullptr);
        // The keys are the union over the languages, so a key present in just one table fails for
        // the other.
        for (const auto& key : manager.Keys()) EXPECT_TRUE(table->contains(key)) << key;
        for (const auto& [key, text] : *table) EXPECT_FALSE(text.empty()) << key;
        // Each table names every language, itself included: "LidEnglish" and "LidRussian" are
        // needed in both.
        for (const auto& name : locales) EXPECT_TRUE(table->contains("Lid" + name)) << name;
    }
    manager.SetLocale("Russian");
    EXPECT_EQ(manager.Converter()->GetString("LidRussian"), "Русский");
    EXPECT_EQ(manager.Converter()->GetString("SettingsLanguage"), "Язык");
}

}  // namespace
}  // namespace precinct::framework
