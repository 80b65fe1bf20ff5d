// The investigation cheats on the model with its timer dispatch: a stage ended by a cheat finishes
// through the finish command at the next timer check and frees its officer and room; a case ended by
// a cheat is saved and can be claimed.
#include <gtest/gtest.h>

#include <optional>

#include "InvestigationWorld.h"
#include "model/investigations/InvestigationCheats.h"

namespace precinct::model {
namespace {

using test::InvestigationWorld;

class InvestigationCheatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        made.emplace(world.feature, world.timers, *world.saver, world.log);
    }
    InvestigationState& State(const std::string& id) { return *world.feature.GetState(id); }
    // "close" needs the clue and runs in the desk room.
    void StartClose() {
        State("two_step").Variables["clue"] = "";
        ASSERT_TRUE(world.Begin("two_step", "close", "cop2").Ok());
        ASSERT_EQ(world.station.GetRoom("desk_room")->BusySlots, 1);
    }
    InvestigationWorld world;
    std::optional<InvestigationCheats> made;  // the save store exists once the world has started
    InvestigationCheats& cheats() { return *made; }
};

TEST_F(InvestigationCheatsTest, FinishStageEndsTheFirstRunningStageAtTheNextTimerCheck) {
    // The first active case runs nothing; the second one's stage is the one that ends.
    ASSERT_TRUE(world.Begin("choice", "start").Ok());
    cheats().FinishStage();
    EXPECT_FALSE(world.busy.IsCopBusy("cop1"));  // at once, not when the stage's full time is over
    EXPECT_TRUE(State("choice").IsInProgress());
    world.Frame(std::chrono::milliseconds(16));
    EXPECT_FALSE(State("choice").IsInProgress());
    EXPECT_EQ(State("choice").Steps, (std::vector<InvestigationStageState>{{"start", "cop1", 100}}));
    EXPECT_TRUE(State("choice").Variables.contains("started"));
    EXPECT_EQ(world.cops.GetOfficer("cop1")->Experience, 7);
    // The officer can start the next stage straight away.
    EXPECT_TRUE(world.Begin("choice", "left").Ok());

    StartClose();
    cheats().FinishStage();  // the first active case now runs a stage too: it goes first
    world.Frame(std::chrono::milliseconds(16));
    EXPECT_TRUE(State("two_step").IsSuccess());
    EXPECT_EQ(world.station.GetRoom("desk_room")->BusySlots, 0);
    EXPECT_TRUE(State("choice").IsInProgress());
}

TEST_F(InvestigationCheatsTest, FinishInvestigationEndsTheCaseAndItsStageAndIsSaved) {
    StartClose();
    cheats().FinishInvestigation();
    EXPECT_TRUE(State("two_step").IsSuccess());
    EXPECT_FALSE(world.busy.IsCopBusy("cop2"));
    // The stage's conditions no longer hold when it finishes: it ends without result, and neither the
    // room slot nor the case is left waiting.
    world.Frame(std::chrono::milliseconds(16));
    EXPECT_FALSE(State("two_step").IsInProgress());
    EXPECT_EQ(world.station.GetRoom("desk_room")->BusySlots, 0);
    EXPECT_TRUE(world.Run(GrantInvestigationRewardCommand{"two_step"}).Ok());

    // A case without a running stage ends at once, and the save holds it.
    platform::MemoryPreferences prefs;
    {
        InvestigationWorld first(test::CaseRows(), &prefs);
        first.Start();
        InvestigationCheats firstCheats(first.feature, first.timers, *first.saver, first.log);
        firstCheats.FinishInvestigation();
        EXPECT_TRUE(first.log.Contains("[CHEATS]: Investigation two_step finished with success."));
    }
    InvestigationWorld second(test::CaseRows(), &prefs);
    ASSERT_TRUE(second.Start());
    EXPECT_TRUE(second.feature.GetState("two_step")->IsSuccess());
    EXPECT_FALSE(second.feature.GetState("choice")->IsEnded());
}

TEST(InvestigationCheats, WithoutACaseOrAStageNothingChanges) {
    InvestigationWorld world;
    world.Start();
    InvestigationCheats cheats(world.feature, world.timers, *world.saver, world.log);
    const std::string before = world.StoredSave();
    cheats.FinishStage();
    EXPECT_EQ(world.StoredSave(), before);
    EXPECT_TRUE(world.log.Contains("[CHEATS]: No investigation stage is running."));

    // Every case claimed: none is active.
    for (const char* id : {"two_step", "choice", "risky", "far"}) {
        InvestigationState& state = *world.feature.GetState(id);
        state.Variables["failed"] = "";
        state.isComplete = true;
    }
    ASSERT_TRUE(world.feature.GetActiveInvestigations().empty());
    cheats.FinishInvestigation();
    EXPECT_FALSE(world.feature.GetState("two_step")->IsSuccess());
    EXPECT_TRUE(world.log.Contains("[CHEATS]: No active investigation to finish."));
}

}  // namespace
}  // namespace precinct::model
