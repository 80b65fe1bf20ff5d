// The model's adapters for the common widgets: price kinds of the cost records, balances following the
// wallet, currency icons, feature switches, and the widgets made with the bound adapters.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../framework/ui/UiTestEnvironment.h"
#include "../ModelTestSupport.h"
#include "framework/update/UpdateService.h"
#include "framework/widgets/CommonWidgets.h"
#include "framework/widgets/PlayerCurrencyViewModel.h"
#include "framework/widgets/UniversalButton.h"
#include "model/wallet/PlayerWallet.h"
#include "model/widgets/ModelWidgetServices.h"

namespace precinct::model {
namespace {

using framework::CostKind;
using test::Row;

// A price kind of its own class, as a later bundle class could be.
class DiscountCost final : public CurrencyCostConfig {};

// Checks the adapters through which the common widgets read the model: what a price costs, what
// the wallet holds, which icon a currency has and whether a feature is on. The first tests build
// each adapter directly on a small configuration or a wallet. The last fixture binds them in a
// container and hands them to real widgets, so a wallet change travels through the balances
// adapter to a counter and on to its bound text. Both routes also cover the end of a subscription,
// after which a listener must not be reached.
TEST(CostRecordDescriberTest, EachKindIsRecognisedWhateverClassItIsHandedOverAs) {
    test::TestConfig config{test::Cost("Soft", "SoftCurrency", 1500), Row("AdsCostConfig", "Ad"),
                            Row("EmptyCostConfig", "Free"), Row("IapCostConfig", "Pack"),
                            test::Currency("SoftCurrency")};
    const auto& all = config.manager.GetAll();
    const auto& soft = all.Require<CurrencyCostConfig>("Soft");
    // Not part of the loaded configuration and of a class derived from the currency record, so the
    // describer has to accept subclasses and not just the exact class.
    DiscountCost discount;
    discount.CurrencyId = "HardCurrency";
    discount.Amount = 40;
    auto shared = std::make_shared<AdsCostConfig>();

    // The same record is wrapped as its own class, as a base class and through a shared pointer,
    // and its description must not depend on that. Kinds other than currency are expected with no
    // currency id and an amount of 0.
    struct Case {
        const char* what;
        platform::ObjectHandle handle;
        CostKind kind;
        std::string currencyId;
        std::int64_t amount;
    } cases[] = {
        {"currency record as itself", platform::ObjectHandle::Unowned(soft), CostKind::Currency, "SoftCurrency", 1500},
        {"currency record as an entity", platform::ObjectHandle::Unowned(*all.Find("Soft")), CostKind::Currency,
         "SoftCurrency", 1500},
        {"advert record as an entity", platform::ObjectHandle::Unowned(*all.Find("Ad")), CostKind::Ads, "", 0},
        {"free record as a price", CostHandle(all.Require<CostConfig>("Free")), CostKind::Empty, "", 0},
        {"purchase record as itself", platform::ObjectHandle::Unowned(all.Require<IapCostConfig>("Pack")),
         CostKind::Iap, "", 0},
        {"derived record through CostHandle", CostHandle(discount), CostKind::Currency, "HardCurrency", 40},
        {"derived record as its base", platform::ObjectHandle::Unowned(static_cast<CurrencyCostConfig&>(discount)),
         CostKind::Currency, "HardCurrency", 40},
        {"shared record", platform::ObjectHandle::Of(shared), CostKind::Ads, "", 0},
    };
    CostRecordDescriber describer;
    for (const auto& c : cases) {
        const auto description = describer.Describe(c.handle);
        // Has to stop the test on failure, because the next lines dereference the result.
        ASSERT_TRUE(description) << c.what;
        EXPECT_EQ(description->Kind, c.kind) << c.what;
        EXPECT_EQ(description->CurrencyId, c.currencyId) << c.what;
        EXPECT_EQ(description->Amount, c.amount) << c.what;
    }

    struct NotARecord {
    } other;
    // The plain base record is a price but belongs to none of the known kinds, so it must give no
    // description instead of passing for a free one.
    CostConfig bare;
    platform::LifeToken life;
    EmptyCostConfig gone;
    // The handle is tied to the life token, which ends on the next line. The record itself is
    // still on the stack, so the refusal can only come from the token.
    const auto expired = platform::ObjectHandle::Ref(gone, life.Weak());
    life.End();
    const std::pair<const char*, platform::ObjectHandle> none[] = {
        {"empty handle", platform::ObjectHandle()},
        {"currency, not a price", platform::ObjectHandle::Unowned(*all.Find("SoftCurrency"))},
        {"a price of no kind", CostHandle(bare)},
        {"not a configuration entity", platform::ObjectHandle::Unowned(other)},
        {"a record that is gone", expired},
    };
    for (const auto& [what, handle] : none) EXPECT_FALSE(describer.Describe(handle)) << what;
}

TEST(WalletCurrencyBalancesTest, ListenersFollowTheWalletUntilTheirSubscriptionEnds) {
    platform::CaptureLog log;
    PlayerWallet wallet(log);
    // Credited before the adapter exists, so the 30 read below must come from the wallet itself
    // and not from a change the adapter heard.
    wallet.AddCurrency("SoftCurrency", 30);
    // Held by pointer so that the test can destroy the adapter while one of its subscriptions is
    // still open.
    auto balances = std::make_unique<WalletCurrencyBalances>(wallet, log);
    EXPECT_EQ(balances->GetCurrencyAmount("SoftCurrency"), 30);
    EXPECT_EQ(balances->GetCurrencyAmount("HardCurrency"), 0);

    std::vector<std::string> heard;
    // Declared ahead of the first listener, whose handler captures it by reference, and filled in
    // only when the second listener subscribes.
    platform::Subscription second;
    auto first = balances->SubscribeCurrencyChanged([&](const std::string& id) {
        heard.push_back("first " + id);
        second.Release();  // the later listener must not hear the rest of this change
    });
    // Stands between the first and third listeners, so hearing the third shows that an exception
    // in one handler does not stop the others.
    auto failing = balances->SubscribeCurrencyChanged([](const std::string&) { throw std::runtime_error("broken"); });
    second = balances->SubscribeCurrencyChanged([&](const std::string& id) { heard.push_back("second " + id); });
    auto third = balances->SubscribeCurrencyChanged(
        [&](const std::string& id) { heard.push_back("third " + id + " " + balances->GetCurrencyAmount(id).str()); });

    wallet.AddCurrency("HardCurrency", 5);
    // The second listener was still subscribed when the change began, yet it is missing because
    // the first released it during delivery. The third reads 5 through the adapter, so the new
    // balance is visible inside the handler.
    EXPECT_EQ(heard, (std::vector<std::string>{"first HardCurrency", "third HardCurrency 5"}));
    EXPECT_TRUE(log.Contains("broken"));

    first.Release();
    failing.Release();
    heard.clear();
    wallet.RemoveCurrency("SoftCurrency", 10);
    // Only the third listener is left, and it sees 30 - 10 = 20.
    EXPECT_EQ(heard, (std::vector<std::string>{"third SoftCurrency 20"}));

    // A subscription may end after the adapter is gone, and the wallet no longer calls it.
    balances.reset();
    third.Release();
    heard.clear();
    wallet.AddCurrency("SoftCurrency", 1);
    EXPECT_TRUE(heard.empty());
}

TEST(ConfigCurrencyCatalogTest, GivesTheIconOfTheCurrencyWithThatId) {
    test::TestConfig config{Row("CurrencyConfig", "SoftCurrency", {{"IconPath", "Icons/Soft"}}),
                            Row("CurrencyConfig", "HardCurrency", {{"IconPath", ""}}), test::Flag("GoldBars", true)};
    ConfigCurrencyCatalog catalog(config.manager);
    EXPECT_EQ(catalog.FindIconPath("SoftCurrency"), "Icons/Soft");
    // A currency without an icon gives its empty path as it stands, which callers can tell apart
    // from the missing value returned for an id that is no currency.
    EXPECT_EQ(catalog.FindIconPath("HardCurrency"), "");
    EXPECT_EQ(catalog.FindIconPath("GoldBars"), std::nullopt);  // an entity, but no currency
    EXPECT_EQ(catalog.FindIconPath("Gems"), std::nullopt);
}

TEST(ConfigFeatureFlagsTest, OnOffAndMissingSwitchesAndAMissingOneIsReportedOnce) {
    test::TestConfig config{test::Flag("StationFeature", true), test::Flag("Energy", false)};
    FeatureConfigResolver resolver(config.manager);
    ConfigFeatureFlags flags(resolver, config.manager);
    // Counts the log lines that name the missing switch, over the whole log at each call, so the
    // expected numbers below are running totals.
    const auto missingReports = [&] {
        const auto lines = config.log.Texts();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("GangFeature") != std::string::npos; });
    };
    EXPECT_TRUE(flags.IsEnabled("StationFeature"));
    EXPECT_FALSE(flags.IsEnabled("Energy"));
    // Widgets may ask on every frame, so three reads of a missing switch must all answer false but
    // leave a single report.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(flags.IsEnabled("GangFeature"));
    EXPECT_EQ(missingReports(), 1);

