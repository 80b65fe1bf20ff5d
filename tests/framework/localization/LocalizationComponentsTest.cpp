// The localised label and the slider's value text on real templates: what the label shows before and
// after the bundle is loaded, following the language from creation to destruction, a node without a
// Text, and the slider's value written whole or as it is.
#include <gtest/gtest.h>

#include <optional>

#include "../ui/UiTestEnvironment.h"
#include "LocalizationFakes.h"
#include "framework/bindings/BindingExtensions.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/SliderValueText.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widgets.h"

namespace precinct::framework {
namespace {

using testing::UiNode;

constexpr const char* Bundle = R"({"English": {"Badge": "Sergeant", "Shift": "Night shift"},
                                   "Russian": {"Badge": "Сержант", "Shift": "Ночная смена"}})";
// Here "{0}" is a key, not a placeholder: it is what a label looks up when its template sets no
// key.
constexpr const char* BundleWithPlaceholderKey = R"({"English": {"{0}": "Unnamed"}})";

class NoSprites final : public ISpriteSource {
public:
    platform::Task<std::shared_ptr<const platform::Sprite>> LoadSpriteAsync(std::string) override {
        // Throwing makes a test fail loudly if a component ever asks for a picture.
        throw std::logic_error("no pictures in these tests");
    }
};

// A screen with the framework's components registered, over a language manager of its own.
struct LabelScreen {
    explicit LabelScreen(const char* bundle = Bundle) {
        // The manager member is already built at this point, which works because it reads the
        // bundle at the first SetLocale and not in its constructor.
        resources.Files["BinConfigs/Locales"] = bundle;
        RegisterBindingExtensions(env.registry, env.context,
                                  {localization, sprites, platform::MakeTransparentSprite()});
    }

    // A panel whose child "Label" carries the components given.
    platform::Node& MakeLabel(const std::string& components) {
        // The node must have a template before Make can build it. Paths given to Require start
        // below the canvas, hence "Panel/Label".
        env.AddTemplate("Panel", UiNode("Panel", 0, 0, 600, 400, "", UiNode("Label", 0, 0, 300, 100, components)));
        env.Make("Panel");
        return env.canvas.Require("Panel/Label");
    }

    // The order of these members matters. The manager is built from the four before it, and the
    // environment comes last so that its nodes and labels are destroyed while the manager they
    // listen to still exists.
    platform::MemoryPreferences prefs;
    testing::MemoryResources resources;
    testing::FixedDeviceLanguage device{"English"};
    // Holds what the manager logs, including failures of its listeners. Failures that a component
    // reports itself go to the environment's own log.
    platform::CaptureLog managerLog;
    LocalizationManager localization{prefs, resources, device, managerLog};
    NoSprites sprites;
    framework::testing::UiTestEnvironment env;
};

const std::string& TextOf(const platform::Node& node) { return node.RequireComponent<platform::Text>().GetText(); }

class LocalizationComponentsTest : public ::testing::Test {
protected:
    LabelScreen screen;
    // Short names for parts of the screen, which is declared first so that they refer to objects
    // already built.
    LocalizationManager& localization = screen.localization;
    framework::testing::UiTestEnvironment& env = screen.env;
    platform::Node& MakeLabel(const std::string& components) { return screen.MakeLabel(components); }
};

