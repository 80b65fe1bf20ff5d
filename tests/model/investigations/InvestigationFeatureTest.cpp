// The investigation service's queries: states created on first request (never for an unknown case),
// offered actions, active and archived cases, notifications, stage durations and the room badges.
#include <gtest/gtest.h>

#include "InvestigationWorld.h"
#include "model/config/StationConfigs.h"

namespace precinct::model {
namespace {

using test::Meta;

// Asks the service about cases in a started world and compares the answers with hand-counted
// lists, times and rooms. GetState hands out the stored state itself, so tests write variables,
// needView or isComplete into it directly and the next query sees the change without a command.
// Where a timer is needed the stage is started through Begin, and Frame moves the clock so that it
// can finish. Ids reduces action pointers to their ids in the same order, so that a failed
// comparison prints readable names.
std::vector<std::string> Ids(const std::vector<const InvestigationActionConfig*>& actions) {
    std::vector<std::string> ids;
    for (const auto* action : actions) ids.push_back(action->Id);
    return ids;
}

class InvestigationFeatureTest : public ::testing::Test {
protected:
    void SetUp() override { world.Start(); }
    test::InvestigationWorld world;
    // Has to stay below world: members are built in declaration order, and this reference binds to
    // a part of world.
    InvestigationFeature& feature = world.feature;
};

TEST_F(InvestigationFeatureTest, AStateIsCreatedOnceWithItsStartingResultsAndNeverForAnUnknownCase) {
    const InvestigationState* risky = feature.GetState("risky");
    ASSERT_NE(risky, nullptr);
    EXPECT_EQ(risky->Variables, (InvestigationVariables{{"risk", "high"}}));
    EXPECT_EQ(feature.GetState("risky"), risky);
    // look exists as an action but not as a case, so an id of the wrong type must be refused like
    // a missing one.
    for (const char* unknown : {"nothing", "look", ""}) {
        EXPECT_EQ(feature.GetState(unknown), nullptr);
        EXPECT_TRUE(feature.GetAvailableActions(unknown).empty());
        EXPECT_FALSE(feature.HasNotification(unknown));
    }
    // Only risky is counted: the lookups of unknown ids left no state behind.
    EXPECT_EQ(world.model.Investigations().size(), 1u);
}

TEST_F(InvestigationFeatureTest, OffersTheFirstActionsWhoseConditionsHoldUpToTheDesignValue) {
    InvestigationState& choice = *feature.GetState("choice");
    EXPECT_EQ(Ids(feature.GetAvailableActions("choice")), std::vector<std::string>{"start"});
    // An empty value is enough, because conditions test presence. start drops out through
    // !started; left, right and third now hold, and the limit of two cuts third.
    choice.Variables["started"] = "";
    EXPECT_EQ(Ids(feature.GetAvailableActions("choice")), (std::vector<std::string>{"left", "right"}));

    auto rows = test::CaseRows();
    rows.push_back(Meta("MaxPossibleInvestigationActions", "5"));
    world.config.Load(rows);
    // The state survives the reload. With places for five, three are offered, as use_left and
    // use_right still lack their marks.
    EXPECT_EQ(Ids(feature.GetAvailableActions("choice")), (std::vector<std::string>{"left", "right", "third"}));
}

TEST_F(InvestigationFeatureTest, ActiveCasesFillTheCapacityInOrderAndClaimedOnesMoveToTheArchive) {
    feature.GetState("risky");  // created before the cases of lower Order
    EXPECT_EQ(feature.GetMaxPossibleInvestigations(), 2);
    EXPECT_EQ(feature.GetActiveInvestigations(), (std::vector<std::string>{"two_step", "choice"}));
    for (const char* id : {"two_step", "risky"}) {
        InvestigationState& state = *feature.GetState(id);
        state.Variables["failed"] = "";
        state.isComplete = true;
    }
    // The two places go to the next unclaimed cases by Order, choice (2) and far (4).
    EXPECT_EQ(feature.GetActiveInvestigations(), (std::vector<std::string>{"choice", "far"}));
    // The archive does not follow Order: risky (3) comes before two_step (1), and its state was
    // created first.
    EXPECT_EQ(feature.GetArchivedInvestigations(), (std::vector<std::string>{"risky", "two_step"}));

    // lab_1 has no InvestigationsCount, so a desk room at that level gives a capacity of 0.
    world.station.GetRoom("desk_room")->LevelConfig = world.config.Manager().Get<RoomLevelConfig>("lab_1");
    EXPECT_EQ(feature.GetMaxPossibleInvestigations(), 0);
    EXPECT_TRUE(feature.GetActiveInvestigations().empty());
}

TEST_F(InvestigationFeatureTest, AnEndedCaseNotifiesUntilClaimedAndAViewedStageStopsNotifying) {
    InvestigationState& state = *feature.GetState("two_step");
    // Filled beforehand to show that a call without a notification clears the output rather than
    // leaving an old room in it.
    std::optional<std::string> room = "stale";
    EXPECT_FALSE(feature.HasNotification("two_step", &room));
    EXPECT_EQ(room, std::nullopt);
    state.needView = "desk_room";
    EXPECT_TRUE(feature.HasNotification("two_step", &room));
    EXPECT_EQ(room, "desk_room");
    EXPECT_TRUE(InvestigationsExtension::HasNotification(feature));
    state.needView.reset();
    state.Variables["failed"] = "";
    EXPECT_TRUE(feature.HasNotification("two_step"));
    state.isComplete = true;
    EXPECT_FALSE(feature.HasNotification("two_step"));
}

TEST_F(InvestigationFeatureTest, StageDurationsFollowTheRoomSpeedUpAndAFullSpeedUpTakesNoTime) {
    const auto& manager = world.config.Manager();
    EXPECT_FLOAT_EQ(feature.GetActionFullTime(*manager.Get<InvestigationActionConfig>("look")), 100);
    EXPECT_FLOAT_EQ(feature.GetActionFullTime(*manager.Get<InvestigationActionConfig>("close")), 90);  // 120 * 0.75
    EXPECT_FLOAT_EQ(feature.GetActionFullTime(*manager.Get<InvestigationActionConfig>("careful")), 80);

    auto rows = test::CaseRows();
    for (auto& row : rows)
        if (row["Id"] == "fast_desk_1") row["InvestigationAccelerator"] = 1.0;
    world.config.Load(rows);
    world.station.SetData(world.station.GetData());  // relink to the new rows
    const auto& close = *manager.Get<InvestigationActionConfig>("close");
    EXPECT_FLOAT_EQ(feature.GetActionFullTime(close), 0);
    feature.GetState("two_step")->Variables["clue"] = "";
    ASSERT_TRUE(world.Begin("two_step", "close").Ok());
    // A stage of no length counts as done at once, where dividing elapsed by full time would be 0
    // / 0.
    EXPECT_FLOAT_EQ(feature.GetStageProgress("two_step"), 1);
}

TEST_F(InvestigationFeatureTest, ARoomShowsItsRunningStageThenTheFinishedOneUntilViewed) {
    EXPECT_EQ(feature.GetRoomStage("lab"), std::nullopt);
    ASSERT_TRUE(world.Begin("risky", "careful").Ok());
    // cop2, because cop1 is already at work in the lab.
    ASSERT_TRUE(world.Begin("two_step", "look", "cop2").Ok());
    auto stage = feature.GetRoomStage("lab");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->InvestigationId, "risky");
    EXPECT_FALSE(stage->Finished);
    EXPECT_EQ(feature.GetRoomStage(InvestigationOutsideRoom), std::nullopt) << "a stage without room has no badge";
    const auto active = feature.HasActiveStage("risky");
    ASSERT_TRUE(active);
    EXPECT_EQ(active->Action->Id, "careful");
    EXPECT_EQ(active->CopId, "cop1");
    EXPECT_EQ(active->RoomId, "lab");
    EXPECT_EQ(active->TimeLeft, std::chrono::seconds(80));

    // 81 seconds end the 80-second lab stage, while look, at 100, is still running.
    world.Frame(std::chrono::seconds(81));
    stage = feature.GetRoomStage("lab");
    ASSERT_TRUE(stage);
    EXPECT_TRUE(stage->Finished);
    feature.GetState("risky")->needView.reset();
    EXPECT_EQ(feature.GetRoomStage("lab"), std::nullopt);
}

}  // namespace
}  // namespace precinct::model
