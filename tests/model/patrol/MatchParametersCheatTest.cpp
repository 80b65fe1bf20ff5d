// The testers' pool operations: set the current pool and save, or route to a day of the pool.
#include <gtest/gtest.h>

#include "PatrolTestSupport.h"
#include "fixtures/game/RecordingRouter.h"
#include "model/patrol/MatchParametersCheat.h"

namespace precinct::model {
namespace {

// Runs the testers' pool operations against a fake profile, a counting saver, a recording router
// and a captured log, so that each effect can be counted. A configured pool id is written into the
// profile and saved, or becomes a route; an unknown id changes none of these and leaves a log
// line. Both halves of the test share the same fakes, so the counts in the second half include
// those of the first.
class FakeProfile final : public IPlayerGlobalParameters {
public:
    PlayerGlobalParameters* Data() const override { return &Profile; }
    // Mutable because the const Data() hands out a non-const pointer to it.
    mutable PlayerGlobalParameters Profile;
};

using precinct::testing::RecordingRouter;

TEST(MatchParametersCheat, KnownPoolsAreSetOrPlayedAndUnknownOnesOnlyLogged) {
    test::PatrolTestConfig config{test::Pool("pool_a", 1, 10), test::Pool("pool_b", 2, 10)};
    PatrolPoolConfigResolver resolver(config.Manager());
    FakeProfile profile;
    test::CountingSaver saver;
    RecordingRouter router;
    platform::CaptureLog log;
    MatchParametersCheat cheat(profile, resolver, saver, router, log);

    cheat.OnSetPoolInputFieldChange("pool_b");
    EXPECT_EQ(profile.Profile.PatrolPoolId, "pool_b");
    EXPECT_EQ(saver.Saves, 1);
    EXPECT_EQ(cheat.OnRunPatrolInputFieldChange("pool_a").Status(), platform::TaskStatus::Succeeded);
    EXPECT_EQ(router.Routes, std::vector<std::string>{"Application/LoadPatrol?poolId=pool_a&skipMainScreen=true"});

    cheat.OnSetPoolInputFieldChange("ghost");
    // For an unknown pool the returned task has to be completed, but its status is left open.
    EXPECT_TRUE(cheat.OnRunPatrolInputFieldChange("ghost").IsCompleted());
    EXPECT_EQ(profile.Profile.PatrolPoolId, "pool_b");
    EXPECT_EQ(saver.Saves, 1);
    EXPECT_EQ(router.Routes.size(), 1u);
    EXPECT_TRUE(log.Contains("[CHEATS] Pool [ghost] not exists in config."));
}

}  // namespace
}  // namespace precinct::model
