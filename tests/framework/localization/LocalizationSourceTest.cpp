/*
 * Tests the parsed bundle and its tables without a manager: JSON goes through the serializer into
 * a source, and the source hands out one table per language for lookups. It covers the fallbacks
 * for a missing language or key, the formatting of placeholders, the order of languages and keys,
 * and the errors for malformed bundles. The shared log shows which fallbacks are silent and which
 * warn.
 */
#include <gtest/gtest.h>

#include "framework/localization/LocalizationSerializer.h"
#include "framework/localization/LocalizationSource.h"

namespace precinct::framework {
namespace {

using platform::CaptureLog;

class LocalizationSourceTest : public ::testing::Test {
protected:
    // The serializer is a temporary, while the source it returns lives on in the test. The log
    // given to it belongs to the fixture and outlasts both.
    std::unique_ptr<LocalizationSource> Parse(std::string_view json) { return LocalizationSerializer(log).Load(json); }

    CaptureLog log;
};

TEST_F(LocalizationSourceTest, LanguageFallsBackToEnglishSilently) {
    const auto source = Parse(R"({"English": {"Hello": "Hello, {0}"}, "Russian": {"Hello": "Привет, {0}"}})");
    EXPECT_EQ(source->GetLocale("Russian")->GetString("Hello", {"Ann"}), "Привет, Ann");
    EXPECT_EQ(source->GetLocale("German")->GetString("Hello", {"Ann"}), "Hello, Ann");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizationSourceTest, WithoutEnglishEveryKeyShowsAsItselfAfterOneWarning) {
    const auto source = Parse(R"({"Russian": {"Hello": "Привет"}})");
    const auto locale = source->GetLocale("German");
    EXPECT_EQ(locale->GetString("Hello"), "Hello");
    // The lookup of the missing key adds no line of its own; the one warning comes from asking for
    // the language.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Can not found locale German"});
    EXPECT_EQ(log.Lines()[0].Level, platform::LogLevel::Warning);
}

TEST_F(LocalizationSourceTest, LookupTable) {
    const auto source = Parse(R"({"English": {"Hello": "Hello, {0}", "Brace": "{{literal}}"}})");
    const auto en = source->GetLocale("English");
    struct Case {
        std::string Got;
        std::string Expected;
    };
    // The lookups run while this list is built, so an exception from one of them ends the test
    // before the first comparison. An empty key gives back the fallback untouched, whereas a key
    // that is found ignores the fallback.
    const std::vector<Case> cases{
        {en->GetString("Hello", {"Ann"}), "Hello, Ann"},
        {en->GetString("Hello"), "Hello, {0}"},  // no arguments: unformatted, braces included
        {en->GetString("Brace"), "{{literal}}"},
        {en->GetString("Brace", {1}), "{literal}"},
        {en->GetString("Missing"), "Missing"},
        {en->GetString("Missing {0}", {7}), "Missing 7"},  // a missing key is formatted as its own text
        {en->GetString(""), ""},
        {en->GetString("", {1}), ""},
        {en->GetString("", "fallback {0}"), "fallback {0}"},  // never looked up nor formatted
        {en->GetString("", "fallback {0}", {1}), "fallback {0}"},
        {en->GetString("Hello", "fallback", {"Bo"}), "Hello, Bo"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].Got, cases[i].Expected) << "case " << i;
}

TEST_F(LocalizationSourceTest, PlaceholdersThatDoNotFitTheArgumentsFailToTheCaller) {
    const auto source = Parse(R"({"English": {"Two": "{0} and {1}"}})");
    // The text asks for two arguments and gets one. The error reaches the caller instead of a
    // half-filled text.
    EXPECT_THROW(source->GetLocale("English")->GetString("Two", {1}), FormatError);
}

TEST_F(LocalizationSourceTest, EmptyLocaleGivesKeysUnformatted) {
    const EmptyLocale empty;
    // Differs from a loaded table, where a missing key is still formatted: there "Missing {0}"
    // with 7 becomes "Missing 7", here the placeholder stays.
    EXPECT_EQ(empty.GetString("Hello {0}", {1}), "Hello {0}");
    EXPECT_EQ(empty.GetString("Key", "label text"), "label text");
    EXPECT_EQ(empty.MainText(), "NL");
    EXPECT_TRUE(empty.Keys().empty());
}

TEST_F(LocalizationSourceTest, KeysLocalesAndAdd) {
    const auto source = Parse(R"({"Russian": {"B": "b", "A": "a"}, "English": {"C": "c"}, "Silent": {}})");
    // Languages keep the order of the JSON, and one without entries still counts. Keys are the
    // sorted union over the languages.
    EXPECT_EQ(source->Locales(), (std::vector<std::string>{"Russian", "English", "Silent"}));
    EXPECT_EQ(source->Keys(), (LocaleKeySet{"A", "B", "C"}));
    // Fetched before the entries are added, to show whether a table already handed out sees the
    // change.
    const auto russian = source->GetLocale("Russian");
    source->Add("Russian", "B", "bee");
    // Adding to a language the source does not have creates it at the end of the list.
    source->Add("German", "D", "d");
    EXPECT_EQ(russian->GetString("B"), "bee");  // tables are shared, not copied
    EXPECT_EQ(source->Keys(), (LocaleKeySet{"A", "B", "C", "D"}));
    EXPECT_EQ(source->Locales().back(), "German");
    // Keys of a single table are sorted too: the JSON has "B" before "A".
    EXPECT_EQ(source->GetLocale("Russian")->Keys(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(LocalizationSourceTest, SerializerRoundTripKeepsLocaleOrder) {
    const auto source = Parse(R"({"Russian": {"K": "к"}, "English": {"K": "k", "Q": "\"quoted\""}})");
    const LocalizationSerializer serializer(log);
    // Both ways of writing must give text that reads back to the same languages, order and
    // entries, escaped quotes included.
    for (const auto& text : {serializer.Serialize(*source), serializer.Save(*source)}) {
        const auto back = serializer.Deserialize(text);
        EXPECT_EQ(back->Locales(), source->Locales());
        EXPECT_EQ(*back->Table("English"), *source->Table("English"));
        EXPECT_EQ(*back->Table("Russian"), *source->Table("Russian"));
    }
    EXPECT_TRUE(serializer.Create()->Locales().empty());
}

TEST_F(LocalizationSourceTest, BadBundlesNameWhatIsWrong) {
    const std::vector<std::pair<const char*, const char*>> bad{
        {"", "not valid JSON"},
        {"{\"English\": {", "not valid JSON"},
        {"[]", "must be an object of locales"},
        {R"({"English": ["a"]})", "locale \"English\" must be an object"},
        {R"({"English": {"Key": 5}})", "locale \"English\", key \"Key\""},
        {R"({"": {}})", "without a name"},
    };
    for (const auto& [json, fragment] : bad) {
        SCOPED_TRACE(json);
        try {
            (void)Parse(json);
            // Reached only when the bad bundle loads. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const LocalizationBundleError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace precinct::framework
