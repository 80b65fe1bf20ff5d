// The model installer in a container with the framework pieces it needs: what it binds, in which save
// order, and that the command bus built from its handlers serves every model command.
#include <gtest/gtest.h>

#include "InstallerFixture.h"
#include "model/ModelAnalyticsSource.h"
#include "model/ModelCommands.h"
#include "model/ModelInstaller.h"
#include "model/busy/BusyCommands.h"
#include "model/labor/LaborCommands.h"
#include "model/labor/LaborController.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/signals/GenericSignal.h"
#include "model/station/StationCommands.h"
#include "model/wallet/PlayerWallet.h"

namespace precinct::model {
namespace {

class ModelInstallerTest : public test::InstallerFixture<test::TestConfig> {
protected:
    ModelInstallerTest() {
        config.Load({test::Currency("SoftCurrency", 10), test::Flag("LaborExchange", true)});
        BindFramework(config.manager);
        container.Bind<platform::SignalBus>().FromInstance(bus);
        InstallModel(container, {.IdSeed = 5});
        container.Start();
    }
};

TEST_F(ModelInstallerTest, ProvidersAreSavedInChunkOrderAndAnswerToTheirInterfaces) {
    std::vector<std::string> keys;
    for (const auto& provider : container.ResolveAll<framework::ISaveDataProvider>()) keys.push_back(provider->Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"TIMERS", "SHARED", "WALLET", "STATION", "OFFICERS", "LABOR_EXCHANGE"}));
    EXPECT_EQ(static_cast<void*>(container.Resolve<IWallet>().get()),
              static_cast<void*>(container.Resolve<PlayerWallet>().get()));
    EXPECT_EQ(static_cast<IRoomsProvider*>(container.Resolve<IPoliceStation>().get()),
              container.Resolve<IRoomsProvider>().get());
    EXPECT_NE(container.Resolve<framework::IAnalyticsPlayerSource>(), nullptr);
    EXPECT_NE(container.Resolve<framework::IGameStateAnalyticsProvider>(), nullptr);
    EXPECT_TRUE(bus.IsDeclared<GenericSignal>());
    EXPECT_NE(container.Resolve<framework::AppRouter>()->FindController("Labor"), nullptr);
    EXPECT_TRUE(container.Resolve<ILaborFeature>()->IsEnabled());
}

TEST_F(ModelInstallerTest, TheBusServesEveryModelCommand) {
    EXPECT_THROW(container.Resolve<framework::IDataSaver>()->Load(), framework::SaveNotExistException);
    auto& commands = *container.Resolve<framework::ICommandsProcessor>();
    ASSERT_TRUE(SendCommand(commands, SetOfficerBusyCommand{}).Ok());  // the timer "Rest_"
    const std::vector<std::pair<framework::CommandOutcome, std::string>> outcomes = {
        {SendCommand(commands, SetOfficerBusyCommand{}), "Cop  already on the rest"},
        {SendCommand(commands, CompleteCopRestCommand{"x"}), "Can not find cop=x"},
        {SendCommand(commands, FireCopCommand{"x"}), "Unable to fire an officer. There is no such officer:x"},
        {SendCommand(commands, BuyRoomCommand{"r"}), "There is no RoomConfig with id r"},
        {SendCommand(commands, BuyRoomItemCommand{"i"}), "There is no RoomItemConfig with id i"},
        {SendCommand(commands, UpgradeRoomCommand("r")), "Couldn't find room r"},
        {SendCommand(commands, UpgradeRoomItemCommand{"i"}), "Couldn't find item i"},
        {SendCommand(commands, CompleteUpgradeRoomCommand{"r"}), "Couldn't find room r"},
        {SendCommand(commands, GenerateApplicantsCommand{}), "There is no labour exchange configuration"},
        {SendCommand(commands, StartNewLaborExchangeTimerCommand{}), "Timer has no id"},
        {SendCommand(commands, StartNewAdsLaborExchangeTimerCommand{}), "Timer has no id"},
        {SendCommand(commands, HireCopCommand{"a"}), "Unable to hire applicant. There is no such applicant:a"},
    };
    for (const auto& [outcome, message] : outcomes) {
        EXPECT_EQ(outcome.Status, framework::CommandStatus::Refused) << message;
        EXPECT_EQ(outcome.Message, message);
    }
}

TEST_F(ModelInstallerTest, ANewPlayersStateIsSavedAndRestored) {
    auto& saver = *container.Resolve<framework::IDataSaver>();
    EXPECT_THROW(saver.Load(), framework::SaveNotExistException);
    container.Resolve<PlayerGlobalParametersProvider>()->Init();
    container.Resolve<IWallet>()->AddCurrency("SoftCurrency", CurrencyAmount("99999999999999999999999"));
    ASSERT_TRUE(saver.Save().Ok());
    container.Resolve<IWallet>()->SetCurrency("SoftCurrency", 1);
    saver.Load();
    EXPECT_EQ(container.Resolve<IWallet>()->GetCurrencyAmount("SoftCurrency"),
              CurrencyAmount("99999999999999999999999"));
    EXPECT_NE(container.Resolve<IPlayerGlobalParameters>()->Data(), nullptr);
}

}  // namespace
}  // namespace precinct::model
