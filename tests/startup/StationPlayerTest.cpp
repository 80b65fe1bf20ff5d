// The playthrough's station player: which case stage it starts among those offered, and a stay at the
// station on a new player that ends with nobody still resting, however many case stages ran meanwhile.
#include <gtest/gtest.h>

#include "model/busy/OfficerBusy.h"
#include "model/officers/CopsProvider.h"
#include "model/wallet/IWallet.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/tasks/RunDetached.h"
#include "startup/LaunchFixture.h"
#include "startup/scenario/StationPlayer.h"

namespace precinct::startup {
namespace {

using testing::Launch;

model::InvestigationActionConfig Action(const char* id, const char* result, const char* room) {
    model::InvestigationActionConfig action;
    action.Id = id;
    action.Results = {result};
    if (*room) action.Departments = {room};
    return action;
}

TEST(StationPlayer, StartsTheFirstStageItCanAndEndsACaseBadlyOnlyWhenNothingElseIsOffered) {
    const auto raid = Action("raid", "set(failed)", "");
    const auto warrant = Action("warrant", "set(warrant)", "room_briefing");
    const auto watch = Action("watch", "set(seen)", "");
    struct Case {
        std::vector<const model::InvestigationActionConfig*> offered;
        bool briefingFree;
        std::string chosen;
    };
    for (const auto& c : {Case{{&raid, &warrant}, true, "warrant"},
                          // the better stage's room is busy: wait for it rather than fail the case
                          Case{{&raid, &warrant}, false, ""}, Case{{&warrant, &watch}, false, "watch"},
                          Case{{&watch, &warrant}, true, "watch"}, Case{{&raid}, true, "raid"},
                          Case{{nullptr, &raid}, true, "raid"}, Case{{}, true, ""}}) {
        const auto chosen = ChooseAction(c.offered, [&](const std::string& room) {
            EXPECT_EQ(room, "room_briefing");
            return c.briefingFree;
        });
        EXPECT_EQ(chosen, c.chosen) << c.offered.size() << " offered, briefing free " << c.briefingFree;
    }
}

// Money for the rooms and tired officers: the player builds, starts the first case's stages one after
// the other (each shorter than a rest) and rests the officers; the stay lasts until every rest is over.
TEST(StationPlayer, AStayEndsWithNobodyRestingWhileCaseStagesRunInBetween) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    launch.Frames(10);
    if (launch.Shown("PlayerAnalyticsWindowViewModel")) {
        launch.AnswerTheQuestionnaire();
        launch.Frames(2);
    }
    ASSERT_TRUE(launch.Shown("StationHudViewModel"));
    auto& services = launch.game->Services();
    services.Resolve<model::IWallet>()->AddCurrency("SoftCurrency", 2000);
    auto& cops = *services.Resolve<model::ICopsProvider>();
    for (const auto& cop : cops.Cops()) cops.SetOfficerEnergy(cop->Id, 1);

    StationPlayer player({services, launch.game->Windows().GetNode(), [&](int frames) { launch.Frames(frames); },
                          [&](const std::string& route) {
                              auto& router = *services.Resolve<framework::IAppRouter>();
                              platform::RunDetached(router.Run(framework::AppPath(route)), launch.log);
                          },
                          [&](platform::TimeSpan span) { launch.Pass(span); }});
    player.Visit();
    ASSERT_TRUE(player.Problems().empty()) << player.Problems().front();
    ASSERT_GT(player.Figures().Stages, 1);
    ASSERT_GT(player.Figures().Rests, 0);

    const auto& busy = *services.Resolve<model::IOfficerBusyService>();
    for (const auto& cop : cops.Cops()) {
        EXPECT_FALSE(busy.IsCopBusy(cop->Id, model::OfficerBusyType::Rest)) << cop->Id;
        if (!busy.IsCopBusy(cop->Id)) {
            EXPECT_EQ(cop->EnergyData.Energy, cop->EnergyData.MaxEnergy) << cop->Id;
        }
    }
    EXPECT_TRUE(player.CanPatrol());
    // The stay's money adds up: what the rooms cost is what left the wallet.
    ASSERT_EQ(player.Figures().Money.size(), 1u);
    const auto& money = player.Figures().Money.front();
    EXPECT_GT(money.Rooms, 0);
    EXPECT_EQ(money.Other, 0);
    EXPECT_EQ(money.Start + money.Cases - money.Rooms - money.Items - money.Upgrades - money.Hiring, money.End);
}

}  // namespace
}  // namespace precinct::startup