TEST(LocalizedLabelTest, ShowsItsKeysTextOnceTheBundleIsLoaded) {
    struct Case {
        const char* name;
        const char* bundle;
        // Not set and set to an empty string are different cases: the first is looked up under
        // "{0}", the second leaves the template's text alone.
        std::optional<const char*> key;  // none: the template does not set it
        bool loaded;
        const char* shown;
    };
    const Case cases[] = {
        {"before the first load the template text stays", Bundle, "Badge", false, "Template text"},
        {"a key with an entry", Bundle, "Badge", true, "Sergeant"},
        {"a key without an entry shows itself", Bundle, "Rank", true, "Rank"},
        {"an empty key keeps the current text", Bundle, "", true, "Template text"},
        {"a key never set", Bundle, std::nullopt, true, "{0}"},
        {"a key never set, with a text for it", BundleWithPlaceholderKey, std::nullopt, true, "Unnamed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own bundle and a manager that has loaded nothing yet, so the screen
        // is built inside the loop and not in a fixture.
        LabelScreen screen(c.bundle);
        // The language is set before the label is made, so the text has to be filled in at
        // creation and not by a change notice.
        if (c.loaded) screen.localization.SetLocale("English");
        // Begins with a comma because it is placed behind the "type" member; without a key the
        // member is left out altogether.
        const std::string key = c.key ? std::string(R"(, "localizationKey": ")") + *c.key + "\"" : "";
        auto& label =
            screen.MakeLabel(R"({"type": "Text", "text": "Template text"}, {"type": "LocalizedLabel")" + key + "}");
        EXPECT_EQ(TextOf(label), c.shown);
    }
}

TEST_F(LocalizationComponentsTest, ALabelFollowsTheLanguageUntilItIsDestroyed) {
    localization.SetLocale("English");
    auto& label = MakeLabel(R"({"type": "Text"}, {"type": "LocalizedLabel", "localizationKey": "Shift"})");
    EXPECT_EQ(TextOf(label), "Night shift");
    localization.SetLocale("Russian");
    EXPECT_EQ(TextOf(label), "Ночная смена");

    // A new key waits for the next change of language.
    auto& component = label.RequireComponent<LocalizedLabel>();
    // Setting the key does not touch the text, so the label shows the old key's text until the
    // next SetLocale.
    component.SetLocalizationKey("Badge");
    EXPECT_EQ(TextOf(label), "Ночная смена");
    localization.SetLocale("English");
    EXPECT_EQ(TextOf(label), "Sergeant");

    component.Destroy();
    // Destroy is followed by the world's collection, so the label is fully gone before the
    // language changes. The text then stays "Sergeant"; a label still listening would have written
    // "Сержант".
    env.world.CollectDestroyed();
    localization.SetLocale("Russian");
    EXPECT_EQ(TextOf(label), "Sergeant");
    // The manager catches what its listeners throw and logs it as an error, so a dead label still
    // being called could show up only here.
    for (const auto& line : screen.managerLog.Lines()) EXPECT_NE(line.Level, platform::LogLevel::Error) << line.Text;
}

TEST_F(LocalizationComponentsTest, ALabelWithoutATextLogsItsFailureAndTheRestOfTheTemplateWorks) {
    localization.SetLocale("English");
    // "Bare" stands before "Label" in the template, so the test also shows that its failure does
    // not stop the sibling after it from being built and filled.
    env.AddTemplate(
        "Panel",
        UiNode("Panel", 0, 0, 600, 400, "",
               UiNode("Bare", 0, 0, 300, 100, R"({"type": "LocalizedLabel", "localizationKey": "Badge"})") + ", " +
                   UiNode("Label", 0, 100, 300, 100,
                          R"({"type": "Text"}, {"type": "LocalizedLabel", "localizationKey": "Badge"})")));
    ASSERT_NO_THROW(env.Make("Panel"));
    EXPECT_EQ(TextOf(env.canvas.Require("Panel/Label")), "Sergeant");
    EXPECT_TRUE(env.log.Contains("LocalizedLabel on 'Canvas/Panel/Bare': A localized label needs a Text component"));
    // Handled by the label itself, not left to the scene's hook.
    EXPECT_FALSE(env.log.Contains("Awake of"));

    // Still subscribed: a later change logs again, and a Text added meanwhile is filled.
    env.canvas.Require("Panel/Bare").AddComponent<platform::Text>();
    ASSERT_NO_THROW(localization.SetLocale("Russian"));
    // The text is written by the language change, not by adding the component: the label looks for
    // its Text again at each notice.
    EXPECT_EQ(TextOf(env.canvas.Require("Panel/Bare")), "Сержант");
}

TEST_F(LocalizationComponentsTest, TheSliderValueIsWrittenWholeCutTowardZeroOrAsItIs) {
    struct Case {
        float value;
        bool roundToInt;
        const char* shown;
    };
    // Whole values are cut, not rounded: 2.7 gives 2 and -2.7 gives -2. -0.5 gives "0" without a
    // minus sign, and 3e10, too large for an int, stops at 2147483647. Unrounded values carry no
    // trailing zeros, so 3.0 gives "3".
    const Case cases[] = {
        {2.7f, true, "2"},           {-2.7f, true, "-2"},    {-0.5f, true, "0"}, {7.0f, true, "7"},
        {3e10f, true, "2147483647"}, {0.25f, false, "0.25"}, {3.0f, false, "3"}, {-1.5f, false, "-1.5"},
    };
    // The template names no slider, so the component has to work when OnValueChanged is called
    // directly. One label serves all cases, and each result must replace the one before.
    auto& label = MakeLabel(R"({"type": "Text"}, {"type": "SliderValueText"})");
    auto& component = label.RequireComponent<SliderValueText>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.roundToInt ? " whole" : ""));
        component.SetRoundToInt(c.roundToInt);
        component.OnValueChanged(c.value);
        EXPECT_EQ(TextOf(label), c.shown);
    }
}

TEST_F(LocalizationComponentsTest, TheSliderValueTextFollowsItsSliderUntilItIsDestroyed) {
    // The slider is found by a path relative to the value's own node. The maximum of 10 keeps 6.9
    // and 2.0 within the slider's range.
    env.AddTemplate("Panel", UiNode("Panel", 0, 0, 600, 400, "",
                                    UiNode("Slider", 0, 0, 300, 40, R"({"type": "Slider", "maxValue": 10})") + ", " +
                                        UiNode("Value", 0, 50, 100, 40,
                                               R"({"type": "Text", "text": "-"},
                                                  {"type": "SliderValueText", "slider": "../Slider", "roundToInt": true})")));
    env.Make("Panel");
    auto& slider = env.canvas.Require("Panel/Slider").RequireComponent<platform::Slider>();
    auto& value = env.canvas.Require("Panel/Value");
    // Being created next to a slider writes nothing; the template's text stays until the value
    // first changes.
    EXPECT_EQ(TextOf(value), "-");
    slider.SetValue(6.9f);
    EXPECT_EQ(TextOf(value), "6");

    value.RequireComponent<SliderValueText>().Destroy();
    // No collection runs between Destroy and this change, so the component must have stopped
    // listening as soon as it was destroyed.
    slider.SetValue(2.0f);
    EXPECT_EQ(TextOf(value), "6");
}

}  // namespace
}  // namespace precinct::framework
