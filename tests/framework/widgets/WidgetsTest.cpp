// The common widgets on real templates: the price button, currency counters, page indicators and
// feature switches.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "../ui/PropertyRecorder.h"
#include "../ui/UiTestEnvironment.h"
#include "framework/bindings/BindingExtensions.h"
#include "framework/update/UpdateService.h"
#include "framework/widgets/CommonWidgets.h"
#include "framework/widgets/FeatureViewModels.h"
#include "framework/widgets/ListCountViewModel.h"
#include "framework/widgets/PlayerCurrencyViewModel.h"
#include "framework/widgets/UniversalButton.h"
#include "platform/ui/RectTransform.h"

namespace precinct::framework {
namespace {

using testing::UiNode;

// Price records as the model would hand them over.
struct TestCost {
    CostKind Kind;
    // Left empty by the costs that are not in a currency.
    std::string CurrencyId;
    std::int64_t Amount = 0;
};
// Stands for an object the describer does not know: asking its handle for a TestCost gives null.
struct NotACost {};

// Turns a handle into a description the button can use. Nullopt means the handle holds no
// TestCost, and the tests rely on that answer to make a cost invalid.
class TestCosts final : public ICostDescriber {
public:
    std::optional<CostDescription> Describe(const platform::ObjectHandle& cost) const override {
        const auto* c = cost.Get<TestCost>();
        if (!c) return std::nullopt;
        return CostDescription{c->Kind, c->CurrencyId, c->Amount};
    }
};

// Balances can change in two ways here. Set stores the amount and raises the signal, while writing
// to the map directly stays silent, which lets a test imitate a load that sends no change events.
class TestWallet final : public ICurrencyBalances {
public:
    CurrencyAmount GetCurrencyAmount(std::string_view id) const override {
        // The map is keyed by std::string with the default comparison, so the view has to be
        // copied into a string before the lookup.
        auto it = balances.find(std::string(id));
        // An unknown currency reads as zero instead of failing; the GoldBars counter depends on
        // it.
        return it == balances.end() ? CurrencyAmount(0) : it->second;
    }
    platform::Subscription SubscribeCurrencyChanged(std::function<void(const std::string&)> listener) override {
        return changed.Subscribe(std::move(listener));
    }
    void Set(const std::string& id, CurrencyAmount amount) {
        // The amount is stored before the signal is raised, so a listener that reads the balance
        // back during the call sees the new value.
        balances[id] = std::move(amount);
        changed.Raise(id);
    }
    std::map<std::string, CurrencyAmount> balances;
    // Public so that a test can check that no subscription is left once the counters are
    // destroyed.
    platform::Signal<const std::string&> changed;
};

class TestCatalog final : public ICurrencyCatalog {
public:
    std::optional<std::string> FindIconPath(std::string_view id) const override {
        auto it = icons.find(std::string(id));
        // A missing icon is a normal answer, and the counter then shows an empty path.
        if (it == icons.end()) return std::nullopt;
        return it->second;
    }
    // Only SoftCurrency starts with an icon. GoldBars stays without one, and Gems gets its icon in
    // the middle of a test.
    std::map<std::string, std::string> icons{{"SoftCurrency", "Icons/Soft"}};
};

class TestFlags final : public IFeatureFlags {
public:
    bool IsEnabled(std::string_view id) const override {
        auto it = flags.find(std::string(id));
        // A flag that was never set counts as off, the same as one stored as false.
        return it != flags.end() && it->second;
    }
    std::map<std::string, bool> flags;
};

// The window around a price button: it offers a price and hears the button's template event.
class ShopPanel final : public SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<ShopPanel>& b) {
        // These names are the ones the shop template uses: the button's onClicked calls Buy and
        // its Cost is bound to Offer. Buy writes to the same list as the code listeners, so the
        // list shows who was called first.
        b.Property("Offer", &ShopPanel::Offer).Method("Buy", [](ShopPanel& p) { p.heard.push_back("template"); });
    }
    const platform::ObjectHandle& Offer() const { return _offer; }
    // The name passed here has to match the one registered in DescribeBindings, because the
    // binding that carries the offer to the button's Cost listens for it.
    void SetOffer(platform::ObjectHandle offer) { SetProperty(_offer, std::move(offer), "Offer"); }
    std::vector<std::string> heard;

private:
    platform::ObjectHandle _offer;
};

