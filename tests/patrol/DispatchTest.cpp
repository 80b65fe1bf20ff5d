// Sending officers: the controller checks a dispatch whole before it spends anything, the queued
// action refuses what became stale, and marking officers by dropping their cards.
#include <gtest/gtest.h>

#include "model/busy/OfficerBusy.h"
#include "support/DayTest.h"

namespace precinct::patrol {
namespace {

using namespace test;
using namespace std::chrono_literals;

// Checks the two stages a dispatch goes through. SendToCall judges the call and the whole pick,
// spends the energy and queues an action; the next frame runs that action, which puts the officers
// in a car and decides the call. Tests either go through the controller or put actions into the
// queue directly, which skips the first stage and reaches the action's own checks. SetUp builds
// the calls and officers the refusals need and ends without a frame, so q's dispatch is still
// queued when a test starts and runs in that test's first frame.
class Dispatch : public DayTest {
protected:
    // On the map: "c" (free), "e" (officer a on the way), "q" (a dispatch of qq queued for the next tick);
    // "x" expired, "d" not yet appeared. Officer r rests, z has no energy left.
    void SetUp() override {
        // 100 s is long enough for these calls to stay open while x, with its 0.5 s, runs out.
        const Json open = {{"ResponseTime", 100}};
        Start(DayRows({Call("x", "Market", {{"ResponseTime", 0.5}}), Call("c", "Park", open), Call("e", "Park", open),
                       Call("q", "Market", open), Call("d", "Park", {{"SecondsAfter", 1000}})}),
              {{"a", 20, 5}, {"b", 10, 5}, {"qq", 5, 5}, {"r", 30, 5}, {"z", 30, 5}});
        Appear("q");
        // Waits until x has run out. If this came after the dispatch to q, the frames it runs
        // would carry that dispatch out.
        ASSERT_TRUE(day->RunUntil([&] { return day->Record("x")->State == model::CallState::Ignored; }));
        ASSERT_TRUE(day->Controller().SendToCall("e", {"a"}).Ok());
        // This frame turns the dispatch to e into a car. The one to q below gets no frame, which
        // is the difference between the two.
        day->Frame();
        ASSERT_TRUE(day->Controller().SendToCall("q", {"qq"}).Ok());
        // r is made busy through the service and z through its energy, since the controller tells
        // the two apart as OfficerBusy and NoEnergy.
        app->Get<model::IOfficerBusyService>().StartCopBusy("r", model::OfficerBusyType::Rest, 60s);
        day->Parameters().GetCop("z").EnergyData.Energy = 0;
    }

