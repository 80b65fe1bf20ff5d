// The framework's binding components on real templates: flags that switch or hide their object,
// pictures loaded by path, localised texts following their values and the language, colours.
#include <gtest/gtest.h>

#include <map>

#include "../ui/UiTestEnvironment.h"
#include "framework/bindings/BindingExtensions.h"
#include "framework/bindings/ColorBindings.h"
#include "framework/bindings/ValueAdapters.h"
#include "framework/ui/ViewModel.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/ui/Graphic.h"

namespace precinct::framework {
namespace {

using testing::UiNode;

// The view model the templates below bind to, with a flag, optional texts, a number and a colour
// text. Its setters go through SetProperty, which passes a change on to the bindings under the
// given name.
class DutyPanel final : public SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<DutyPanel>& b) {
        // These names are what templates write in viewModelPropertyName, viewModelProperties or
        // source. They must equal the names the setters pass to SetProperty, or a binding would
        // connect but miss later changes.
        b.Property("OnDuty", &DutyPanel::onDuty)
            .Property("Badge", &DutyPanel::badge)
            .Property("Rank", &DutyPanel::rank)
            .Property("Cases", &DutyPanel::cases)
            .Property("Tint", &DutyPanel::tint);
    }
    void SetDuty(bool v) { SetProperty(onDuty, v, "OnDuty"); }
    void SetBadge(std::optional<std::string> v) { SetProperty(badge, std::move(v), "Badge"); }
    void SetRank(std::optional<std::string> v) { SetProperty(rank, std::move(v), "Rank"); }
    void SetTint(std::string v) { SetProperty(tint, std::move(v), "Tint"); }

    bool onDuty = true;
    // An empty text and no value are different states: an empty badge is a path that shows no
    // picture, while a rank without a value leaves a localised text's argument as it was.
    std::optional<std::string> badge = "";
    // A localisation key, not the text to show; the text binding translates it.
    std::optional<std::string> rank = "rank_sergeant";
    int cases = 2;
    std::string tint = "#FF0000";
};

// Localisation in memory with two languages. Tables and listeners are public so that a test can
// see whether a binding has unsubscribed.
class FakeLocalization final : public ILocalizationManager {
public:
    FakeLocalization() {
        tables["En"] = {{"rank_sergeant", "Sergeant"},
                        {"rank_captain", "Captain"},
                        {"cases_of", "{0}: {1} cases"},
                        {"on_duty", "{0} on duty"}};
        // The German "cases_of" takes one argument and the English one takes two. A binding with a
        // single argument therefore fails in English and works after the switch.
        tables["De"] = {{"rank_sergeant", "Feldwebel"},
                        {"rank_captain", "Hauptmann"},
                        {"cases_of", "{0}!"},
                        {"on_duty", "{0} im Dienst"}};
        Switch("En");
    }
    ListenerId AddOnLocaleChanged(std::function<void()> listener) override {
        // Ids start at 1 and are not reused, so a late removal cannot hit another listener.
        listeners[++last] = std::move(listener);
        return last;
    }
    void RemoveOnLocaleChanged(ListenerId id) override { listeners.erase(id); }
    const std::string& Locale() const override { return locale; }
    // The language is switched first, so listeners already read the new converter when they are
    // called. They are called from a copy because a listener may add or remove entries, which
    // could invalidate an iterator into the live map. One removed during the round is still called
    // in that round.
    void SetLocale(std::string_view name) override {
        Switch(std::string(name));
        auto snapshot = listeners;
        for (auto& [id, listener] : snapshot) listener();
    }
    // Throws so that a test fails loudly if a binding starts to depend on the key set.
    const LocaleKeySet& Keys() const override { throw std::logic_error("not used"); }
    std::shared_ptr<const ILocale> Converter() const override { return converter; }
    std::vector<std::string> Locales() const override { return {"En", "De"}; }

    std::map<std::string, LocaleTable> tables;
    std::map<ListenerId, std::function<void()>> listeners;
    ListenerId last = 0;

private:
    // Makes a new converter over a copy of the table, so whoever still holds the previous one goes
    // on reading the old language. A name without a table throws from at().
    void Switch(std::string name) {
        locale = std::move(name);
        converter = std::make_shared<LocaleImpl>(locale, std::make_shared<const LocaleTable>(tables.at(locale)));
    }
    std::string locale;
    std::shared_ptr<const ILocale> converter;
};

