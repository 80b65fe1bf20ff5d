// A case played through the commands with the game clock moving: taken, staffed, saved and reloaded
// while its stage runs, finished while the game was closed, claimed. And the chunk itself: its
// member order, a save from before investigations existed, and a save that no longer fits the
// configuration.
#include <gtest/gtest.h>

#include "InvestigationWorld.h"
#include "framework/save/SaveLayout.h"
#include "platform/time/Iso8601.h"

namespace precinct::model {
namespace {

using test::InvestigationWorld;

// Plays cases through commands in a chain of worlds that share one preferences object, so a later
// world has only the save to start from; leaving a scope destroys a world, like closing the game.
// Time passes in two ways: Frame moves the clock inside a running world, and the start time given
// to a later world stands for the hours the game was closed. Later makes that ISO text from a
// world's clock plus a span. The chunk test also calls the reader and writer directly on states
// and JSON texts.
std::string Later(const InvestigationWorld& world, platform::TimeSpan after) {
    return platform::FormatIso8601(world.clock.UtcNow() + after);
}

TEST(InvestigationScenario, ACaseFromTakeToRewardAcrossRestarts) {
    platform::MemoryPreferences prefs;
    std::string closedAt;
    {
        InvestigationWorld first(test::CaseRows(), &prefs);
        first.Start();
        ASSERT_TRUE(first.Run(TakeInvestigationCommand{"two_step"}).Ok());
        ASSERT_TRUE(first.Begin("two_step", "look").Ok());
        // look lasts 100 seconds, so 101 finish it. It has no department, and needView then holds
        // the plain text "room" in place of a room id.
        first.Frame(std::chrono::seconds(101));
        ASSERT_EQ(first.State("two_step").Steps.size(), 1u);
        EXPECT_EQ(first.State("two_step").needView, "room");
        ASSERT_TRUE(first.Begin("two_step", "close").Ok());  // 90 s in the sped-up desk room
        // 30 of the 90 seconds pass, which leaves the 60 the next world must find.
        first.Frame(std::chrono::seconds(30));
        closedAt = platform::FormatIso8601(first.clock.UtcNow());
    }
    {
        InvestigationWorld second(test::CaseRows(), &prefs, closedAt.c_str());
        ASSERT_TRUE(second.Start());
        const auto stage = second.feature.HasActiveStage("two_step");
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->TimeLeft, std::chrono::seconds(60));
        // The reload must also take the slot and the officer again; otherwise either could be
        // given to a second stage while this one runs.
        EXPECT_EQ(second.station.GetRoom("desk_room")->BusySlots, 1);
        EXPECT_TRUE(second.busy.IsCopBusy("cop1"));
        // Two hours is far more than the 60 seconds left, so the stage runs out while no world is
        // open.
        closedAt = Later(second, std::chrono::hours(2));
    }
    InvestigationWorld third(test::CaseRows(), &prefs, closedAt.c_str());
    ASSERT_TRUE(third.Start());
    third.Frame(std::chrono::milliseconds(16));  // the first check after the start finishes the stage
    const InvestigationState& state = third.State("two_step");
    EXPECT_TRUE(state.IsSuccess());
    EXPECT_FALSE(state.IsInProgress());
    // A step records the configured time, 120 for close, not the 90 seconds it took with the
    // speed-up.
    EXPECT_EQ(state.Steps, (std::vector<InvestigationStageState>{{"look", "cop1", 100}, {"close", "cop1", 120}}));
    EXPECT_EQ(third.station.GetRoom("desk_room")->BusySlots, 0);
    EXPECT_EQ(third.cops.GetOfficer("cop1")->Experience, 14);
    ASSERT_TRUE(third.Run(GrantInvestigationRewardCommand{"two_step"}).Ok());
    EXPECT_EQ(third.wallet.GetCurrencyAmount("SoftCurrency"), 50);
    // 10 from the first start plus the reward of 2.
    EXPECT_EQ(third.wallet.GetCurrencyAmount("HardCurrency"), 12);
    EXPECT_EQ(third.feature.GetArchivedInvestigations(), std::vector<std::string>{"two_step"});
    // One case_stage, for close, as look was finished in the first world; the claim adds the rest.
    EXPECT_EQ(third.analytics.Names(),
              (std::vector<std::string>{"case_stage", "soft_currency", "hard_currency", "case", "gang"}));
    // The claim was saved: a fourth start finds the case archived.
    InvestigationWorld fourth(test::CaseRows(), &prefs, closedAt.c_str());
    ASSERT_TRUE(fourth.Start());
    EXPECT_TRUE(fourth.State("two_step").isComplete);
}

TEST(InvestigationChunk, MembersInOrderWithNullsAndASaveFromBeforeLoadsEmpty) {
    InvestigationState state;
    state.Id = "c";
    state.Steps = {{"a", "cop", 1.5f}};
    state.Variables = {{"x", ""}, {"y", "v"}};
    const std::string text = R"([{"Id":"c","Steps":[{"Id":"a","CopId":"cop","Time":1.5}],"Variables":{"x":"","y":"v"},)"
                             R"("timerId":null,"isTaken":false,"isComplete":false,"needView":null}])";
    // Compared as exact text, so a changed member order or a null left out fails here even if the
    // reader would cope.
    EXPECT_EQ(WriteInvestigationStates({state}), text);
    EXPECT_EQ(ReadInvestigationStates(text), InvestigationStateList{state});
    state.timerId = "FBI:c:a:cop:";
    state.isTaken = true;
    state.needView = "room \"1\"";
    // Two states with the same Id come back as two; they are not merged. The quotes in needView
    // must survive the trip as well.
    EXPECT_EQ(ReadInvestigationStates(WriteInvestigationStates({state, state})),
              (InvestigationStateList{state, state}));
    // Unknown members are skipped whole, missing ones keep their defaults.
    EXPECT_EQ(ReadInvestigationStates(R"([{"Id":"c","extra":{"a":[1,{"b":2}]},"Steps":null}])").front().Id, "c");
    // Inside a state the message gives the index and the member path, as in [0]: Steps.Time; the
    // first and last texts are refused as a whole.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"Id":"c"})", "unexpected an object"},
        {R"([{"Id":1}])", "[0]: Id: unexpected a value that is no text"},
        {R"([{"Id":"c","Variables":{"x":2}}])", "[0]: Variables.x: unexpected a value that is no text"},
        {R"([{"Id":"c","Steps":[{"Time":"1"}]}])", "[0]: Steps.Time: unexpected a value that is no number"},
        {R"([{"Id":"c","isTaken":"yes"}])", "[0]: isTaken: unexpected a value that is no boolean"},
        {R"([{"Id":"c","timerId":[]}])", "[0]: timerId: unexpected an array"},
        {R"([{"Id":"c"})", "not valid JSON"},
    };
    for (const auto& [input, message] : bad) {
        try {
            ReadInvestigationStates(input);
            ADD_FAILURE() << input;
        } catch (const framework::SaveFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << input << ": " << error.what();
        }
    }