using Recorder = testing::PropertyRecorder;

class WidgetsTest : public ::testing::Test {
protected:
    WidgetsTest() {
        // The constructor body runs after all members exist, so the services can be handed over
        // here although they are declared further down. Registration has to come before a test
        // makes a template that names these types.
        RegisterCommonWidgets(env.types, env.registry, {costs, wallet, catalog, flags, updates});
        RegisterSceneViewModel<ShopPanel>(env.types, env.registry);
        RegisterBindingExtensions(env.registry, env.context,
                                  {localization, sprites, platform::MakeTransparentSprite()});
    }

    class NoLocalization final : public ILocalizationManager {
    public:
        // The listener is dropped and the id is a constant. That is enough because SetLocale does
        // nothing, so there is no locale change to report.
        ListenerId AddOnLocaleChanged(std::function<void()>) override { return 1; }
        void RemoveOnLocaleChanged(ListenerId) override {}
        const std::string& Locale() const override { return _locale; }
        void SetLocale(std::string_view) override {}
        // Throws so that a test which unexpectedly reaches the locale keys fails at once instead
        // of passing on made-up data.
        const LocaleKeySet& Keys() const override { throw std::logic_error("not used"); }
        std::shared_ptr<const ILocale> Converter() const override { return std::make_shared<EmptyLocale>(); }
        std::vector<std::string> Locales() const override { return {}; }

    private:
        std::string _locale = "En";
    } localization;
    class NoSprites final : public ISpriteSource {
    public:
        platform::Task<std::shared_ptr<const platform::Sprite>> LoadSpriteAsync(std::string) override {
            // No template in these tests should load a sprite, so an attempt ends in an exception.
            throw std::logic_error("not used");
        }
    } sprites;
    TestCosts costs;
    TestWallet wallet;
    TestCatalog catalog;
    TestFlags flags;
    // Declared before the update service, which is constructed with it.
    platform::CaptureLog updateLog;
    UpdateService updates{updateLog};
    // Declared last and therefore destroyed first, so that widgets still on the canvas go away
    // while the wallet, flags and update service they were registered with are alive. Moving it up
    // would reverse that.
    testing::UiTestEnvironment env;
};

// ---- price button ---------------------------------------------------------------------------------