    // One value per officer, in the day's order, so comparing two lists shows whether any officer
    // was charged.
    std::vector<int> Energies() {
        std::vector<int> energies;
        for (const auto& cop : day->Parameters().Cops()) energies.push_back(cop->EnergyData.Energy);
        return energies;
    }
    // Counts the actions still waiting for a tick, q's dispatch among them after SetUp.
    std::size_t Queued() { return day->Get<IEcsActionSystem>().Pending().size(); }
};

TEST_F(Dispatch, EveryRefusalIsDecidedBeforeAnythingIsSpentOrQueued) {
    struct Case {
        const char* name;
        std::string call;
        std::vector<std::string> officers;
        DispatchRefusal refusal;
    };
    // Where a pick holds a bad officer, the free b stands first in it. Checking and spending one
    // officer at a time would charge b before the second one is refused.
    const Case cases[] = {
        {"unknown call", "nope", {"b"}, DispatchRefusal::UnknownCall},
        {"call not yet appeared", "d", {"b"}, DispatchRefusal::CallNotOnMap},
        {"call expired", "x", {"b"}, DispatchRefusal::CallNotOnMap},
        {"call with a car on the way", "e", {"b"}, DispatchRefusal::AlreadyDispatched},
        {"call with a dispatch queued", "q", {"b"}, DispatchRefusal::AlreadyDispatched},
        {"nobody picked", "c", {}, DispatchRefusal::EmptyPick},
        {"unknown officer", "c", {"b", "ghost"}, DispatchRefusal::UnknownOfficer},
        {"officer picked twice", "c", {"b", "b"}, DispatchRefusal::DuplicateOfficer},
        {"officer in a car", "c", {"b", "a"}, DispatchRefusal::OfficerInCar},
        {"officer in a queued dispatch", "c", {"b", "qq"}, DispatchRefusal::OfficerInCar},
        {"officer resting", "c", {"b", "r"}, DispatchRefusal::OfficerBusy},
        {"officer without energy", "c", {"b", "z"}, DispatchRefusal::NoEnergy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a change is blamed on the case that made it.
        const auto energies = Energies();
        const auto queued = Queued();
        const DispatchResult result = day->Controller().SendToCall(c.call, c.officers);
        EXPECT_EQ(result.Refusal, c.refusal);
        EXPECT_FALSE(result.Message.empty());
        EXPECT_EQ(Energies(), energies);
        EXPECT_EQ(Queued(), queued);
    }
    // After all twelve refusals c is as it was, open and without officers.
    EXPECT_EQ(day->Record("c")->State, model::CallState::Active);
    EXPECT_TRUE(day->Record("c")->PatrolCops.empty());
}

TEST_F(Dispatch, EnergyIsSpentAtOnceAndNeverBelowZero) {
    // b has 2 energy and the call costs 3. The send is still allowed, as some energy is left, and
    // the result stops at 0 instead of going to -1.
    day->Parameters().GetCop("b").EnergyData.Energy = 2;
    const_cast<model::CallConfig&>(day->Parameters().GetCallConfig("c")).EnergyConsume = 3;
    ASSERT_TRUE(day->Controller().SendToCall("c", {"b"}).Ok());
    // Read before a frame has run, so the energy was taken by SendToCall itself and not by the
    // queued action.
    EXPECT_EQ(day->Parameters().GetCop("b").EnergyData.Energy, 0);
    day->Frame();
    EXPECT_TRUE(EcsExtension::GetCarEntity(day->State(), day->Parameters().GetCallIndex("c")).has_value());
}

TEST_F(Dispatch, ASecondDispatchToTheSameCallIsRefusedAndNeverRerollsTheOutcome) {
    auto& actions = day->Get<IEcsActionSystem>();
    // Read while q's dispatch is still in the queue, so the frame below adds one for qq and one
    // for b.
    const long sent = app->analytics.Count("police_sent");
    // Both go into the queue directly and run in the same tick. The controller would turn the
    // second one down, so this is the way to reach the action's own check.
    actions.EnqueueActionDto(SelectForPatrolActionDTO{"c", {day->Parameters().GetCopIndex("b")}});
    actions.EnqueueActionDto(SelectForPatrolActionDTO{"c", {day->Parameters().GetCopIndex("r")}});
    day->Frame();
    const model::CallResult& record = *day->Record("c");
    ASSERT_EQ(record.PatrolCops.size(), 1u);
    EXPECT_EQ(record.PatrolCops[0]->Id, "b");
    // The first dispatch has decided the call, and that is why the second one finds it no longer
    // open.
    const auto decided = record.State;
    EXPECT_NE(decided, model::CallState::Active);
    const auto r = EcsExtension::GetOfficerEntity(day->State(), day->Parameters().GetCopIndex("r"));
    EXPECT_FALSE(day->State().Has(*r, ecs::OfficerInCarComponent::Default));
    EXPECT_TRUE(app->log.Contains("Incident is rotten"));
    EXPECT_EQ(app->analytics.Count("police_sent"), sent + 2);  // qq's queued dispatch and b's, not r's
}

TEST_F(Dispatch, MarkingAnOfficerForACallIsRefusedInTheOrderOfItsChecks) {
    auto& actions = day->Get<IEcsActionSystem>();
    const auto& p = day->Parameters();
    const int c = p.GetCallIndex("c");
    struct Case {
        int cop;
        int call;
        const char* error;  // null: marked
    };
    // The cases build on each other: the third marks b, so the fourth finds b already selected.
    // Index 99 is past the five officers. In the last case r is resting, yet the refusal is about
    // the expired call x.
    const Case cases[] = {
        {99, c, "Can not find offficer"},
        {p.GetCopIndex("a"), c, "Officer on Call"},
        {p.GetCopIndex("b"), c, nullptr},
        {p.GetCopIndex("b"), c, "Officer selected"},
        {p.GetCopIndex("r"), p.GetCallIndex("x"), "Incident is rotten"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.error ? each.error : "marked");
        // Cleared for each case so that a message from an earlier one cannot satisfy the check.
        app->log.Clear();
        actions.EnqueueActionDto(SelectCopForPatrolAction::Dto{each.cop, each.call});
        day->Frame();
        if (each.error) {
            EXPECT_TRUE(app->log.Contains(each.error));
        } else {
            const auto officer = EcsExtension::GetOfficerEntity(day->State(), each.cop);
            EXPECT_EQ(day->State().Get(*officer, ecs::SelectedForCallComponent::Default).IncidentIndex, each.call);
        }
    }
    // Sending the marked officer takes the mark off.
    ASSERT_TRUE(day->Controller().SendToCall("c", {"b"}).Ok());
    // The mark goes when the queued dispatch runs, so a frame has to come before the check.
    day->Frame();
    const auto b = EcsExtension::GetOfficerEntity(day->State(), p.GetCopIndex("b"));
    EXPECT_FALSE(day->State().Has(*b, ecs::SelectedForCallComponent::Default));
}

TEST_F(Dispatch, SendingACallClearsTheMarksOfTheOfficersDroppedOnItButNotSent) {
    auto& actions = day->Get<IEcsActionSystem>();
    const auto& p = day->Parameters();
    const int c = p.GetCallIndex("c");
    actions.EnqueueActionDto(SelectCopForPatrolAction::Dto{p.GetCopIndex("b"), c});
    // r can be marked although it is resting, since marking does not refuse an officer for that.
    actions.EnqueueActionDto(SelectCopForPatrolAction::Dto{p.GetCopIndex("r"), c});
    day->Frame();
    const auto r = EcsExtension::GetOfficerEntity(day->State(), p.GetCopIndex("r"));
    // Makes sure r was marked at all, as the last check would otherwise pass without anything
    // having been cleared.
    ASSERT_TRUE(day->State().Has(*r, ecs::SelectedForCallComponent::Default));
    // b alone is sent, so the marks have to be cleared by call and not just for the officers in
    // the dispatch.
    ASSERT_TRUE(day->Controller().SendToCall("c", {"b"}).Ok());
    day->Frame();
    // Left marked, r would stay hidden from the hotbar for the rest of the day.
    EXPECT_FALSE(day->State().Has(*r, ecs::SelectedForCallComponent::Default));
}

}  // namespace
}  // namespace precinct::patrol
