// The persistent runner: frame events, pause reports, handler failures and the fast thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/update/PersistentRunner.h"
#include "framework/update/UpdateService.h"

namespace precinct::framework {
namespace {

// Exercises the runner that turns frame, pause and dispose calls into events, and the update
// services that listen to those events. Most tests switch the fast thread off and call the runner
// by hand, which makes order and counts exact. The last two let the thread run, so they wait for a
// condition with a time limit and count in an atomic. Services are declared after their runner and
// therefore go before it.
PersistentRunnerOptions WithFastThread(bool start, std::chrono::milliseconds period = std::chrono::milliseconds(10)) {
    PersistentRunnerOptions options;
    options.StartFastThread = start;
    options.FastPeriod = period;
    return options;
}
// For tests that compare exact traces or counts: a running thread would add ticks at moments the
// test cannot predict.
const PersistentRunnerOptions kNoThread = WithFastThread(false);

struct PauseCase {
    std::vector<bool> Reports;
    int Paused;
    int Resumed;
};

// Prints the reports in failure messages as letters, for example TTFF for two pauses and two
// resumes.
void PrintTo(const PauseCase& c, std::ostream* os) {
    for (bool report : c.Reports) *os << (report ? 'T' : 'F');
}

class PauseReports : public ::testing::TestWithParam<PauseCase> {};

// The runner starts unpaused, so a first false raises nothing. For true, false, true each report
// changes the state, giving two pauses and one resume; repeats in true, true, false, false are
// ignored, giving one of each.
TEST_P(PauseReports, RaiseOnlyOnAChangeOfState) {
    platform::CaptureLog log;
    PersistentRunner runner(log, kNoThread);
    int paused = 0, resumed = 0;
    auto watch = runner.OnPaused.Subscribe([&] { ++paused; });
    auto watch2 = runner.OnResumed.Subscribe([&] { ++resumed; });
    for (bool report : GetParam().Reports) runner.OnPause(report);
    EXPECT_EQ(paused, GetParam().Paused);
    EXPECT_EQ(resumed, GetParam().Resumed);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PauseReports,
                         ::testing::Values(PauseCase{{false}, 0, 0}, PauseCase{{true, true}, 1, 0},
                                           PauseCase{{true, true, false, false}, 1, 1},
                                           PauseCase{{true, false, true}, 2, 1}));

// Records the delta each tick receives, tagged with its service.
class DeltaProbe final : public IUpdatable {
public:
    // The probes keep a reference to one shared trace, which shows the order across services; the
    // trace has to outlive them.
    DeltaProbe(std::string tag, std::vector<std::string>& trace) : _tag(std::move(tag)), _trace(trace) {}
    // std::to_string writes six decimals, so a delta of 0.5 appears as 0.500000.
    void DoUpdate(float delta) override { _trace.push_back(_tag + ":" + std::to_string(delta)); }
    int UpdateQueue() const override { return 0; }

private:
    std::string _tag;
    std::vector<std::string>& _trace;
};

TEST(PersistentRunner, FrameTicksGeneralThenFastAndLateOnItsOwn) {
    platform::CaptureLog log;
    PersistentRunner runner(log, kNoThread);
    GeneralUpdateService general(runner, log);
    LateUpdateService late(runner, log);
    // Built after the late service, so the expected order general, fast, late cannot come from the
    // order of construction.
    FastUpdateService fast(runner, log);
    std::vector<std::string> trace;
    DeltaProbe g("general", trace), l("late", trace), f("fast", trace);
    general.AddToUpdateQueue(g);
    late.AddToUpdateQueue(l);
    fast.AddToUpdateQueue(f);

    runner.OnPause(true);  // the frame still raises the fast event while paused
    runner.OnFrame(0.5f);
    runner.OnLateFrame(0.5f);
    // The fast entry receives 0.01, equal to the 10 ms period, and not the frame's 0.5.
    EXPECT_EQ(trace, (std::vector<std::string>{"general:0.500000", "fast:0.010000", "late:0.500000"}));

    trace.clear();
    // The probe stays enrolled, but its service no longer answers frames.
    general.End();
    runner.OnFrame(0.25f);
    EXPECT_EQ(trace, (std::vector<std::string>{"fast:0.010000"}));
}

TEST(PersistentRunner, FailingHandlerIsLoggedAndTheRestStillRun) {
    platform::CaptureLog log;
    PersistentRunner runner(log, kNoThread);
    int calls = 0;
    auto watch = runner.OnUpdate.Subscribe([] { throw std::runtime_error("handler failed"); });
    auto watch2 = runner.OnUpdate.Subscribe([&] { ++calls; });
    runner.OnFrame(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("handler failed"));
}

TEST(PersistentRunner, DisposeRaisesDestroyOnce) {
    platform::CaptureLog log;
    int destroyed = 0;
    {
        PersistentRunner runner(log);
        auto watch = runner.OnDestroyCalled.Subscribe([&] { ++destroyed; });
        runner.Dispose();
        runner.Dispose();
    }
    EXPECT_EQ(destroyed, 1);
}

// The fast thread increments the counter while the test thread reads it, hence the atomic.
class AtomicCounter final : public IUpdatable {
public:
    void DoUpdate(float) override { Ticks.fetch_add(1); }
    int UpdateQueue() const override { return 0; }
    std::atomic<int> Ticks{0};
};

// Polls about every millisecond and returns as soon as the condition holds, so the 20 seconds are
// spent only by a failing run. The last check catches a condition that became true during the
// final sleep.
bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

TEST(PersistentRunner, FastThreadTicksTheFastQueue) {
    platform::CaptureLog log;
    PersistentRunner runner(log);
    FastUpdateService fast(runner, log);
    AtomicCounter counter;
    fast.AddToUpdateQueue(counter);
    // No frame is raised here, so these ticks can come only from the thread, and three of them
    // show that it repeats.
    EXPECT_TRUE(Eventually([&] { return counter.Ticks.load() >= 3; }));
}

// Under the address sanitizer this fails if the fast thread ever enters a service that has gone.
TEST(PersistentRunner, FastServiceCanGoWhileTheThreadRuns) {
    platform::CaptureLog log;
    PersistentRunner runner(log, WithFastThread(true, std::chrono::milliseconds(0)));
    for (int round = 0; round < 50; ++round) {
        auto fast = std::make_unique<FastUpdateService>(runner, log);
        AtomicCounter counter;
        fast->AddToUpdateQueue(counter);
        // Waits until the thread has entered this service, so that the removal below happens while
        // it is in use.
        EXPECT_TRUE(Eventually([&] { return counter.Ticks.load() >= 1; }));
        // The counter is still enrolled and outlives the service, so the service has to let go of
        // it.
        fast.reset();
    }
    // A handler failure would be logged and not thrown, so the log has to be checked as well.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace precinct::framework
