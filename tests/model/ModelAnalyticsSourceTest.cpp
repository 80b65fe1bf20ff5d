// The model's sources of the global analytics parameters: profile, balances, officers, bonus and the
// running game's figures.
#include <gtest/gtest.h>

#include "ModelWorld.h"
#include "framework/services/analytics/GlobalParameters.h"
#include "model/ModelAnalyticsSource.h"
#include "model/analytics/GameStateAnalyticsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "station/StationFixture.h"

namespace precinct::model {
namespace {

// Reads the sources three times over: while nothing is loaded, after the model is filled, and
// through the provider that turns them into event parameters.
TEST(ModelAnalyticsSources, TheGlobalParametersReadTheModel) {
    test::ModelWorld world(test::StationRows());
    // The fast thread is off, so no second thread runs beside the test.
    framework::PersistentRunner runner{world.log, {.StartFastThread = false}};
    PlayerGlobalParametersProvider profile(world.update, world.gTime, runner);
    ModelAnalyticsSource source(profile, world.bonus, world.wallet, world.cops);
    GameStateAnalyticsProvider gameState;
    // Before Init there is no profile, and before a scene is set there is no game state. Both are
    // reported as nullopt and not as defaults.
    EXPECT_EQ(source.Profile(), std::nullopt);
    EXPECT_EQ(gameState.GetGameState(), std::nullopt);

    profile.Init();
    profile.Data()->FinishedDays = 2;
    world.station.CreateRoom("office");
    // Thirty digits are far beyond 64 bits, which is why the source hands amounts over as text.
    world.wallet.AddCurrency("SoftCurrency", CurrencyAmount("123456789012345678901234567890"));
    world.wallet.AddCurrency("HardCurrency", 5);
    world.cops.AddNewOfficer(test::MakeCop("a", 10));
    world.cops.AddNewOfficer(test::MakeCop("b", 4));
    gameState.ResetToScene("station", 14);

    EXPECT_EQ(source.Profile()->FinishedDays, 2);
    EXPECT_EQ(source.CurrencyAmount("SoftCurrency"), "123456789012345678901234567890");
    EXPECT_EQ(source.CurrencyAmount("Missing"), "0");
    // Experience is listed in the order the officers were added.
    EXPECT_EQ(source.OfficerExperience(), (std::vector<std::int32_t>{10, 4}));
    EXPECT_NEAR(source.TotalBonusMultiplier(), 0.15f, 1e-6);
    EXPECT_EQ(gameState.GetGameState(), "station");
    EXPECT_EQ(gameState.GetSkillAvailable(), 14);
    EXPECT_EQ(gameState.GetPoliceOnDuty(), 0);

    struct NoTests final : framework::IAbAssignmentSource {
        std::vector<framework::AbAssignment> Assignments() const override { return {}; }
    } noTests;
    framework::GlobalAnalyticParametersProvider globals(source, noTests, gameState);
    // The balance parameter is a 64-bit integer, so the huge amount is replaced by one that fits.
    world.wallet.SetCurrency("SoftCurrency", 40);
    framework::AnalyticsParameters parameters;
    globals.AppendParameters(parameters);
    // std::get also checks the stored type and throws on another one: balances are 64-bit, the
    // skill balance 32-bit.
    EXPECT_EQ(std::get<std::int64_t>(*parameters.Find("soft_currency_balance")), 40);
    EXPECT_EQ(std::get<std::int32_t>(*parameters.Find("skill_balance")), 14);
    EXPECT_EQ(std::get<std::string>(*parameters.Find("game_mode")), "station");
}

}  // namespace
}  // namespace precinct::model
