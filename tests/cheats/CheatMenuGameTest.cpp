// The cheat menu in a whole game: the start-up registers every subsystem's classes, the gesture opens
// the panel, and "Add 100.000 SOFT" reaches the wallet and the save.
#include <gtest/gtest.h>

#include "ImGuiDriver.h"
#include "cheats/CheatMenu.h"
#include "model/wallet/IWallet.h"
#include "platform/prefs/MemoryPreferences.h"
#include "startup/LaunchFixture.h"

namespace precinct::cheats {
namespace {

TEST(CheatMenuInTheGame, TheGestureOpensThePanelAndAddSoftGrowsTheSavedWallet) {
    platform::MemoryPreferences prefs;
    model::CurrencyAmount grown;
    {
        startup::testing::Launch launch(prefs);
        ASSERT_TRUE(launch.game->IsStartupDone());
        auto menu = launch.game->Services().Resolve<CheatMenu>();
        CheatPanel& panel = menu->Panel();
        std::vector<std::string> names;
        for (const auto& button : panel.Buttons()) names.push_back(button->Name);
        EXPECT_EQ(names,
                  (std::vector<std::string>{"Economics", "Match parameters", "Investigations", "Simulation settings",
                                            "Hud Incedent Info", "Tutorial", "Localization", "Ads service", "Officers",
                                            "FPS controller", "Cheat Settings"}));
        EXPECT_TRUE(
            launch.log.Contains("11 cheat classes found, registered 11 by context key: InitializeCheatsCommand"));

        testing::ImGuiDriver imgui;
        const auto frame = [&](const CheatFrameInput& input) { menu->Frame(input); };
        imgui.HoldRight(true);
        for (int i = 0; i < 12 && !panel.IsShown(); ++i) imgui.Frame(frame, 0.1f);
        imgui.HoldRight(false);
        ASSERT_TRUE(panel.IsShown());
        imgui.Frame(frame);

        auto& wallet = platform::Get<model::IWallet>(launch.game->Services());
        const auto before = wallet.GetCurrencyAmount("SoftCurrency");
        ASSERT_TRUE(imgui.Click(panel, "Economics", frame));
        ASSERT_TRUE(imgui.Click(panel, "Add 100.000 SOFT", frame));
        EXPECT_EQ(wallet.GetCurrencyAmount("SoftCurrency"), before + 100000);
        EXPECT_TRUE(launch.log.Contains("[CHEATS]: Added 100.000 SOFT."));
        grown = before + 100000;
    }
    // The cheat wrote the save: the next start loads the grown wallet.
    startup::testing::Launch again(prefs);
    EXPECT_EQ(platform::Get<model::IWallet>(again.game->Services()).GetCurrencyAmount("SoftCurrency"), grown);
}

TEST(CheatMenuInTheGame, ThePanelOpensOnStartWhenThePreferenceSaysSo) {
    platform::MemoryPreferences prefs;
    prefs.SetString(CheatService::ShowOnStartKey, "1");
    startup::testing::Launch launch(prefs);
    EXPECT_TRUE(launch.game->Services().Resolve<CheatMenu>()->Panel().IsShown());
}

}  // namespace
}  // namespace precinct::cheats