// Loads finish when the test says so.
class PendingSprites final : public ISpriteSource {
public:
    // Records the path and returns a task that stays unfinished until Finish or Fail is called for
    // it. The source is held by pointer, so it keeps its address while the vector grows or erases
    // entries.
    platform::Task<std::shared_ptr<const platform::Sprite>> LoadSpriteAsync(std::string path) override {
        requested.push_back(path);
        pending.emplace_back(path, std::make_unique<Source>());
        return pending.back().second->GetTask();
    }
    void Finish(const std::string& path) {
        // Take removes the entry before the result is set, so code resumed by the result can
        // request another load without disturbing the list. The returned pointer keeps the source
        // alive until the statement ends.
        Take(path)->SetResult(std::make_shared<const platform::Sprite>(platform::Sprite{path}));
    }
    void Fail(const std::string& path) {
        Take(path)->SetException(std::make_exception_ptr(platform::AssetError("Couldn't load " + path)));
    }
    // A history of requests in order; finished loads stay in it, which lets a test count how often
    // a path was asked for.
    std::vector<std::string> requested;

private:
    using Source = platform::TaskCompletionSource<std::shared_ptr<const platform::Sprite>>;
    // Hands over the oldest unfinished load of the path, so two loads of one path finish in the
    // order they were requested. The source is moved out before the erase, and the loop is left at
    // once because the erase invalidates the iterator. A path with no open load is a mistake in
    // the test and throws.
    std::unique_ptr<Source> Take(const std::string& path) {
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->first == path) {
                auto source = std::move(it->second);
                pending.erase(it);
                return source;
            }
        throw std::logic_error("no load of " + path);
    }
    std::vector<std::pair<std::string, std::unique_ptr<Source>>> pending;
};

class BindingComponentsTest : public ::testing::Test {
protected:
    BindingComponentsTest() {
        RegisterSceneViewModel<DutyPanel>(env.types, env.registry);
        RegisterValueAdapters(env.adapters);
        // An adapter of the test's own, which inverts a flag and ignores its options.
        env.adapters.Register("Not", [](const platform::Value& v, const platform::Json&) { return !v.AsBool(); });
        // The binding components get the fakes and this very transparent sprite, so a test can
        // recognise the empty picture by comparing pointers.
        RegisterBindingExtensions(env.registry, env.context, {localization, sprites, transparent});
    }

    // A panel template with one child node carrying the components given.
    DutyPanel& MakePanel(const std::string& childComponents) {
        // The components are pasted in as a comma-separated run of JSON objects without brackets,
        // which lets a test put several on the one child. The child sits below the panel's view
        // model, and its bindings find their properties there.
        env.AddTemplate("DutyPanel", UiNode("Panel", 0, 0, 600, 400, R"({"type": "DutyPanel"})",
                                            UiNode("Part", 0, 0, 300, 100, childComponents)));
        return env.Make("DutyPanel").RequireComponent<DutyPanel>();
    }
    // Paths start below the canvas here, whereas the test driver's paths start with "Canvas/"
    // itself.
    platform::Node& Part() const { return env.canvas.Require("Panel/Part"); }
    const platform::Image& PartImage() const { return Part().RequireComponent<platform::Image>(); }

    // The environment is declared last and so destroyed first. Bindings on its nodes remove their
    // language listeners as they go, and the localisation they call must still exist then.
    FakeLocalization localization;
    PendingSprites sprites;
    std::shared_ptr<const platform::Sprite> transparent = platform::MakeTransparentSprite();
    testing::UiTestEnvironment env;
};

// The flag starts true, the adapter makes it false, and the object is off from the start. It still
// has to hear the next change while inactive, or it could not come back on.
TEST_F(BindingComponentsTest, AToggleBindingReadsItsFlagThroughItsAdapter) {
    auto& panel = MakePanel(R"({"type": "ToggleObjectBinding", "viewModelPropertyName": "OnDuty",
                                "viewAdapterTypeName": "Not"})");
    EXPECT_FALSE(Part().ActiveSelf());
    panel.SetDuty(false);
    EXPECT_TRUE(Part().ActiveSelf());
}

// The binding sits on the object it switches off. The last step shows that it stays subscribed
// while inactive; otherwise the object could not be switched on again.
TEST_F(BindingComponentsTest, AnEnableBindingFollowsItsFlagAcrossItsOwnDeactivation) {
    auto& panel = MakePanel(R"({"type": "EnableObjectBinding", "viewModelPropertyName": "OnDuty"})");
    EXPECT_TRUE(env.driver.IsActive("Canvas/Panel/Part"));
    panel.SetDuty(false);
    EXPECT_FALSE(env.driver.IsActive("Canvas/Panel/Part"));
    panel.SetDuty(true);
    EXPECT_TRUE(env.driver.IsActive("Canvas/Panel/Part"));
}

