// Calls with questions: the choice roll's chance, the popup that asks the questions one at a time,
// and a day that cannot end while a call's outcome is open.
#include <gtest/gtest.h>

#include <cmath>

#include "support/DayTest.h"

namespace precinct::patrol {
namespace {

using namespace test;

// Checks how a call with questions gets its outcome, first as arithmetic on ChoiceChance, then in
// a running day. In the day, StartWith sends officer a to q, the car's arrival starts the wait set
// by TimeUntilSolution, and the popup then pauses the day and collects one answer per question.
// The last answer leads to the whole list being resolved, which takes the record out of Active.
// Until then the call is undecided, and the day may not finish even if its car is already back.
model::ChoiceCallConfig Question(int exp1, int exp2, int exp3) {
    model::ChoiceCallConfig question;
    question.ExpAnswer1 = exp1;
    question.ExpAnswer2 = exp2;
    question.ExpAnswer3 = exp3;
    return question;
}

TEST(ChoiceChance, AveragesTheRequirementAndEachAnswerAndIsNeverNaN) {
    // With 30 experience against the 60 required, the requirement's share is 30 / 60 = 0.5. An
    // answer's share is worked out the same way and stops at 1: 30 against 15 counts as 1, not 2,
    // while 30 against 90 gives 1/3.
    const auto exp30 = std::make_shared<model::PatrolCopData>(model::CopData{});
    exp30->Experience = 30;
    // The record still holds one officer here, but one without experience, so a requirement or an
    // answer worth 0 would mean 0 / 0. Such a share has to count as 1, as in the fourth case,
    // where (1 + 1) / 2 = 1.
    const auto nobody = std::make_shared<model::PatrolCopData>(model::CopData{});
    struct Case {
        const char* name;
        int required;
        std::vector<model::ChoiceCallConfig> questions;
        std::vector<int> responses;
        std::shared_ptr<model::PatrolCopData> cop;
        double chance;
    };
    const Case cases[] = {
        {"two questions", 60, {Question(30, 0, 0), Question(0, 15, 0)}, {0, 1}, exp30, (0.5 + 1 + 1) / 3},
        {"an answer worth nothing counts in full", 60, {Question(0, 0, 0)}, {2}, exp30, (0.5 + 1) / 2},
        {"an answer worth more than the officers", 60, {Question(0, 0, 90)}, {2}, exp30, (0.5 + 1.0 / 3) / 2},
        {"nothing required, nobody sent", 0, {Question(0, 0, 0)}, {0}, nobody, 1.0},
        {"something required, nobody sent", 10, {Question(5, 0, 0)}, {0}, nobody, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::CallConfig call;
        call.RequiredExpSum = c.required;
        model::CallResult record(call, "0");
        record.PatrolCops.push_back(c.cop);
        // The controller takes pointers, so these point into c.questions, which outlives the call.
        // Responses are matched to questions by position and hold answer numbers counted from 0,
        // so 2 means ExpAnswer3.
        std::vector<const model::ChoiceCallConfig*> questions;
        for (const auto& q : c.questions) questions.push_back(&q);
        const double chance = GameplayController::ChoiceChance(call, record, questions, c.responses);
        EXPECT_FALSE(std::isnan(chance));
        EXPECT_NEAR(chance, c.chance, 1e-9);
    }
}

class Choices : public DayTest {
protected:
    // "q" asks two questions 2 s after its car arrives (5 s out, 10 s at the point, 5 s back).
    void StartWith(Json members = Json::object(), std::vector<Json> extra = {}) {
        // The 1000 required is far above officer a's 20, and so are answers 2 and 3 of both
        // questions, which leaves the first answer as the one that is fully met.
        Json call = {{"ChoiceList", {"q1", "q2"}}, {"TimeUntilSolution", 2}, {"RequiredExpSum", 1000}};
        // Members given by a test replace the defaults above, such as a TimeUntilSolution of 30 in
        // place of 2.
        call.update(members);
        extra.push_back(Choice("q1", 1, 1000, 1000));
        extra.push_back(Choice("q2", 1, 1000, 1000));
        Start(DayRows({Call("q", "Park", call)}, Json::object(), extra));
        Appear("q");
        // This puts the dispatch in the queue, so a test has to run frames before the car leaves
        // and the popup can open.
        ASSERT_TRUE(day->Controller().SendToCall("q", {"a"}).Ok());
    }
    ChoicePopupModel& Popup() { return day->Get<ChoicePopupModel>(); }
};

TEST_F(Choices, TheQuestionsComeOneAtATimeWhileTheDayWaitsAndAreResolvedOnce) {
    StartWith();
    ASSERT_TRUE(day->RunUntil([&] { return Popup().IsVisible(); }));
    EXPECT_TRUE(day->Data().IsPausedBy(PauseReason::ChoicePopup));
    EXPECT_EQ(day->Record("q")->State, model::CallState::Active);
    const float asked = day->Time();
    EXPECT_EQ(Popup().Question()->Id, "q1");
    EXPECT_TRUE(Popup().Answer1Button());
    EXPECT_FALSE(Popup().Answer2Button());  // pressed during the pause after an answer: ignored
    // Frames last 1/60 s, so 61 of them are just over one second, enough for the pause after an
    // answer to end. That pause runs on while the day's own clock is held.
    day->Frames(61);
    EXPECT_EQ(Popup().Question()->Id, "q2");
    EXPECT_EQ(day->Time(), asked);  // the day stood still meanwhile
    EXPECT_TRUE(Popup().Answer1Button());
    // The same wait is allowed after the last answer before the popup must be gone and its hold on
    // the day lifted.
    day->Frames(61);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(day->Data().IsPaused());
    // Both answers asked for 1 experience of officer a's 20: the chance is (20/1000 + 1 + 1) / 3.
    EXPECT_TRUE(app->log.Contains("[CHOICE] resolving problem q, choices=0,0"));
    // A chance of about 0.67 leaves both success and failure possible, so the check is that a
    // decision was made, not which one.
    EXPECT_NE(day->Record("q")->State, model::CallState::Active);
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }));
    EXPECT_EQ(WorldErrors(), std::vector<std::string>{});
}

