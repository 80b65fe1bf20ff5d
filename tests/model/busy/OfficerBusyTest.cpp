// Busy periods on a fake clock: timer ids, remaining times, rests, ending, firing and the scene's rest sweep.
#include <gtest/gtest.h>

#include "../ModelTestSupport.h"
#include "../ModelWorld.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/update/UpdateService.h"
#include "model/ModelCommands.h"
#include "model/ModelErrors.h"
#include "model/busy/BusyCommands.h"
#include "model/busy/OfficerBusy.h"
#include "model/busy/OfficerBusyController.h"
#include "model/labor/LaborController.h"
#include "model/timers/TimersHandlerSystem.h"
#include "platform/time/Iso8601.h"

namespace precinct::model {
namespace {

using namespace std::chrono_literals;
using platform::TimeSpan;

// Drives officer busy periods through real timers on a clock that moves only when a test advances
// it. Starting a period creates a timer; the timer finishes during an update tick, not when the
// clock moves, so tests can look at the state in between. Commands go through a processor built
// over the fixture's handlers, and each finished timer id lands in one list in order. No
// dispatcher reacts to finished timers in this fixture, so a finished rest does not refill energy
// here; the one test that needs that builds a whole world instead.
class OfficerBusyTest : public ::testing::Test {
protected:
    OfficerBusyTest() {
        // X starts with no energy out of 3 and a rest time of 60 seconds, Y with 2 out of 3 and 30
        // seconds. The tests rely on X being exhausted and Y not.
        cops.AddNewOfficer(test::MakeCop("X", 0, 0, 3, 60));
        cops.AddNewOfficer(test::MakeCop("Y", 0, 2, 3, 30));
        finishWatch = timers.OnTimerFinish().Subscribe([this](const std::string& id) { finished.push_back(id); });
    }
    // The clock moves first so that the update already sees the new time and finishes the timers
    // that are due by then.
    void Frame(TimeSpan advance) {
        clock.Advance(advance);
        update.Update(0.016f);
    }
    // Takes the command by value, so a test can change its own copy and run it again. The
    // processor is new for each call, while the handlers, saver and log are shared, so save counts
    // add up within a test.
    framework::CommandOutcome Run(auto command) {
        framework::CommandsProcessor processor(handlers, saver, log);
        return SendCommand(processor, std::move(command));
    }

