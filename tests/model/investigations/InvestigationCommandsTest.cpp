// The case commands: every refusal with its message, leaving the model as it was; stage timers,
// slots, officers and the reward; a stage whose conditions broke while it ran; the skip price.
#include <gtest/gtest.h>

#include <functional>

#include "InvestigationWorld.h"

namespace precinct::model {
namespace {

using framework::CommandOutcome;

// Runs the case commands against a started world: Begin starts a stage, Frame moves time until its
// timer ends and the finish command runs, and Run sends the other commands. A running stage is
// spread over the case state, the officer, the room slot and the timer, so the tests look at
// several of these to see that none is left behind. Variables are also written directly to reach
// situations quickly. The refusal table builds its own world for each row instead of using the
// shared one.
class InvestigationCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { world.Start(); }
    // Returns the live state, so writes through it change the model without a command. The id must
    // exist, since the pointer is not checked.
    InvestigationState& State(const std::string& id) { return *world.feature.GetState(id); }
    std::int64_t Hard() const { return world.wallet.GetCurrencyAmount("HardCurrency").convert_to<std::int64_t>(); }
    test::InvestigationWorld world;
};

TEST_F(InvestigationCommandsTest, EveryRefusalNamesItsReasonAndChangesNothing) {
    struct Case {
        const char* message;
        std::function<void(test::InvestigationWorld&)> arrange;
        std::function<CommandOutcome(test::InvestigationWorld&)> send;
    };
    using W = test::InvestigationWorld;
    // The inner lambda copies both pointers, because it runs long after this call has returned.
    // The variable's presence is enough: "failed" with an empty text already makes "risky" count
    // as ended.
    auto set = [](const char* id, const char* variable) {
        return [=](test::InvestigationWorld& w) { w.feature.GetState(id)->Variables[variable] = ""; };
    };
    auto nothing = [](test::InvestigationWorld&) {};
    const Case cases[] = {
        {"Investigation nothing does not exist", nothing,
         [](W& w) { return w.Run(TakeInvestigationCommand{"nothing"}); }},
        {"Investigation nothing does not exist", nothing, [](W& w) { return w.Begin("nothing", "look"); }},
        {"Investigation nothing does not exist", nothing,
         [](W& w) {
             return w.Run(FinishInvestigationActionCommand{"nothing", "look", "cop1", ""});
         }},
        {"Investigation nothing does not exist", nothing,
         [](W& w) {
             return w.Run(SkipInvestigationStageCommand{"nothing", 3});
         }},
        {"Investigation nothing does not exist", nothing,
         [](W& w) { return w.Run(GrantInvestigationRewardCommand{"nothing"}); }},
        {"Investigation two_step already in process", [](W& t) { ASSERT_TRUE(t.Begin("two_step", "look").Ok()); },
         [](W& w) { return w.Begin("two_step", "look", "cop2"); }},
        {"Investigation risky already ended", set("risky", "failed"), [](W& w) { return w.Begin("risky", "careful"); }},
        {"Action close not available for investigation two_step right now", nothing,
         [](W& w) { return w.Begin("two_step", "close"); }},
        {"Action third not available for investigation choice right now", set("choice", "started"),
         [](W& w) { return w.Begin("choice", "third"); }},
        {"Action look not available for investigation choice right now", nothing,
         [](W& w) { return w.Begin("choice", "look"); }},
        {"Cop ghost is not available", nothing, [](W& w) { return w.Begin("two_step", "look", "ghost"); }},
        {"Cop cop1 is busy", [](W& t) { t.busy.StartCopBusy("cop1", OfficerBusyType::Rest, std::chrono::minutes(5)); },
         [](W& w) { return w.Begin("two_step", "look"); }},
        {"Cop cop1 is busy", [](W& t) { ASSERT_TRUE(t.Begin("choice", "start").Ok()); },
         [](W& w) { return w.Begin("two_step", "look"); }},
        {"Room garage is not available", nothing, [](W& w) { return w.Begin("far", "visit"); }},
        {"Room lab has not available slots", [](W& t) { ASSERT_TRUE(t.Begin("risky", "careful", "cop2").Ok()); },
         [](W& w) { return w.Begin("far", "lab_work"); }},
        {"Investigation two_step has no running stage", nothing,
         [](W& w) {
             return w.Run(FinishInvestigationActionCommand{"two_step", "look", "cop1", ""});
         }},
        {"Investigation two_step is not running the stage of action close",
         [](W& t) { ASSERT_TRUE(t.Begin("two_step", "look").Ok()); },
         [](W& w) {
             // A stage is running, but "look" and not "close": a finish has to name the action
             // that is under way, or it could end the wrong stage.
             return w.Run(FinishInvestigationActionCommand{"two_step", "close", "cop1", ""});
         }},
        {"Investigation two_step has no running stage", nothing,
         [](W& w) {
             return w.Run(SkipInvestigationStageCommand{"two_step", 3});
         }},
        {"Stage gamble of investigation risky cannot be skipped",
         [](W& t) { ASSERT_TRUE(t.Begin("risky", "gamble").Ok()); },
         [](W& w) {
             // The cost of 0 rules out money as the reason; the stage itself does not allow a
             // skip.
             return w.Run(SkipInvestigationStageCommand{"risky", 0});
         }},
        {"Have no enough money", [](W& t) { ASSERT_TRUE(t.Begin("risky", "careful").Ok()); },
         [](W& w) {
             // The player starts with 10 and the configured price is 15, so the skip is refused
             // although the 1 passed in would be affordable.
             return w.Run(SkipInvestigationStageCommand{"risky", 1});
         }},  // the window's cost is not the price
        {"Can not apply action look now",
         [](W& t) {
             ASSERT_TRUE(t.Begin("two_step", "look").Ok());
             // Set after the start, so it is the running stage that loses its condition. A skip is
             // then refused and the stage keeps running, whereas a timer that ends in the same
             // situation drops the stage.
             t.feature.GetState("two_step")->Variables["clue"] = "";
         },
         [](W& w) {
             return w.Run(SkipInvestigationStageCommand{"two_step", 3});
         }},
        {"Investigation two_step not finished", nothing,
         [](W& w) { return w.Run(GrantInvestigationRewardCommand{"two_step"}); }},
        {"Investigation two_step already completed",
         [](W& t) {
             // Ends the case by hand so that the first claim succeeds; the row then shows that a
             // second claim pays nothing more.
             t.feature.GetState("two_step")->Variables["success"] = "";
             ASSERT_TRUE(t.Run(GrantInvestigationRewardCommand{"two_step"}).Ok());
         },
         [](W& w) { return w.Run(GrantInvestigationRewardCommand{"two_step"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A new world for each row keeps one row's arrangement out of the next.
        test::InvestigationWorld t;
        t.Start();
        // A failed ASSERT inside arrange leaves only that lambda, not this loop, so the row would
        // still go on to send its command.
        c.arrange(t);
        // Some rows change variables directly, which no command has saved yet. Saving first brings
        // the stored text level with the model, so a later difference can only come from the
        // refused command.
        ASSERT_TRUE(t.saver->Save().Ok());
        const auto chunks = t.Chunks();
        const std::string stored = t.StoredSave();
        const auto timers = t.timers.GetData();
        const auto notified = t.notifications.Scheduled.size();
        const CommandOutcome outcome = c.send(t);
        EXPECT_FALSE(outcome.Ok());
        // Failing is not enough: the outcome must be marked as a refusal, which separates it from
        // a command that broke in another way.
        EXPECT_TRUE(outcome.ByRefusal);
        EXPECT_EQ(outcome.Message, c.message);
        EXPECT_EQ(t.Chunks(), chunks);
        EXPECT_EQ(t.StoredSave(), stored);
        EXPECT_EQ(t.timers.GetData(), timers);
        EXPECT_EQ(t.notifications.Scheduled.size(), notified);
    }
}

TEST_F(InvestigationCommandsTest, AStartOccupiesOfficerRoomAndTimerAndNotifiesItsEnd) {
    // "close" becomes available only with the clue, as the refusal table shows.
    State("two_step").Variables["clue"] = "";
    ASSERT_TRUE(world.Begin("two_step", "close").Ok());
    // The id joins the case, action, officer and room after the prefix, so a change to its format
    // also changes what saved timers are called.
    EXPECT_EQ(State("two_step").timerId, "FBI:two_step:close:cop1:desk_room");
    EXPECT_EQ(world.timers.GetTimer("FBI:two_step:close:cop1:desk_room"), std::chrono::seconds(90));
    EXPECT_TRUE(world.busy.IsCopBusy("cop1", OfficerBusyType::Investigation));
    EXPECT_EQ(world.station.GetRoom("desk_room")->BusySlots, 1);
    ASSERT_EQ(world.notifications.Scheduled.size(), 1u);
    EXPECT_EQ(world.notifications.Scheduled[0],
              (platform::LocalNotification{19, "T:Lid_close", "T:LidDesc_close", std::chrono::seconds(90)}));

    ASSERT_TRUE(world.Begin("choice", "start", "cop2").Ok());
    EXPECT_EQ(State("choice").timerId, "FBI:choice:start:cop2:") << "a stage without room ends in ':'";
    // Still 1, from "close" alone: a stage without a room takes no slot.
    EXPECT_EQ(world.station.GetRoom("desk_room")->BusySlots, 1);
}

TEST_F(InvestigationCommandsTest, TheRoomReportsItsFreeSlotsAsStagesStartAndEnd) {
    for (const char* id : {"two_step", "choice"}) State(id).Variables["clue"] = "";
    ASSERT_TRUE(world.Begin("two_step", "close").Ok());
    // Rereads all events on each call, so the list grows from {1} to {1, 2} as the stage starts
    // and ends.
    auto stages = [&] {
        std::vector<std::int32_t> slots;
        for (const auto& event : world.analytics.Events)
            if (event.Name == "case_stage")
                slots.push_back(std::get<std::int32_t>(*event.Parameters.Find("available_slots")));
        return slots;
    };
    // "desk_room" has two slots. The event reports 1 at the start and 2 at the end, so it is sent
    // after the slot has been taken or released.
    EXPECT_EQ(stages(), std::vector<std::int32_t>{1});
    // One second more than the stage's 90.
    world.Frame(std::chrono::seconds(91));
    EXPECT_EQ(stages(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(world.station.GetRoom("desk_room")->BusySlots, 0);
    EXPECT_EQ(State("two_step").needView, "desk_room");
    EXPECT_EQ(world.cops.GetOfficer("cop1")->Experience, 7);
}

TEST_F(InvestigationCommandsTest, AStageWhoseConditionsBrokeWhileItRanIsDroppedAndTheCaseCanGoOn) {
    ASSERT_TRUE(world.Begin("risky", "careful").Ok());
    State("risky").Variables["success"] = "";  // broken from outside, as a cheat would
    State("risky").Variables.erase("success");
    // Marks the case as failed while "careful" still runs, so the stage's conditions do not hold
    // when its 80 seconds are over.
    State("risky").Variables["failed"] = "";
    world.Frame(std::chrono::seconds(81));
    const InvestigationState& risky = State("risky");
    EXPECT_FALSE(risky.IsInProgress());
    // A dropped stage leaves no step in the history, but its room slot must still be released, or
    // the lab would stay full.
    EXPECT_TRUE(risky.Steps.empty());
    EXPECT_EQ(world.station.GetRoom("lab")->BusySlots, 0);
    EXPECT_TRUE(world.log.Contains("its conditions no longer hold"));
    // The next frames find no timer and nothing that waits for one.
    world.log.Clear();
    world.Frame(std::chrono::seconds(10));
    EXPECT_FALSE(world.log.Contains("[CMD]: failed"));

    // Begin uses "cop1" by default, the officer of the dropped stage, so this start also shows
    // that he was freed.
    ASSERT_TRUE(world.Begin("two_step", "look").Ok());
    State("two_step").Variables["clue"] = "";
    world.Frame(std::chrono::seconds(101));
    EXPECT_FALSE(State("two_step").IsInProgress()) << "a broken stage without room also ends";
}

TEST_F(InvestigationCommandsTest, ASkipChargesTheConfiguredPriceAndEndsEverythingOfTheStage) {
    world.wallet.AddCurrency("HardCurrency", CurrencyAmount(10));  // 20 in all
    ASSERT_TRUE(world.Begin("risky", "careful").Ok());
    ASSERT_TRUE(world.Run(SkipInvestigationStageCommand{"risky", 1}).Ok());
    // 20 minus the configured 15; the 1 in the command is not what is charged.
    EXPECT_EQ(Hard(), 5);
    const InvestigationState& risky = State("risky");
    EXPECT_TRUE(risky.IsSuccess());
    // The step records the full 80 seconds although no frame has passed.
    EXPECT_EQ(risky.Steps, (std::vector<InvestigationStageState>{{"careful", "cop1", 80}}));
    EXPECT_EQ(risky.needView, "lab");
    EXPECT_FALSE(world.busy.IsCopBusy("cop1"));
    // A timer left behind would later try to finish a stage that is already over.
    EXPECT_FALSE(world.timers.HasTimer("FBI:risky:careful:cop1:lab"));
    EXPECT_EQ(world.station.GetRoom("lab")->BusySlots, 0);
    // The lab holds one stage at a time, so this start works only if the skip released both the
    // slot and "cop1".
    EXPECT_TRUE(world.Begin("far", "lab_work").Ok()) << "the slot is free again";
}

TEST_F(InvestigationCommandsTest, AFailedCaseIsClaimedLikeASuccessfulOne) {
    // Begin does not depend on this, as other tests start stages without it; here it adds the
    // opening "case" and "gang" events to the list checked below.
    ASSERT_TRUE(world.Run(TakeInvestigationCommand{"risky"}).Ok());
    ASSERT_TRUE(world.Begin("risky", "gamble").Ok());
    world.Frame(std::chrono::seconds(51));
    ASSERT_TRUE(State("risky").IsFailed());
    ASSERT_TRUE(world.Run(GrantInvestigationRewardCommand{"risky"}).Ok());
    EXPECT_EQ(world.wallet.GetCurrencyAmount("SoftCurrency").convert_to<std::int64_t>(), 10);
    EXPECT_EQ(world.feature.GetArchivedInvestigations(), std::vector<std::string>{"risky"});
    // In order: taking the case gives "case" and "gang", the stage's start and end give one
    // "case_stage" each, and the claim gives "soft_currency", "case" and "gang".
    EXPECT_EQ(world.analytics.Names(),
              (std::vector<std::string>{"case", "gang", "case_stage", "case_stage", "soft_currency", "case", "gang"}));
}

}  // namespace
}  // namespace precinct::model