    // A reload that brings the switch is followed at once; losing it again is reported again.
    config.Load({test::Flag("GangFeature", true)});
    EXPECT_TRUE(flags.IsEnabled("GangFeature"));
    // This load replaces the whole configuration, so GangFeature is gone again because the new
    // rows do not include it.
    config.Load({test::Flag("StationFeature", true)});
    EXPECT_FALSE(flags.IsEnabled("GangFeature"));
    EXPECT_FALSE(flags.IsEnabled("GangFeature"));
    // One report from the first loop and one for the two reads after the switch was lost. The
    // successful read in between adds none.
    EXPECT_EQ(missingReports(), 2);
}

// The bound adapters behind real widgets: a counter that follows the wallet and a price button.
class BoundWidgetServicesTest : public ::testing::Test {
protected:
    // The wallet, the configuration and the feature resolver are bound next to the adapters that
    // read them, and the container is started before anything is resolved for the widgets. Widget
    // types are registered last, since they need the finished services.
    BoundWidgetServicesTest() {
        container.Bind<PlayerWallet>().As<IWallet>().FromFactory(
            [](platform::Container& c) { return std::make_shared<PlayerWallet>(c.Log()); });
        container.Bind<framework::IConfigManager>().FromInstance(config.manager);
        container.Bind<FeatureConfigResolver>().As<IFeatureConfigResolver>().FromFactory([](platform::Container& c) {
            return std::make_shared<FeatureConfigResolver>(*c.Resolve<framework::IConfigManager>());
        });
        BindWidgetServices(container);
        container.Start();
        framework::RegisterCommonWidgets(
            env.types, env.registry,
            {*container.Resolve<framework::ICostDescriber>(), *container.Resolve<framework::ICurrencyBalances>(),
             *container.Resolve<framework::ICurrencyCatalog>(), *container.Resolve<framework::IFeatureFlags>(),
             updates});
    }