TEST_F(Choices, AFalseAlarmWithQuestionsEndsFake) {
    StartWith({{"IsFake", true}});
    // With no delay between questions, both answers below can be given in a row without running a
    // frame.
    Popup().switchDelay = 0;
    ASSERT_TRUE(day->RunUntil([&] { return Popup().IsVisible(); }));
    Popup().Answer(0);
    Popup().Answer(2);
    // The second answer asks for 1000 experience, which officer a does not have, yet the call ends
    // as Fake and not as failed.
    EXPECT_EQ(day->Record("q")->State, model::CallState::Fake);
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }));
    EXPECT_TRUE(Fired("q_fake"));
}

TEST_F(Choices, WrongAnswersAreRefusedAndChangeNothing) {
    StartWith();
    ASSERT_TRUE(day->RunUntil([&] { return Popup().IsVisible(); }));
    const auto& call = day->Parameters().GetCallConfig("q");
    // One answer for two questions is too few, and 3 lies past the last answer number, which is 2.
    // Both lists are turned down before the record changes, which is why the full list further
    // down still works.
    EXPECT_THROW(day->Controller().ResolveCallProblems(call, {0}), platform::ArgumentError);
    EXPECT_THROW(day->Controller().ResolveCallProblems(call, {0, 3}), platform::ArgumentError);
    EXPECT_THROW(Popup().Answer(3), platform::ArgumentError);
    EXPECT_EQ(day->Record("q")->State, model::CallState::Active);
    day->Controller().ResolveCallProblems(call, {0, 0});
    // The record left Active with the line above, so a second resolve is an invalid operation and
    // cannot roll the outcome again.
    EXPECT_THROW(day->Controller().ResolveCallProblems(call, {0, 0}), platform::InvalidOperationError);
}

TEST_F(Choices, TheDayWaitsForQuestionsThatComeDueAfterTheCarIsBack) {
    // The car is back 5 + 10 + 5 = 20 s after it leaves, but the questions come due at 5 + 30 = 35
    // s, so the call stays open for some 15 s without a car.
    StartWith({{"TimeUntilSolution", 30}});
    Popup().switchDelay = 0;
    ASSERT_TRUE(day->RunUntil([&] { return Fired("q_report") && !EcsExtension::GetCarEntity(day->State(), 0); }));
    EXPECT_FALSE(Fired("q_completed") || Fired("q_failed"));
    ASSERT_TRUE(day->RunUntil([&] { return Popup().IsVisible(); }));
    EXPECT_FALSE(day->Finished());
    day->Frames(10);
    EXPECT_FALSE(day->Finished());  // paused behind the popup, and undecided
    Popup().Answer(0);
    Popup().Answer(0);
    EXPECT_TRUE(Fired("q_completed") || Fired("q_failed"));  // reported now that it is decided
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }, 10));
}

TEST_F(Choices, TwoCallsWhoseQuestionsComeDueTogetherAreAskedOneAfterTheOther) {
    // Both calls share question q1 and a wait of 1 s, and they are sent in the same tick, so their
    // questions come due together. The popup shows one, which was sent first, while two waits in
    // its queue.
    const Json asks = {{"ChoiceList", {"q1"}}, {"TimeUntilSolution", 1}};
    Start(DayRows({Call("one", "Park", asks), Call("two", "Park", asks)}, Json::object(), {Choice("q1", 1, 1, 1)}));
    Appear("two");
    ASSERT_TRUE(day->Controller().SendToCall("one", {"a"}).Ok());
    ASSERT_TRUE(day->Controller().SendToCall("two", {"b"}).Ok());
    Popup().switchDelay = 0;
    ASSERT_TRUE(day->RunUntil([&] { return Popup().IsVisible(); }));
    EXPECT_EQ(Popup().QueuedCalls(), 1u);
    EXPECT_EQ(Popup().Call()->Id, "one");
    Popup().Answer(1);
    // The popup moves straight on to the waiting call, and its pause has to last across the
    // change, or the day could tick between the two.
    EXPECT_EQ(Popup().Call()->Id, "two");
    EXPECT_TRUE(day->Data().IsPausedBy(PauseReason::ChoicePopup));
    Popup().Answer(1);
    EXPECT_FALSE(day->Data().IsPaused());
    EXPECT_NE(day->Record("one")->State, model::CallState::Active);
    EXPECT_NE(day->Record("two")->State, model::CallState::Active);
}

TEST_F(Choices, WithTheFeatureOffAQuestionCallIsRolledAtDispatch) {
    StartWith(Json::object(), {Flag("CallChoisesFeature", false)});
    // One frame is enough for the queued dispatch to run. The car is still on its way then, so the
    // outcome was decided without waiting for its arrival.
    day->Frame();
    EXPECT_NE(day->Record("q")->State, model::CallState::Active);
    ASSERT_TRUE(day->RunUntil([&] { return day->Finished(); }));
    EXPECT_FALSE(Popup().IsVisible());
}

}  // namespace
}  // namespace precinct::patrol