// Hiding works through the CanvasGroup, not through activation. The image and button make the part
// clickable at first, so the final check proves that hiding took that away.
TEST_F(BindingComponentsTest, AHideBindingKeepsTheObjectActiveButInvisibleAndUnpressable) {
    auto& panel = MakePanel(R"({"type": "Image"}, {"type": "CanvasGroup"}, {"type": "Button"},
                               {"type": "HideObjectBinding", "viewModelPropertyName": "OnDuty"})");
    EXPECT_TRUE(env.driver.IsClickable("Canvas/Panel/Part"));
    panel.SetDuty(false);
    const auto& group = Part().RequireComponent<platform::CanvasGroup>();
    EXPECT_TRUE(Part().ActiveSelf());
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FALSE(env.driver.IsClickable("Canvas/Panel/Part"));
}

// A wrong adapter name must not break the panel. Both bindings sit on one node and fail for the
// same reason, but report it by different routes, and the part keeps the active state its template
// gave it.
TEST_F(BindingComponentsTest, AToggleBindingThatCannotConnectLogsAndLeavesItsObjectAlone) {
    MakePanel(R"({"type": "ToggleObjectBinding", "viewModelPropertyName": "OnDuty",
                  "viewAdapterTypeName": "NoSuchAdapter"},
                 {"type": "EnableObjectBinding", "viewModelPropertyName": "OnDuty",
                  "viewAdapterTypeName": "NoSuchAdapter"})");
    EXPECT_TRUE(env.log.Contains("Exception in binding OnDuty Part: unknown adapter 'NoSuchAdapter'"));
    // The enable binding passes its failure to the binding layer, which logs it in its own form.
    EXPECT_TRUE(env.log.Contains("[Binding]: EnableObjectBinding on 'Canvas/Panel/Part'"));
    EXPECT_TRUE(Part().ActiveSelf());
}

TEST_F(BindingComponentsTest, OnlyTheLoadOfTheLatestPathIsShown) {
    auto& panel = MakePanel(R"({"type": "Image"}, {"type": "ImageSpriteBinding", "viewModelPropertyName": "Badge"})");
    // An empty path: transparent and off.
    EXPECT_FALSE(Part().ActiveSelf());
    EXPECT_EQ(PartImage().GetSprite(), transparent);

    // The repeated path does not start a third load, and the object stays off while the latest one
    // is loading.
    panel.SetBadge("Badges/Gold");
    panel.SetBadge("Badges/Silver");
    panel.SetBadge("Badges/Silver");
    EXPECT_EQ(sprites.requested, (std::vector<std::string>{"Badges/Gold", "Badges/Silver"}));
    EXPECT_FALSE(Part().ActiveSelf());

    sprites.Finish("Badges/Silver");
    EXPECT_EQ(PartImage().SpritePath(), "Badges/Silver");
    EXPECT_TRUE(Part().ActiveSelf());
    // Older loads that arrive late, with a picture or failing, never replace the latest.
    sprites.Finish("Badges/Gold");
    EXPECT_EQ(PartImage().SpritePath(), "Badges/Silver");

    // Going to another path and back starts new loads, and the part turns transparent meanwhile
    // although it was showing this very picture. The first Silver load was taken from the list
    // earlier, so Finish now completes the second.
    panel.SetBadge("Badges/Bronze");
    panel.SetBadge("Badges/Silver");
    EXPECT_EQ(PartImage().GetSprite(), transparent);
    sprites.Finish("Badges/Silver");
    // The failure of an outdated load is logged, but does not replace the picture on show.
    sprites.Fail("Badges/Bronze");
    EXPECT_EQ(PartImage().SpritePath(), "Badges/Silver");
    EXPECT_TRUE(env.log.Contains("Couldn't load Badges/Bronze"));
}

// With disableIfTransparent off, the object stays on both for the empty path at the start and
// after the failure. A failed load thus ends in the same picture as an empty path.
TEST_F(BindingComponentsTest, AFailedLoadOfTheLatestPathShowsTheTransparentPictureAndKeepsTheObjectOn) {
    auto& panel = MakePanel(R"({"type": "Image"}, {"type": "ImageSpriteBinding", "viewModelPropertyName": "Badge",
                                "disableIfTransparent": false})");
    EXPECT_TRUE(Part().ActiveSelf());
    panel.SetBadge("Badges/Missing");
    sprites.Fail("Badges/Missing");
    EXPECT_EQ(PartImage().GetSprite(), transparent);
    EXPECT_TRUE(Part().ActiveSelf());
}