    // Only SoftCurrency has an icon, and the room price is in HardCurrency, so the counter and the
    // button depend on different rows.
    test::TestConfig config{Row("CurrencyConfig", "SoftCurrency", {{"IconPath", "Icons/Soft"}}),
                            test::Currency("HardCurrency"), test::Cost("RoomPrice", "HardCurrency", 1500)};
    platform::CaptureLog log;
    platform::Container container{log};
    framework::UpdateService updates{log};
    // Declared last so that the widgets are destroyed first, while the container's services and
    // the update service they were registered with still exist.
    framework::testing::UiTestEnvironment env;
};

TEST_F(BoundWidgetServicesTest, ACounterShowsTheWalletsChangesAndAButtonAConfiguredPrice) {
    using framework::testing::UiNode;
    // The text node shows the counter's StrCount through a property binding, so reading the text
    // checks the whole path from the wallet to the screen. The button has no price in the template
    // and gets one from code later.
    env.AddTemplate("Shop", UiNode("Shop", 0, 0, 400, 200, "",
                                   UiNode("Soft", 0, 0, 200, 50,
                                          R"({"type": "PlayerCurrencyViewModel", "currencyId": "SoftCurrency"})",
                                          UiNode("Amount", 0, 0, 200, 50,
                                                 R"({"type": "Text"}, {"type": "PropertyBinding", "source": "StrCount",
                                                   "target": "Text.text"})")) +
                                       ", " + UiNode("Buy", 0, 100, 200, 50, R"({"type": "UniversalButton"})")));
    auto& wallet = *container.Resolve<IWallet>();
    // Credited before the shop is made, so the counter has to read the existing 250 when it is
    // created instead of waiting for a change.
    wallet.AddCurrency("SoftCurrency", 250);
    env.Make("Shop");
    auto& counter = env.canvas.Require("Shop/Soft").RequireComponent<framework::PlayerCurrencyViewModel>();
    EXPECT_EQ(counter.IconPath(), "Icons/Soft");
    EXPECT_EQ(env.driver.ReadText("Canvas/Shop/Soft/Amount"), "250");

    wallet.RemoveCurrency("SoftCurrency", 50);
    // A change of another currency must leave this counter alone: it shows 250 - 50 = 200 and not
    // 209.
    wallet.AddCurrency("HardCurrency", 9);
    EXPECT_EQ(counter.Count(), 200);
    EXPECT_EQ(env.driver.ReadText("Canvas/Shop/Soft/Amount"), "200");

    auto& button = env.canvas.Require("Shop/Buy").RequireComponent<framework::UniversalButton>();
    // The record is passed as the general price type, so the button learns through the bound
    // describer that it costs 1500 of HardCurrency.
    button.SetCost(CostHandle(config.manager.GetAll().Require<CostConfig>("RoomPrice")));
    EXPECT_TRUE(button.IsHard());
    EXPECT_EQ(button.Price(), "1500");

    // Once the counter is gone its subscription has ended: a change must not reach the freed listener.
    env.canvas.Require("Shop").Destroy();
    env.world.CollectDestroyed();
    // There is nothing to compare here. The credit comes after the destroyed nodes are collected,
    // so that it runs when the counter no longer exists.
    wallet.AddCurrency("SoftCurrency", 1);
}

}  // namespace
}  // namespace precinct::model
