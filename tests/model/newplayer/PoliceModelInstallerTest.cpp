// The whole model's installer in a container with the framework pieces it needs: the migration chain,
// the day model's handlers on the bus, the timer dispatcher listening from the start, and a patrol
// day's outcome roll in a scene container.
#include <gtest/gtest.h>

#include "../InstallerFixture.h"
#include "../patrol/PatrolTestSupport.h"
#include "model/ModelCommands.h"
#include "model/install/PoliceModelInstaller.h"
#include "model/newplayer/CreateNewPlayer.h"
#include "model/patrol/CallResultEvaluator.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/reward/GrantPatrolReward.h"

namespace precinct::model {
namespace {

// Installs the police model into a real container and checks that its parts are bound and
// connected. The constructor loads one currency and one pool, binds the framework, installs the
// model and starts the container, so a test begins with everything already running. The tests then
// resolve services by interface and drive them through the command bus, the timers or a child
// container.
class PoliceModelInstallerTest : public test::InstallerFixture<test::PatrolTestConfig> {
protected:
    PoliceModelInstallerTest() {
        config.Load({test::Currency("SoftCurrency", 10), test::Pool("pool", 1, 10)});
        BindFramework(config.config.manager);
        InstallPoliceModel(container, {.Model = {.IdSeed = 5}});
        container.Start();
    }
};

TEST_F(PoliceModelInstallerTest, TheMigrationsFormTheChain) {
    std::vector<std::pair<int, int>> steps;
    for (const auto& step : container.ResolveAll<framework::IMigrationStrategy>())
        steps.emplace_back(step->FromVersion(), step->ToVersion());
    // Each step begins at the version where the one before it ended, 0 to 1 and then 1 to 2. The
    // comparison also fixes the order in which the container returns them.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(container.Resolve<framework::MigrationService>()->FinalVersion(), 2);
}

TEST_F(PoliceModelInstallerTest, ANewPlayerAndItsFirstDayGoThroughTheBus) {
    // Loading with no save throws this exception. It is the expected first step here, and the
    // player is created afterwards.
    EXPECT_THROW(container.Resolve<framework::IDataSaver>()->Load(), framework::SaveNotExistException);
    auto& commands = *container.Resolve<framework::ICommandsProcessor>();
    const auto created = SendCommand(commands, CreateNewPlayerCommand{});
    ASSERT_TRUE(created.Ok()) << created.Message;
    auto profile = container.Resolve<IPlayerGlobalParameters>();
    EXPECT_EQ(profile->Data()->PatrolPoolId, "pool");

    const auto& pool = *config.Manager().Get<PatrolPoolConfig>("pool");
    // The result holds no answered calls, yet the day still counts: FinishedDays becomes 1.
    const auto rewarded =
        SendCommand(commands, GrantPatrolRewardCommand{1, std::make_shared<MatchResult>(pool, 1.0f), &pool, {}});
    ASSERT_TRUE(rewarded.Ok()) << rewarded.Message;
    EXPECT_EQ(profile->Data()->FinishedDays, 1);
}

TEST_F(PoliceModelInstallerTest, FinishedTimersReachTheDispatcherFromTheStart) {
    EXPECT_THROW(container.Resolve<framework::IDataSaver>()->Load(), framework::SaveNotExistException);
    // The test resolves no dispatcher before this, so the log lines below appear only if starting
    // the container already connected it.
    timers.SetTimer("Rest_nobody", {});
    clock.Advance(std::chrono::seconds(1));
    // Moving the clock alone is not relied on; the update after it lets the finished timer be
    // noticed.
    general.Update(0.016f);
    EXPECT_TRUE(log.Contains("Handle finish timer Rest_nobody"));
    // The part after "Rest_" is taken as the officer's id. No such officer exists, so the handler
    // logs that and does not throw.
    EXPECT_TRUE(log.Contains("Can not find cop=nobody"));
}

TEST_F(PoliceModelInstallerTest, APatrolDayBindsItsOwnOutcomeRoll) {
    auto scene = container.CreateChild();
    BindCallResultEvaluator(*scene);
    scene->Start();
    auto evaluator = scene->Resolve<ICallResultEvaluator>();
    // The cast brings both pointers to the same interface type before the addresses are compared.
    // Equal addresses mean that the class and the interface resolve to one shared object.
    EXPECT_EQ(static_cast<ICallResultEvaluator*>(scene->Resolve<CallResultEvaluator>().get()), evaluator.get());
    // The binding belongs to the scene's container, so the parent must not find it.
    EXPECT_EQ(container.TryResolve<ICallResultEvaluator>(), nullptr);
}

}  // namespace
}  // namespace precinct::model