// Both the pattern and the argument are translated. "rank_sergeant" becomes "Sergeant" and fills
// "{0} on duty"; after the switch the same key gives "Feldwebel" in "{0} im Dienst". The argument
// is remembered as its key, not as translated text, which is why "rank_captain" can follow a later
// change of language.
TEST_F(BindingComponentsTest, ALocalisedTextTranslatesItsValueAndFollowsTheLanguage) {
    auto& panel = MakePanel(R"({"type": "Text"},
                               {"type": "LocalizationTextBinding", "localizationKey": "on_duty",
                                "viewModelProperties": ["Rank"]})");
    EXPECT_EQ(env.driver.ReadText("Canvas/Panel/Part"), "Sergeant on duty");
    localization.SetLocale("De");
    EXPECT_EQ(env.driver.ReadText("Canvas/Panel/Part"), "Feldwebel im Dienst");
    panel.SetRank("rank_captain");
    EXPECT_EQ(env.driver.ReadText("Canvas/Panel/Part"), "Hauptmann im Dienst");
    // A property without a value keeps the argument it had, in whichever language is current.
    panel.SetRank(std::nullopt);
    localization.SetLocale("En");
    EXPECT_EQ(env.driver.ReadText("Canvas/Panel/Part"), "Captain on duty");

    // Destroyed with its object, it stops listening to the language.
    Part().Destroy();
    EXPECT_TRUE(localization.listeners.empty());
}

// Without a localizationKey the text is the value alone, so the number 2 appears as "2".
TEST_F(BindingComponentsTest, TheDefaultKeyShowsTheValueItself) {
    MakePanel(R"({"type": "Text"}, {"type": "LocalizationTextBinding", "viewModelProperties": ["Cases"]})");
    EXPECT_EQ(env.driver.ReadText("Canvas/Panel/Part"), "2");
}

TEST_F(BindingComponentsTest, ATextWhosePlaceholdersDoNotFitIsShownUnformattedAndStillFollows) {
    auto& panel = MakePanel(R"({"type": "Text"},
                               {"type": "LocalizationTextBinding", "localizationKey": "cases_of",
                                "viewModelProperties": ["Rank"]})");
    // The single argument fills {0}, but {1} has nothing to take, so the raw pattern is shown and
    // the log names the language, key and translated argument. The binding stays connected: the
    // German pattern has just {0} and formats normally.
    EXPECT_EQ(env.driver.ReadText("Canvas/Panel/Part"), "{0}: {1} cases");
    EXPECT_TRUE(env.log.Contains("LocalizationException Locale=En Key=cases_of Args='Sergeant'"));
    EXPECT_TRUE(env.log.Contains("argument index 1 is out of range"));

    localization.SetLocale("De");
    EXPECT_EQ(env.driver.ReadText("Canvas/Panel/Part"), "Feldwebel!");
    panel.SetRank("rank_captain");
    EXPECT_EQ(env.driver.ReadText("Canvas/Panel/Part"), "Hauptmann!");
}

// The missing Text is noticed before the binding subscribes, so no listener is left behind on a
// component that could show nothing.
TEST_F(BindingComponentsTest, ALocalisedTextBindingWithoutATextLogsAndStaysDisconnected) {
    MakePanel(R"({"type": "Image"}, {"type": "LocalizationTextBinding", "viewModelProperties": ["Rank"]})");
    EXPECT_TRUE(
        env.log.Contains("Localization binding error on 'Part': LocalizationTextBinding belongs on a node "
                         "with a Text component"));
    EXPECT_TRUE(localization.listeners.empty());
}

// The colour text passes through two components: PropertyBinding converts Tint and sets the color
// property of MaterialColorBinding, which writes it to the image. Six digits give full opacity; in
// "#0000FF80" the last pair is the alpha, 0x80 = 128, hence 128 / 255.
TEST_F(BindingComponentsTest, AColourBindingWritesTheColourOfItsOwnElement) {
    auto& panel = MakePanel(R"({"type": "Image"}, {"type": "MaterialColorBinding"},
                               {"type": "PropertyBinding", "source": "Tint", "target": "MaterialColorBinding.color"})");
    EXPECT_EQ(PartImage().GetColor(), (platform::Color{1, 0, 0, 1}));
    panel.SetTint("#0000FF80");
    EXPECT_EQ(Part().RequireComponent<MaterialColorBinding>().GetColor(), (platform::Color{0, 0, 1, 128 / 255.0f}));
}

}  // namespace
}  // namespace precinct::framework