const std::string kShop = UiNode(
    "Shop", 0, 0, 800, 600, R"({"type": "ShopPanel"})",
    UiNode(
        "Buy", 0, 0, 300, 100,
        R"({"type": "UniversalButton", "onClicked": ["Buy"]}, {"type": "Image"},
                     {"type": "Button", "onClick": ["OnClick"]},
                     {"type": "PropertyBinding", "source": "IsButtonInteractive", "target": "Button.interactable"},
                     {"type": "ViewModelPropertyBinding", "source": "Offer", "target": "Cost"})",
        UiNode("SoftIcon", -100, 0, 40, 40, R"({"type": "EnableObjectBinding", "viewModelPropertyName": "IsSoft"})") +
            ", " +
            UiNode("HardIcon", -100, 0, 40, 40,
                   R"({"type": "EnableObjectBinding", "viewModelPropertyName": "IsHard"})") +
            ", " +
            UiNode("Price", 50, 0, 150, 60,
                   R"({"type": "Text", "raycastTarget": false},
                                {"type": "PropertyBinding", "source": "Price", "target": "Text.text"})")));

class PriceButtonTest : public WidgetsTest {
protected:
    PriceButtonTest() {
        env.AddTemplate("Shop", kShop);
        shop = &env.Make("Shop").RequireComponent<ShopPanel>();
        // Paths given to the canvas start below it, while the driver's paths include the leading
        // "Canvas/".
        button = &env.canvas.Require("Shop/Buy").RequireComponent<UniversalButton>();
    }

    // Both pointers are borrowed from nodes in the test environment; the fixture does not own
    // them.
    ShopPanel* shop = nullptr;
    UniversalButton* button = nullptr;
};

TEST_F(PriceButtonTest, EachKindOfPriceSetsItsOneFlagAndACurrencyPriceItsAmount) {
    // Soft and hard share the amount 1500 on purpose: going from one to the other must change the
    // flags without raising Price.
    TestCost soft{CostKind::Currency, "SoftCurrency", 1500};
    TestCost hard{CostKind::Currency, "HardCurrency", 1500};
    TestCost ads{CostKind::Ads, "", 0};
    TestCost free{CostKind::Empty, "", 0};
    TestCost iap{CostKind::Iap, "", 0};
    TestCost cheap{CostKind::Currency, "SoftCurrency", 20};
    struct Step {
        TestCost* cost;
        PurchaseType type;
        const char* price;
        // The exact property names in the order they are raised. The steps run on one button, so
        // each list depends on the step before it: soft to hard gives IsSoft going off, then
        // IsHard coming on. Reordering the steps means rewriting these lists.
        std::vector<std::string> raised;
    } steps[] = {
        {&soft, PurchaseType::Soft, "1500", {"IsSoft", "Price"}},
        {&hard, PurchaseType::Hard, "1500", {"IsSoft", "IsHard"}},
        {&hard, PurchaseType::Hard, "1500", {}},
        {&ads, PurchaseType::Ads, "1500", {"IsHard", "IsAds"}},
        {&free, PurchaseType::Free, "1500", {"IsAds", "IsFree"}},
        {&iap, PurchaseType::Iap, "1500", {"IsFree", "IsIap"}},
        {&cheap, PurchaseType::Soft, "20", {"IsIap", "IsSoft", "Price"}},
    };
    // Attached before the first step, so the changes made by the first offer are recorded as well.
    Recorder recorder(*button);
    for (const auto& step : steps) {
        const std::string what = "price " + std::string(step.price) + " of kind " + std::to_string(int(step.type));
        // The offer is set on the panel and not on the button, so each step also runs through the
        // Offer to Cost binding. The handle does not own the cost; the local records above outlive
        // the loop.
        shop->SetOffer(platform::ObjectHandle::Unowned(*step.cost));
        // Taking the names also has to empty the recorder, otherwise a step would see the names of
        // earlier ones. Offering the same hard price twice must raise nothing.
        EXPECT_EQ(recorder.Take(), step.raised) << what;
        EXPECT_EQ(button->GetPurchaseType(), step.type) << what;
        // A price that is not in a currency leaves the last amount standing: 1500 stays through
        // ads, free and iap until the cheap price replaces it with 20.
        EXPECT_EQ(button->Price(), step.price) << what;
        // The order has to follow the numeric values of PurchaseType, since the loop compares the
        // index with the type. Ads, for example, must be 3, so only shown[3] may be true in that
        // step.
        const bool shown[] = {button->IsSoft(), button->IsHard(), button->IsIap(), button->IsAds(), button->IsFree()};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(shown[k], k == int(step.type)) << what << ", flag " << k;
    }
    // The loop looks at the button itself; these lines check that the last step also reached the
    // bound text and icons.
    EXPECT_EQ(env.driver.ReadText("Canvas/Shop/Buy/Price"), "20");
    EXPECT_TRUE(env.driver.IsActive("Canvas/Shop/Buy/SoftIcon"));
    EXPECT_FALSE(env.driver.IsActive("Canvas/Shop/Buy/HardIcon"));
}

TEST_F(PriceButtonTest, AnInvalidCostIsRefusedBeforeAnythingIsStored) {
    TestCost hard{CostKind::Currency, "HardCurrency", 40};
    // A valid cost is set first, so there is a known state the refused costs could damage.
    button->SetCost(platform::ObjectHandle::Unowned(hard));
    // Created after the valid cost, so whatever it records could only come from the refused ones.
    Recorder recorder(*button);
    NotACost other;
    // Two ways of being invalid: a handle to nothing, and a handle to an object the describer does
    // not recognise.
    for (const auto& invalid : {platform::ObjectHandle(), platform::ObjectHandle::Unowned(other)}) {
        try {
            button->SetCost(invalid);
            // Reached only if SetCost returns normally; without it, an accepted cost would skip
            // the catch block and its check.
            ADD_FAILURE() << "an invalid cost was accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("costConfig")) << e.what();
        }
        // Checked after each attempt, so the second invalid cost also starts from the stored hard
        // price.
        EXPECT_EQ(button->Cost(), platform::ObjectHandle::Unowned(hard));
    }
    EXPECT_TRUE(button->IsHard());
    EXPECT_EQ(button->Price(), "40");
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(PriceButtonTest, APressCallsTheCodeListenersBeforeTheTemplateListeners) {
    auto watch = button->AddOnClick([this] { shop->heard.push_back("code"); });
    // The failing listener sits between two others to show that its exception ends neither the
    // remaining code listeners nor the template call. The error goes to the log instead.
    auto watch2 = button->AddOnClick([] { throw std::runtime_error("sound missing"); });
    auto watch3 = button->AddOnClick([this] { shop->heard.push_back("code after a failure"); });
    env.driver.Click("Canvas/Shop/Buy");
    EXPECT_EQ(shop->heard, (std::vector<std::string>{"code", "code after a failure", "template"}));
    EXPECT_TRUE(env.log.Contains("sound missing"));

    // The press does not consult the flag; the bound button does.
    button->SetIsButtonInteractive(false);
    // The template binds Button.interactable to this flag, so the driver sees the button as
    // disabled.
    EXPECT_FALSE(env.driver.IsInteractable("Canvas/Shop/Buy"));
    // Called directly, because a click through the disabled button would not show what OnClick
    // itself does.
    button->OnClick();
    EXPECT_EQ(shop->heard.back(), "template");
    // Each press adds three entries, so two presses make six.
    EXPECT_EQ(shop->heard.size(), 6u);
}

// ---- currency counter -----------------------------------------------------------------------------

TEST_F(WidgetsTest, ACurrencyCounterFollowsItsCurrencyAndSaturatesBeyondTheSixtyFourBitRange) {
    env.AddTemplate(
        "Counters",
        UiNode("Counters", 0, 0, 400, 100, "",
               UiNode("Soft", 0, 0, 200, 50, R"({"type": "PlayerCurrencyViewModel", "currencyId": "SoftCurrency"})",
                      UiNode("Amount", 0, 0, 200, 50,
                             R"({"type": "Text"}, {"type": "PropertyBinding", "source": "StrCount",
                                             "target": "Text.text"})")) +
                   ", " +
                   UiNode("Gold", 0, 0, 200, 50, R"({"type": "PlayerCurrencyViewModel", "currencyId": "GoldBars"})")));
    // Written straight into the map before the template is made, so no event announces it and the
    // counter has to read the balance by itself.
    wallet.balances["SoftCurrency"] = 1500;
    env.Make("Counters");
    auto& soft = env.canvas.Require("Counters/Soft").RequireComponent<PlayerCurrencyViewModel>();
    auto& gold = env.canvas.Require("Counters/Gold").RequireComponent<PlayerCurrencyViewModel>();
    EXPECT_EQ(soft.Count(), 1500);
    EXPECT_EQ(soft.IconPath(), "Icons/Soft");
    // GoldBars is in neither the wallet nor the catalog: the counter falls back to zero and an
    // empty path.
    EXPECT_EQ(gold.Count(), 0);
    EXPECT_EQ(gold.IconPath(), "");

    Recorder recorder(soft);
    // The signal is shared by all currencies, so the counter has to filter by id and stay quiet
    // here.
    wallet.Set("HardCurrency", 7);
    EXPECT_TRUE(recorder.Take().empty());

    // A thousand times the largest 64-bit value; CurrencyAmount holds it, but Count cannot.
    const CurrencyAmount huge = CurrencyAmount(std::numeric_limits<std::int64_t>::max()) * 1000;
    // Both directions clamp to the nearest 64-bit limit instead of wrapping round. The third case
    // is the limit itself, which fits exactly, and 42 shows that the counter returns to plain
    // values after clamping.
    struct Case {
        CurrencyAmount balance;
        std::int64_t count;
        const char* text;
    } cases[] = {
        {huge, std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {-huge, std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {CurrencyAmount(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max(),
         "9223372036854775807"},
        {42, 42, "42"},
    };
    for (const auto& c : cases) {
        wallet.Set("SoftCurrency", c.balance);
        EXPECT_EQ(soft.Count(), c.count) << c.text;
        // The text comes from StrCount through the binding, so it shows the clamped number and not
        // the full balance.
        EXPECT_EQ(env.driver.ReadText("Canvas/Counters/Soft/Amount"), c.text);
    }

    env.canvas.Require("Counters").Destroy();
    // Destroying the node must release the subscriptions of both counters, or the wallet would go
    // on calling removed objects.
    EXPECT_TRUE(wallet.changed.Empty());
}

// A window's counters wake when the window is made, before the configuration and the save load; a new
// player's balances arrive without change events. Showing the counter shows what is there by then.
TEST_F(WidgetsTest, ACurrencyCounterMadeBeforeItsCurrencyLoadedShowsBalanceAndIconWhenShown) {
    env.AddTemplate("Counter",
                    UiNode("Counter", 0, 0, 200, 50, R"({"type": "PlayerCurrencyViewModel", "currencyId": "Gems"})"));
    platform::Node& node = env.Make("Counter");
    // Hidden while the icon and balance arrive, so that becoming active again is the only occasion
    // to read them.
    node.SetActive(false);
    auto& gems = node.RequireComponent<PlayerCurrencyViewModel>();
    EXPECT_EQ(gems.IconPath(), "");
    catalog.icons["Gems"] = "Icons/Gems";
    // Stored without raising the signal; a counter that relied on events alone would still show
    // the old value.
    wallet.balances["Gems"] = 5;
    node.SetActive(true);
    EXPECT_EQ(gems.Count(), 5);
    EXPECT_EQ(gems.StrCount(), "5");
    EXPECT_EQ(gems.IconPath(), "Icons/Gems");
}

// ---- page indicator -------------------------------------------------------------------------------

TEST_F(WidgetsTest, APageIndicatorMakesItsDotsActivatesTheFirstAndWrapsWhenPaging) {
    ListCountViewModel pages(env.log);
    Recorder recorder(pages);
    int changes = 0;
    // Counts calls to the code listeners separately from the property names the recorder collects.
    auto watch = pages.AddActiveListChanged([&] { ++changes; });

    pages.SetCount(3);
    // One SetCount call raises all four names in this order, ActiveList among them because the
    // first dot becomes active.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Count", "ActiveList", "HasAny", "IsMoreThen1"}));
    ASSERT_EQ(pages.Lists().Count(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Dots are numbered from 1, while the list is indexed from 0.
        EXPECT_EQ(pages.Lists().At(i)->Number(), i + 1);
        EXPECT_TRUE(pages.Lists().At(i)->IsVisible());
    }
    EXPECT_EQ(pages.ActiveList(), 1);
    EXPECT_EQ(changes, 1);

    // Any index is wrapped into 1 to 3 in whole turns: 0 is one step before the first and gives 3,
    // -1 gives 2, and 7 is two turns past 1. The int limits are included because simple arithmetic
    // such as subtracting 1 from the smallest int would overflow; both come out as 1.
    struct Case {
        int index;
        int active;
    } cases[] = {{2, 2},
                 {3, 3},
                 {4, 1},
                 {0, 3},
                 {-1, 2},
                 {7, 1},
                 {-3, 3},
                 {std::numeric_limits<int>::min(), 1},
                 {std::numeric_limits<int>::max(), 1}};
    for (const auto& c : cases) {
        pages.SetActive(c.index);
        EXPECT_EQ(pages.ActiveList(), c.active) << "SetActive(" << c.index << ")";
        // Exactly one dot may be enabled after each call, so the previously active one has to be
        // switched off too.
        for (const auto& dot : pages.Lists()) EXPECT_EQ(dot->IsDisabled(), dot->Number() != c.active);
    }
    pages.SetActive(3);
    // Three pages exist, so one past the third wraps to the first, and the step back below goes
    // from the first to the third.
    pages.MoveNext();
    EXPECT_EQ(pages.ActiveList(), 1);
    pages.MovePrevious();
    EXPECT_EQ(pages.ActiveList(), 3);
}

TEST_F(WidgetsTest, LoweringThePageCountHidesTheSurplusDotsAndActivatesTheFirstWhenTheActiveOneWentAway) {
    ListCountViewModel pages(env.log);
    pages.SetCount(5);
    // Page 4 is chosen because it lies beyond the count of 2 set next.
    pages.SetActive(4);
    pages.SetCount(2);
    // Surplus dots are hidden and stay in the list, so the length of Lists is not the page count;
    // Count is.
    EXPECT_EQ(pages.Lists().Count(), 5u);
    EXPECT_EQ(pages.Count(), 2);
    // Indexes 2 to 4 are the dots numbered 3 to 5.
    for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(pages.Lists().At(i)->IsVisible());
    EXPECT_EQ(pages.ActiveList(), 1);
    // Index 3 is dot 4, the one that was active; hiding it must also clear its active state.
    EXPECT_FALSE(pages.Lists().At(3)->IsActive());

    int changes = 0;
    // Attached only now, so the changes made by the calls above are not counted.
    auto watch = pages.AddActiveListChanged([&] { ++changes; });
    pages.SetCount(0);
    // With no pages there is no valid number, and -1 marks that.
    EXPECT_EQ(pages.ActiveList(), -1);
    EXPECT_FALSE(pages.HasAny());
    // An empty indicator ignores the request, as there is no range to wrap into. The listeners are
    // not called for this, nor for the active page going from 1 to -1.
    pages.SetActive(1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(pages.ActiveList(), -1);
}

// ---- feature switches -----------------------------------------------------------------------------

TEST_F(WidgetsTest, FeatureFlagsFollowTheirSwitchFromTheFirstTimeTheyAreActive) {
    env.AddTemplate(
        "Features",
        UiNode("Features", 0, 0, 400, 100, "",
               UiNode("Labor", 0, 0, 100, 50, R"({"type": "FeatureViewModel", "featureName": "LaborExchange"})",
                      UiNode("Badge", 0, 0, 40, 40,
                             R"({"type": "EnableObjectBinding", "viewModelPropertyName": "IsFeatureEnabled"})")) +
                   ", " + UiNode("Unnamed", 0, 0, 100, 50, R"({"type": "FeatureViewModel"})") + ", " +
                   UiNode("Bar", 0, 0, 100, 50, R"({"type": "ProbabilityBarDisableViewModel"})") + ", " +
                   UiNode("Later", 0, 0, 100, 50, R"({"type": "FeatureViewModel", "featureName": "LaborExchange"})", "",
                          /*active=*/false)));
    env.Make("Features");
    const auto& labor = env.canvas.Require("Features/Labor").RequireComponent<FeatureViewModel>();
    const auto& unnamed = env.canvas.Require("Features/Unnamed").RequireComponent<FeatureViewModel>();
    const auto& bar = env.canvas.Require("Features/Bar").RequireComponent<ProbabilityBarDisableViewModel>();
    auto& laterNode = env.canvas.Require("Features/Later");
    const auto& later = laterNode.RequireComponent<FeatureViewModel>();
    // Three of the four switches are active and have joined the queue. Later starts inactive and
    // is not in it yet.
    EXPECT_EQ(updates.QueueLength(FeatureFlagViewModel::Queue), 3u);

    flags.flags = {{"LaborExchange", true}, {"", true}};
    // Changing the flags alone does nothing; the switches read them when the update service runs.
    updates.Update(0.016f);
    EXPECT_TRUE(labor.IsFeatureEnabled());
    EXPECT_TRUE(env.driver.IsActive("Canvas/Features/Labor/Badge"));
    // Unnamed has no featureName, so it stays off although it was updated with the others.
    EXPECT_FALSE(unnamed.IsFeatureEnabled());
    // This switch is the reverse of its flag: the bar is enabled as long as
    // ProbabilityDisableFeature is not on.
    EXPECT_TRUE(bar.IsProbabilityBarEnable());
    // Its flag is on, but it has not been active yet and so was not updated.
    EXPECT_FALSE(later.IsFeatureEnabled());

    // Once joined, a flag keeps following while its object is hidden.
    laterNode.SetActive(true);
    // One short activation is enough to join the queue; hiding the object again does not take it
    // out.
    laterNode.SetActive(false);
    flags.flags = {{"LaborExchange", false}, {"ProbabilityDisableFeature", true}};
    updates.Update(0.016f);
    EXPECT_FALSE(labor.IsFeatureEnabled());
    EXPECT_FALSE(env.driver.IsActive("Canvas/Features/Labor/Badge"));
    EXPECT_TRUE(bar.IsProbabilityBarDisable());
    EXPECT_FALSE(bar.IsProbabilityBarEnable());
    // Turned on while Later is hidden. The off state before could not tell a followed flag from
    // one that was never read, so this is the step that proves it.
    flags.flags["LaborExchange"] = true;
    updates.Update(0.016f);
    EXPECT_TRUE(later.IsFeatureEnabled());

    env.canvas.Require("Features").Destroy();
    // Destroying removes every switch from the queue, including the hidden one.
    EXPECT_EQ(updates.QueueLength(FeatureFlagViewModel::Queue), 0u);
}

TEST_F(WidgetsTest, APositionFlagComparesTheAnchoredHeightWithItsThreshold) {
    env.AddTemplate("Scroller",
                    UiNode("Scroller", 0, 0, 400, 400, R"({"type": "PositionSmallerViewModel", "lookOn": "Content"})",
                           UiNode("Content", 0, 300, 400, 1000, "")));
    env.Make("Scroller");
    const auto& flag = env.canvas.Require("Scroller").RequireComponent<PositionSmallerViewModel>();
    auto& content = env.canvas.Require("Scroller/Content").RequireComponent<platform::RectTransform>();
    // The flag is refreshed by the running frame and not by the setter, so a full frame with both
    // update phases is run before each check.
    const auto frame = [this] {
        env.world.Update(0.016f);
        env.world.LateUpdate(0.016f);
    };
    frame();
    // The content's height of 300 still counts as less, and 300.5 below counts as more, so the
    // template's unset threshold lies at 300 or just above it.
    EXPECT_TRUE(flag.IsLess());
    EXPECT_FALSE(flag.IsMore());
    content.SetAnchoredPosition({0, 300.5f});
    frame();
    EXPECT_FALSE(flag.IsLess());
    EXPECT_TRUE(flag.IsMore());
}

}  // namespace
}  // namespace precinct::framework