    platform::CaptureLog log;
    platform::FakeUtcClock clock{platform::ParseIso8601("2024-05-01T12:00:00Z")};
    // Members are built in declaration order and the later ones hold on to the earlier ones:
    // update and clock feed the game time, both feed the timers, and the timers feed the busy
    // service. Keep that order when adding members.
    framework::SimulationUpdateService update{log};
    framework::GTime gTime{update, clock};
    framework::TimerService timers{update, gTime};
    test::FixedDesign design{5};
    CopsProvider cops{design, log};
    OfficerBusyService busy{timers};
    test::CountingSaver saver;
    std::vector<std::shared_ptr<framework::ICommandHandler>> handlers{
        std::make_shared<SetOfficerBusyCommand::Handler>(busy), std::make_shared<CompleteCopRestCommandHandler>(cops),
        std::make_shared<FireCopCommandHandler>(cops, busy)};
    std::vector<std::string> finished;
    // Declared after the list its callback writes to, so the subscription is destroyed first.
    platform::Subscription finishWatch;
};

// The id is the kind, an underscore and the officer id. One officer can therefore hold one timer
// per kind at the same time.
TEST_F(OfficerBusyTest, TimerIdsNameTheKindAndTheOfficer) {
    EXPECT_EQ(OfficerBusyService::GetBusyTimerId("X", OfficerBusyType::Rest), "Rest_X");
    EXPECT_EQ(OfficerBusyService::GetBusyTimerId("X", OfficerBusyType::Investigation), "Investigation_X");
    busy.StartCopBusy("X", OfficerBusyType::Investigation, 5min);
    EXPECT_TRUE(timers.HasTimer("Investigation_X"));
}

// Walks one officer with two overlapping periods through time. The advances add up, so the rows
// stand at 0, 3 and 4 minutes, 4 minutes 1 second and 10 minutes 1 second after the start. The
// time asked for without a kind is the shortest among periods still running, and zero when none
// is.
TEST_F(OfficerBusyTest, RemainingTimesFollowTheClock) {
    struct Step {
        TimeSpan Advance;
        bool RestBusy, InvestigationBusy, AnyBusy;
        TimeSpan Rest, Investigation, Any;
    };
    busy.StartCopBusy("X", OfficerBusyType::Investigation, 10min);
    busy.StartCopBusy("X", OfficerBusyType::Rest, 4min);
    const Step steps[] = {
        {0min, true, true, true, 4min, 10min, 4min},        {3min, true, true, true, 1min, 7min, 1min},
        {1min, false, true, true, 0min, 6min, 6min},         // the rest ends exactly now and is not busy any more
        {1s, false, true, true, -1s, 6min - 1s, 6min - 1s},  // past its end until the next tick finishes it
        {6min, false, false, false, 0min, -1s, 0min},
    };
    for (const auto& step : steps) {
        clock.Advance(step.Advance);
        gTime.DoUpdate(0);  // sample without letting the timers finish
        const std::string at = platform::FormatIso8601(clock.UtcNow());
        EXPECT_EQ(busy.IsCopBusy("X", OfficerBusyType::Rest), step.RestBusy) << at;
        EXPECT_EQ(busy.IsCopBusy("X", OfficerBusyType::Investigation), step.InvestigationBusy) << at;
        EXPECT_EQ(busy.IsCopBusy("X"), step.AnyBusy) << at;
        EXPECT_EQ(busy.GetBusyTimer("X", OfficerBusyType::Rest), step.Rest) << at;
        EXPECT_EQ(busy.GetBusyTimer("X", OfficerBusyType::Investigation), step.Investigation) << at;
        EXPECT_EQ(busy.GetBusyTimer("X"), step.Any) << at;
        // The tick comes after this row's checks, so the row still sees the rest at -1s. It
        // removes the rest timer, which is why the last row reads 0 for the rest but -1s for the
        // investigation, which no tick has finished yet.
        if (step.Advance == 1s) update.Update(0);
    }
    EXPECT_EQ(finished, std::vector<std::string>{"Rest_X"});
    // An officer nobody knows is simply not busy, with zero time left, and causes no error.
    EXPECT_FALSE(busy.IsCopBusy("nobody"));
    EXPECT_EQ(busy.GetBusyTimer("nobody"), 0min);
}

// Being busy and holding a timer are different things: between the end of a period and the next
// tick the officer reads as free, but the id is still taken and a new period of that kind throws.
TEST_F(OfficerBusyTest, ATimerThatStillHoldsTheIdRefusesANewPeriod) {
    busy.StartCopBusy("X", OfficerBusyType::Rest, 1min);
    clock.Advance(2min);
    gTime.DoUpdate(0);
    EXPECT_FALSE(busy.IsCopBusy("X"));
    try {
        busy.StartCopBusy("X", OfficerBusyType::Rest, 1min);
        ADD_FAILURE();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Cop X already on the rest");
    }
    // The failed start left the old timer alone: 1 minute long and 2 minutes gone gives -1 minute.
    EXPECT_EQ(busy.GetBusyTimer("X", OfficerBusyType::Rest), -1min);
    busy.StartCopBusy("X", OfficerBusyType::Investigation, 1min);  // another kind is free
}

// Resetting an officer without a period creates no timer. For a running one the busy state ends
// immediately, but the finish event still waits for the next tick.
TEST_F(OfficerBusyTest, ResettingEndsOnlyRunningPeriodsAtOnce) {
    busy.ResetCopBusy("Y");
    EXPECT_FALSE(timers.HasTimer("Rest_Y"));
    busy.StartCopBusy("X", OfficerBusyType::Rest, 1h);
    busy.ResetCopBusy("X");
    EXPECT_FALSE(busy.IsCopBusy("X"));
    // The smallest possible step is far short of the hour, so only the reset can have finished
    // this timer.
    Frame(TimeSpan{1});
    EXPECT_EQ(finished, std::vector<std::string>{"Rest_X"});
}

TEST_F(OfficerBusyTest, TheRestCommandStartsAPeriodRoundedToTheMillisecond) {
    SetOfficerBusyCommand command(*cops.GetOfficer("X"), 90, OfficerBusyType::Rest);
    // 90.0004 seconds is 90000.4 milliseconds, which rounds to 90000, exactly 90 seconds.
    command.Seconds = 90.0004f;
    EXPECT_TRUE(Run(command).Ok());
    EXPECT_EQ(busy.GetBusyTimer("X", OfficerBusyType::Rest), 90s);
    EXPECT_EQ(saver.Saves, 1);
    // The rest id is still held, so the error thrown by the service comes back as a refusal with
    // the same text. A refused command does not save, so the count stays at 1.
    const auto refused = Run(command);
    EXPECT_EQ(refused.Status, framework::CommandStatus::Refused);
    EXPECT_EQ(refused.Message, "Cop X already on the rest");
    command.Type = OfficerBusyType::Investigation;
    // A length that is not finite is refused before a timer exists. The kind was switched first so
    // that the held rest id cannot be the reason.
    command.Seconds = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Run(command).Status, framework::CommandStatus::Refused);
    EXPECT_FALSE(timers.HasTimer("Investigation_X"));
    EXPECT_EQ(saver.Saves, 1);
}

// The command works without a running rest: it takes X from 0 to the maximum of 3 and raises one
// change event, not one per point. An unknown officer is reported by message.
TEST_F(OfficerBusyTest, CompletingARestRefillsTheEnergyOnce) {
    std::vector<std::string> changed;
    auto watch = cops.OnOfficerDataChanged().Subscribe([&](const std::string& id) { changed.push_back(id); });
    EXPECT_TRUE(Run(CompleteCopRestCommand{"X"}).Ok());
    EXPECT_EQ(cops.GetOfficer("X")->EnergyData.Energy, 3);
    EXPECT_EQ(changed, std::vector<std::string>{"X"});
    EXPECT_EQ(Run(CompleteCopRestCommand{"Z"}).Message, "Can not find cop=Z");
}

// Ending covers both the rest already past its end and the investigation with most of an hour
// left, and leaves the other officer's period running.
TEST_F(OfficerBusyTest, EndingFinishesEveryTimerOfTheOfficerOnTheNextTick) {
    busy.StartCopBusy("X", OfficerBusyType::Rest, 1min);
    busy.StartCopBusy("X", OfficerBusyType::Investigation, 1h);
    busy.StartCopBusy("Y", OfficerBusyType::Rest, 1h);
    clock.Advance(2min);
    gTime.DoUpdate(0);  // the rest is past its end but not yet finished
    busy.EndCopBusy("X");
    Frame(TimeSpan{1});
    EXPECT_EQ(finished, (std::vector<std::string>{"Rest_X", "Investigation_X"}));
    EXPECT_TRUE(busy.IsCopBusy("Y"));
}

// Firing removes the timers instead of ending them, so no finish event can later name an officer
// who is gone. Y's rest shows that only the fired officer is affected.
TEST_F(OfficerBusyTest, FiringDropsTheOfficersTimersWithoutFinishingThem) {
    busy.StartCopBusy("X", OfficerBusyType::Rest, 1h);
    busy.StartCopBusy("X", OfficerBusyType::Investigation, 2h);
    busy.StartCopBusy("Y", OfficerBusyType::Rest, 1h);
    EXPECT_TRUE(Run(FireCopCommand{"X"}).Ok());
    EXPECT_EQ(cops.GetOfficer("X"), nullptr);
    EXPECT_FALSE(timers.HasTimer("Rest_X"));
    EXPECT_FALSE(timers.HasTimer("Investigation_X"));
    // Searches the serialized timers for any id ending in the officer's name; the closing quote
    // keeps longer names from matching.
    EXPECT_EQ(timers.GetData()->find("_X\""), std::string::npos);
    // Three hours is past every period started above, so a timer left behind for X would show up
    // in the list.
    Frame(3h);
    EXPECT_EQ(finished, std::vector<std::string>{"Rest_Y"});
    EXPECT_EQ(Run(FireCopCommand{"X"}).Message, "Unable to fire an officer. There is no such officer:X");
    // Only the successful firing saved; the second attempt was refused.
    EXPECT_EQ(saver.Saves, 1);
}

// With the real dispatcher and save store: the fired officer's rest never reaches the bus, while a living
// officer's rest still completes.
TEST(FiringARestingOfficer, LeavesNothingToCompleteAndNoTimerInTheSave) {
    test::ModelWorld world({});
    world.cops.AddNewOfficer(test::MakeCop("X", 0, 0, 3, 60));
    world.cops.AddNewOfficer(test::MakeCop("Y", 0, 0, 3, 90));
    world.Start();
    FeatureConfigResolver features(world.config.manager);
    LaborController laborFeature(features, *world.processor, world.log);
    NoInvestigations investigations;
    // Has to stay alive through the frame below, since it turns the finished timers into commands.
    TimersHandlerSystem dispatcher(world.timers, world.config.manager, *world.processor, world.labor, laborFeature,
                                   investigations, world.log);
    for (const char* id : {"X", "Y"})
        ASSERT_TRUE(world.Run(SetOfficerBusyCommand(*world.cops.GetOfficer(id), 60, OfficerBusyType::Rest)).Ok());

    ASSERT_TRUE(world.Run(FireCopCommand{"X"}).Ok());
    EXPECT_EQ(world.StoredSave().find("Rest_X"), std::string::npos);
    // Cleared so that the checks below see only what the frame itself logs.
    world.log.Clear();
    // Two minutes is past both 60-second rests, so X's would have completed here had its timer
    // survived.
    world.Frame(2min);

    EXPECT_EQ(world.cops.GetOfficer("Y")->EnergyData.Energy, 3);
    EXPECT_FALSE(world.log.Contains("Rest_X"));
    for (const auto& line : world.log.Lines()) EXPECT_NE(line.Level, platform::LogLevel::Error) << line.Text;
    EXPECT_EQ(world.StoredSave().find("Rest_"), std::string::npos);  // saved by Y's completion
}

// The sweep depends on the Energy flag, picks officers without energy and skips those already
// resting. It runs once per controller, even if that controller is started again.
TEST_F(OfficerBusyTest, TheSceneSendsExhaustedOfficersToRestOnce) {
    test::TestConfig off;
    test::TestConfig on({test::Flag("Energy", true)});
    FeatureConfigResolver offFlags(off.manager), onFlags(on.manager);
    framework::CommandsProcessor processor(handlers, saver, log);

    OfficerBusyController(cops, processor, offFlags, busy).Start();
    EXPECT_FALSE(timers.HasTimer("Rest_X"));

    cops.AddNewOfficer(test::MakeCop("Z", 0, 0, 3, 45));
    // Shorter than Z's own 45 seconds, so a sweep that restarted the rest would be visible in the
    // remaining time.
    busy.StartCopBusy("Z", OfficerBusyType::Rest, 10s);
    OfficerBusyController controller(cops, processor, onFlags, busy);
    controller.Start();
    EXPECT_EQ(busy.GetBusyTimer("X", OfficerBusyType::Rest), 60s);
    EXPECT_FALSE(timers.HasTimer("Rest_Y"));                        // has energy
    EXPECT_EQ(busy.GetBusyTimer("Z", OfficerBusyType::Rest), 10s);  // already resting
    // Clears X's timer while its energy is still 0, so X would qualify again. The second start of
    // the same controller must still not send it to rest.
    busy.ResetCopBusy("X");
    Frame(1s);
    controller.Start();
    EXPECT_FALSE(timers.HasTimer("Rest_X"));
}

}  // namespace
}  // namespace precinct::model