    platform::MemoryPreferences prefs;
    {
        InvestigationWorld first(test::CaseRows(), &prefs);
        first.Start();
        ASSERT_TRUE(first.Run(TakeInvestigationCommand{"choice"}).Ok());
    }
    // The same save as written before investigations and gangs had chunks.
    auto map = nlohmann::json::parse(prefs.GetString(framework::SaveKeys::LocalSaveDataKey, ""));
    // Without this a renamed chunk would slip past the erase and the failure would show up only
    // after the reload.
    ASSERT_TRUE(map.contains("INVESTIGATION"));
    map.erase("INVESTIGATION");
    map.erase("GANG");
    prefs.Apply(platform::PrefsBatch{}.Set(std::string(framework::SaveKeys::LocalSaveDataKey), map.dump()));
    InvestigationWorld second(test::CaseRows(), &prefs);
    ASSERT_TRUE(second.Start());
    EXPECT_TRUE(second.model.Investigations().empty());
    EXPECT_EQ(second.gangs.GetCurrentGang(), nullptr);
    EXPECT_EQ(second.model.GetData(), "[]");
}

TEST(InvestigationChunk, ALoadDropsWhatTheConfigurationNoLongerHasInsteadOfWaitingForever) {
    platform::MemoryPreferences prefs;
    {
        InvestigationWorld first(test::CaseRows(), &prefs);
        first.Start();
        first.feature.GetState("two_step")->Variables["clue"] = "";
        ASSERT_TRUE(first.Begin("two_step", "close").Ok());
        // No Frame follows, so both stages are still running when this world ends.
        ASSERT_TRUE(first.Begin("risky", "careful", "cop2").Ok());
    }
    auto rows = test::CaseRows();
    std::erase_if(rows, [](const test::Json& row) { return row["Id"] == "risky"; });
    // risky goes entirely, while two_step merely loses close; the row of close stays, so the
    // action exists but no longer belongs to the case.
    for (auto& row : rows)
        if (row["Id"] == "two_step") row["Actions"] = {"look"};
    InvestigationWorld second(rows, &prefs);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.feature.FindState("risky"), nullptr);
    EXPECT_TRUE(second.log.Contains("dropped the saved state of investigation risky"));
    const InvestigationState& state = second.State("two_step");
    EXPECT_FALSE(state.IsInProgress());
    // Only the stage is ended: what the case had already collected stays.
    EXPECT_EQ(state.Variables.count("clue"), 1u);
    EXPECT_TRUE(second.log.Contains("ended the stage FBI:two_step:close:cop1:desk_room"));
    EXPECT_FALSE(second.timers.HasTimer("FBI:two_step:close:cop1:desk_room"));
    EXPECT_EQ(second.station.GetRoom("desk_room")->BusySlots, 0);
    EXPECT_EQ(second.station.GetRoom("lab")->BusySlots, 0) << "the dropped case's stage frees its room too";
    second.log.Clear();
    // An hour outlasts the 80 and 90 seconds of the old stages, so a leftover timer would run out
    // in this frame and show in the cleared log.
    second.Frame(std::chrono::hours(1));
    EXPECT_FALSE(second.log.Contains("[CMD]: failed")) << "the old lab stage's timer waits for nothing";
    // lab_work needs the lab's single slot and cop1, who was on close.
    EXPECT_TRUE(second.Begin("far", "lab_work").Ok()) << "the officer and the lab are free again";
}

}  // namespace
}  // namespace precinct::model
