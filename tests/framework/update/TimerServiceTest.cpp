// The game clock and the named timers: when they finish, what a finish handler may do, and the "TIMERS" chunk.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "platform/time/Iso8601.h"

namespace precinct::framework {
namespace {

using namespace std::chrono_literals;
using platform::TimeSpan;
using platform::UtcTime;

// Tests named timers against a fake clock. Each frame advances the clock and runs the update
// service, in which GTime takes a sample and TimerService compares it with the end times; finished
// ids arrive through a subscription and collect in a list. A test can hook into that event to set,
// remove or save timers while the pass is still under way. The remaining tests save and load the
// timers as JSON and check formats, limits and errors.
class Timers : public ::testing::Test {
protected:
    Timers() {
        watch = timers.OnTimerFinish().Subscribe([this](const std::string& id) {
            // Recorded before the hook runs, so an id is kept even when the hook throws.
            finished.push_back(id);
            if (onFinish) onFinish(id);
        });
    }

    // One frame: the clock moves, then queue 0 runs (the clock samples before the timers test).
    void Frame(TimeSpan advance = TimeSpan{0}) {
        // Only this advance matters to the timers; the 0.016 passed to the update is not the time
        // they measure.
        clock.Advance(advance);
        update.Update(0.016f);
    }

    // Order matters: each object is built from those above it. On destruction the subscription
    // goes first, before the list and hook its handler uses and before the timers it listens to.
    platform::CaptureLog log;
    platform::FakeUtcClock clock{platform::ParseIso8601("2024-05-01T12:00:00Z")};
    SimulationUpdateService update{log};
    GTime gTime{update, clock};
    TimerService timers{update, gTime};
    std::vector<std::string> finished;
    std::function<void(const std::string&)> onFinish;
    platform::Subscription watch;
};

// PastTheEnd is added to the ten-minute delay to give the moment of the first sample.
struct EndCase {
    const char* Name;
    TimeSpan PastTheEnd;
    bool Finished;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.Name; }

class TimerEnd : public Timers, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TimerEnd, FinishesOnlyOnceTheSampleIsLaterThanTheEnd) {
    timers.SetTimer("room", 10min);
    // For the EqualEnd case the sample is exactly 12:10:00, the end itself, and the timer stays.
    // The next frame is 100 ns later and finishes it, while for the other cases that frame must
    // not report the timer again.
    Frame(10min + GetParam().PastTheEnd);
    EXPECT_EQ(finished.size(), GetParam().Finished ? 1u : 0u);
    EXPECT_EQ(timers.HasTimer("room"), !GetParam().Finished);
    Frame(TimeSpan{1});  // one tick of 100 ns later, every case has finished exactly once
    EXPECT_EQ(finished, std::vector<std::string>{"room"});
    EXPECT_FALSE(timers.HasTimer("room"));
}

INSTANTIATE_TEST_SUITE_P(Ends, TimerEnd,
                         ::testing::Values(EndCase{"HalfAMillisecond", 500us, true}, EndCase{"TwoSeconds", 2s, true},
                                           EndCase{"ThreeHours", 3h, true}, EndCase{"EqualEnd", TimeSpan{0}, false}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(Timers, FinishInTheOrderLastSetAndZeroDelayWaitsAFrame) {
    timers.SetTimer("A", 1s);
    timers.SetTimer("B", 1s);
    timers.SetTimer("A", 1s);  // moves behind B
    timers.SetTimer("now", TimeSpan{0});
    EXPECT_TRUE(timers.HasTimer("now"));
    Frame(2s);
    // All three are due in this one frame, and the list order decides: setting A again put it
    // behind B. "now" ended first, at 12:00:00, yet comes last because it was set last.
    EXPECT_EQ(finished, (std::vector<std::string>{"B", "A", "now"}));
    EXPECT_EQ(*timers.GetData(), "[]");
}

TEST_F(Timers, TimeLeftAndUnknownIds) {
    timers.SetTimer("rest", 10min);
    // No frame has moved the sample since the timer was set, so the full delay is left.
    EXPECT_EQ(timers.GetTimer("rest"), TimeSpan{10min});
    EXPECT_FALSE(timers.HasTimer("Rest"));  // ids are case-sensitive
    try {
        timers.GetTimerModel("Rest");
        FAIL() << "no error";
    } catch (const TimerNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Timer with id [Rest] not found!");
    }
    EXPECT_THROW(timers.GetTimer("never"), TimerNotFoundError);
    // Adding the largest span to the current time leaves the range. The error has to come before
    // the existing timer is replaced, so "rest" keeps its ten minutes.
    EXPECT_THROW(timers.SetTimer("rest", TimeSpan::max()), std::out_of_range);
    EXPECT_EQ(timers.GetTimer("rest"), TimeSpan{10min});
}

TEST_F(Timers, ReSetDuringItsOwnEventKeepsTheNewTimerAndSavesNoFinishedOne) {
    timers.SetTimer("daily", 1h);
    timers.SetTimer("other", 2h);
    std::string savedDuringEvent;
    // The finished timer has already left the list when the event is raised, so the chunk saved
    // here lacks it. The pass must not take away the new timer that is then set under the same id.
    onFinish = [&](const std::string& id) {
        savedDuringEvent = *timers.GetData();
        timers.SetTimer(id, 24h);
    };
    Frame(1h + 1s);
    EXPECT_EQ(finished, std::vector<std::string>{"daily"});
    EXPECT_EQ(savedDuringEvent.find("daily"), std::string::npos);
    ASSERT_TRUE(timers.HasTimer("daily"));
    EXPECT_EQ(timers.GetTimer("daily"), TimeSpan{24h});

    // The sample is now 14:00:01, one second after the end of "other", while the new "daily" runs
    // until 13:00:01 the next day.
    Frame(1h);  // "other" finishes; the renewed "daily" does not
    EXPECT_EQ(finished, (std::vector<std::string>{"daily", "other"}));
}

TEST_F(Timers, RemovedTimerNeverFinishesAndLeavesTheChunk) {
    timers.SetTimer("rest", 1h);
    timers.SetTimer("room", 1h);
    // The result tells whether a timer was there, so the second call gives false.
    EXPECT_TRUE(timers.RemoveTimer("rest"));
    EXPECT_FALSE(timers.RemoveTimer("rest"));
    EXPECT_FALSE(timers.RemoveTimer("Room"));  // exact ids only
    EXPECT_FALSE(timers.HasTimer("rest"));
    EXPECT_EQ(timers.GetData()->find("rest"), std::string::npos);
    Frame(2h);
    EXPECT_EQ(finished, std::vector<std::string>{"room"});
}

// A handler removes timers before and after its own place in the list, due and not due, and its own.
TEST_F(Timers, RemovingFromAHandlerSkipsAndRepeatsNoOtherDueTimer) {
    // The list is waiting, A to E, later, and A to E are due together. While B is reported,
    // "waiting" goes from before it and D from after it. Shifting the entries must not make the
    // pass miss C or E, and D must not finish although it was due when the frame began.
    timers.SetTimer("waiting", 1h);
    for (const char* id : {"A", "B", "C", "D", "E"}) timers.SetTimer(id, 1s);
    timers.SetTimer("later", 1h);
    std::vector<bool> removed;
    std::string savedDuringEvent;
    onFinish = [&](const std::string& id) {
        if (id == "B") {
            for (const char* other : {"A", "B", "D", "waiting"}) removed.push_back(timers.RemoveTimer(other));
            savedDuringEvent = *timers.GetData();
        }
    };
    Frame(2s);
    EXPECT_EQ(finished, (std::vector<std::string>{"A", "B", "C", "E"}));
    EXPECT_EQ(removed, (std::vector<bool>{false, false, true, true}));  // A and B had already left the list
    EXPECT_EQ(savedDuringEvent.find("\"D\""), std::string::npos);
    EXPECT_TRUE(timers.HasTimer("later"));
    Frame(2h);
    EXPECT_EQ(finished, (std::vector<std::string>{"A", "B", "C", "E", "later"}));
}

TEST_F(Timers, FailingHandlerNeitherLosesNorRepeatsATimer) {
    timers.SetTimer("A", 1s);
    timers.SetTimer("B", 1s);
    // A is in the list of finished ids because the fixture records it before this throws. The
    // error goes to the log, B finishes in the same frame, and the two further frames would reveal
    // a repeat.
    onFinish = [](const std::string& id) {
        if (id == "A") throw std::runtime_error("dispatcher failed");
    };
    Frame(2s);
    EXPECT_TRUE(log.Contains("dispatcher failed"));
    Frame();
    Frame();
    EXPECT_EQ(finished, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Timers, SavedFormatAndRestartFinishingAPassedTimer) {
    // One tick is 100 ns, the smallest step the format can hold, so it needs all seven decimals;
    // the whole second is written without a fraction.
    timers.SetTimer("room_1", TimeSpan{1});
    EXPECT_EQ(
        *timers.GetData(),
        R"([{"Id":"room_1","StartDateTime":"2024-05-01T12:00:00Z","EndDateTime":"2024-05-01T12:00:00.0000001Z"}])");

    // Loading replaces the list, so room_1 is gone. The loaded end, 11:00, is already behind the
    // clock's 12:00, so the timer finishes once in the frames that follow.
    timers.SetData(R"([{"Id":"rest","StartDateTime":"2024-05-01T10:00:00Z","EndDateTime":"2024-05-01T11:00:00Z"}])");
    EXPECT_FALSE(timers.HasTimer("room_1"));
    Frame();
    Frame();
    EXPECT_EQ(finished, std::vector<std::string>{"rest"});
}

// Every fraction length from none to seven digits survives a save and a load unchanged.
TEST_F(Timers, RoundTripThroughTheChunk) {
    // The last three are the edges: the first and last moments of the four-digit years, and a half
    // second before 1970, where a count from the Unix epoch is negative.
    const char* texts[] = {"2024-05-01T12:34:56Z",         "2024-05-01T12:34:56.1Z",       "2024-05-01T12:34:56.12Z",
                           "2024-05-01T12:34:56.123Z",     "2024-05-01T12:34:56.1234Z",    "2024-05-01T12:34:56.01234Z",
                           "2024-05-01T12:34:56.123456Z",  "2024-05-01T12:34:56.1234567Z", "0001-01-01T00:00:00Z",
                           "9999-12-31T23:59:59.9999999Z", "1969-12-31T23:59:59.5Z"};
    for (const char* text : texts) {
        const std::string chunk =
            std::string(R"([{"Id":"t","StartDateTime":")") + text + R"(","EndDateTime":")" + text + R"("}])";
        timers.SetData(chunk);
        EXPECT_EQ(*timers.GetData(), chunk) << text;
    }
}

TEST_F(Timers, ReadingNormalisesOtherSpellingsToUtc) {
    // An offset is taken off to reach UTC: 14:34:56+02:00 becomes 12:34:56, and 00:30:00-01:00
    // becomes 01:30:00. Without a zone the time is read as UTC, and trailing zeros are dropped on
    // writing.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-05-01T12:34:56.5000000Z", "2024-05-01T12:34:56.5Z"},
        {"2024-05-01T14:34:56+02:00", "2024-05-01T12:34:56Z"},
        {"2024-05-01T00:30:00-01:00", "2024-05-01T01:30:00Z"},
        {"2024-05-01T12:34:56", "2024-05-01T12:34:56Z"},
    };
    for (const auto& [input, output] : cases) {
        timers.SetData(std::string(R"([{"Id":"t","StartDateTime":")") + input + R"(","EndDateTime":")" + input +
                       R"("}])");
        EXPECT_EQ(platform::FormatIso8601(timers.GetTimerModel("t").EndDateTime), output) << input;
    }
}

TEST_F(Timers, BadChunkLeavesTheListAsItWas) {
    timers.SetTimer("keep", 1h);
    const std::string before = *timers.GetData();
    // Each chunk is paired with a fragment its error must contain. In the sixth, timer "a" is
    // valid and only "b" has an eighth decimal, so a loader that stored timers while reading would
    // leave "a" behind. February 30 has the right shape but is no date.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "null"},
        {"not json", "not JSON"},
        {"{}", "JSON array"},
        {"[1]", "timer 0 is not an object"},
        {R"([{"Id":"a","StartDateTime":"2024-05-01T12:00:00Z"}])", "\"EndDateTime\""},
        {R"([{"Id":"a","StartDateTime":"2024-05-01T12:00:00Z","EndDateTime":"2024-05-01T12:00:00Z"},)"
         R"({"Id":"b","StartDateTime":"2024-05-01T12:00:00.12345678Z","EndDateTime":"2024-05-01T12:00:00Z"}])",
         "\"2024-05-01T12:00:00.12345678Z\""},
        {R"([{"Id":"a","StartDateTime":"2024-02-30T12:00:00Z","EndDateTime":"2024-05-01T12:00:00Z"}])",
         "\"2024-02-30T12:00:00Z\""},
        {R"([{"Id":7,"StartDateTime":"2024-05-01T12:00:00Z","EndDateTime":"2024-05-01T12:00:00Z"}])", "\"Id\""},
    };
    for (const auto& [chunk, fragment] : cases) {
        try {
            timers.SetData(chunk);
            // ADD_FAILURE records the failure and goes on with the remaining chunks, where FAIL
            // would leave the test.
            ADD_FAILURE() << "accepted " << chunk.value_or("<null>");
        } catch (const TimerDataError& error) {
            EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << error.what();
        }
        EXPECT_EQ(*timers.GetData(), before);
    }
}

TEST_F(Timers, WithoutHandlersFinishedTimersGoSilently) {
    // A second service on the same queue and clock; the fixture's subscription belongs to the
    // other one, so nobody listens here.
    TimerService quiet(update, gTime);
    quiet.SetTimer("x", 1s);
    Frame(2s);
    EXPECT_FALSE(quiet.HasTimer("x"));
}

}  // namespace
}  // namespace precinct::framework
