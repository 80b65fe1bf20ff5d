/*
 * Steps a TaskScheduler by hand and checks when waiting coroutines resume, in what order, and how
 * they end when their task, owner or scheduler goes away. A coroutine here runs up to its first
 * wait as soon as it is called; Tick then resumes those whose wait is over. Flags and journals
 * passed by reference record what happened, so they must outlive the coroutines that write to
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tasks/RunDetached.h"
#include "platform/tasks/TaskScheduler.h"

namespace precinct::platform {
namespace {

// Notes the Tick during which the coroutine came back; a negative delay waits for the next frame.
Task<void> WaitAndMark(TaskScheduler& scheduler, double delay, const int& tick, int& resumedAt) {
    if (delay < 0) {
        co_await scheduler.NextFrame();
    } else {
        co_await scheduler.Delay(delay);
    }
    // tick is a reference and is read after the wait, so this stores the Tick in progress at that
    // moment. A copy would still hold the value from the call.
    resumedAt = tick;
}

TEST(TaskSchedulerTest, WaitsEndOnTheRightTick) {
    constexpr float kSixtieth = 1.0f / 60.0f;
    struct Case {
        const char* Name;
        double Delay;  // negative: NextFrame()
        std::vector<float> Deltas;
        int ResumedAt;  // 1-based Tick; 0: still waiting after all of them
    };
    // The sums decide each row: 0.2 + 0.2 is short of 0.5, so the third tick ends the wait, while
    // 0.25 + 0.25 reaches it exactly and counts. Thirty steps of 1/60 must suffice despite
    // rounding; twenty-nine give about 0.483.
    const Case cases[] = {
        {"next frame", -1, {0.0f}, 1},
        {"zero delay is the next frame", 0.0, {0.0f, 0.0f}, 1},
        {"reaches the delay on the third tick", 0.5, {0.2f, 0.2f, 0.2f}, 3},
        {"exactly the delay", 0.5, {0.25f, 0.25f}, 2},
        {"one long frame", 0.5, {2.0f}, 1},
        {"thirty frames of 1/60 s make half a second", 0.5, std::vector<float>(30, kSixtieth), 30},
        {"twenty-nine do not", 0.5, std::vector<float>(29, kSixtieth), 0},
        {"ten frames of 0.1 s make one second", 1.0, std::vector<float>(10, 0.1f), 10},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TaskScheduler scheduler;
        int tick = 0;
        int resumedAt = 0;
        auto task = WaitAndMark(scheduler, test.Delay, tick, resumedAt);
        for (float delta : test.Deltas) {
            ++tick;
            scheduler.Tick(delta);
        }
        EXPECT_EQ(resumedAt, test.ResumedAt);
        EXPECT_EQ(task.IsCompleted(), test.ResumedAt != 0);
    }
}

// name is taken by value so that it lives in the coroutine. A reference to the caller's temporary
// string would dangle after the first wait.
Task<void> Frames(TaskScheduler& scheduler, std::string name, int count, std::vector<std::string>& journal) {
    for (int i = 1; i <= count; ++i) {
        co_await scheduler.NextFrame();
        journal.push_back(name + std::to_string(i));
    }
}

TEST(TaskSchedulerTest, AWaitBegunDuringATickIsServedByTheNextInTheOrderWaitsBegan) {
    TaskScheduler scheduler;
    std::vector<std::string> journal;
    auto a = Frames(scheduler, "a", 2, journal);
    auto b = Frames(scheduler, "b", 1, journal);
    scheduler.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1"}));
    // The one left is the second wait of a, begun while the first Tick was running and therefore
    // not served by it.
    EXPECT_EQ(scheduler.WaitingCount(), 1u);
    scheduler.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted());
}

// Its destructor runs when the coroutine's locals go, so the flag tells that the coroutine has
// ended, whether it finished or was destroyed while waiting.
struct LocalGuard {
    bool& Destroyed;
    ~LocalGuard() { Destroyed = true; }
};

Task<void> WaitWithLocal(TaskScheduler& scheduler, bool& destroyed, bool& resumed, double delay = 1.0) {
    LocalGuard guard{destroyed};
    co_await scheduler.Delay(delay);
    resumed = true;
}

Task<void> DropOnResume(TaskScheduler& scheduler, Task<void>& other) {
    co_await scheduler.NextFrame();
    // Assigning an empty task destroys the coroutine that other held, in the middle of the Tick.
    other = Task<void>();
}

TEST(TaskSchedulerTest, ACoroutineDestroyedByAnEarlierOneInTheSameTickIsNotResumed) {
    TaskScheduler scheduler;
    bool destroyed = false;
    bool resumed = false;
    Task<void> victim;
    // Must start before the victim, since waits are served in the order they began. The victim's
    // delay of 0.0 makes both due in the same Tick.
    auto dropper = DropOnResume(scheduler, victim);
    victim = WaitWithLocal(scheduler, destroyed, resumed, 0.0);
    scheduler.Tick(0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(dropper.IsCompleted());
}

// Lifetime is declared last and so destroyed first: its end cancels the bound coroutines while
// Frames still exists.
struct Owner {
    explicit Owner(TaskScheduler& scheduler) : Scheduler(scheduler) {}
    // Bound to the owner through its parameter.
    Task<void> CountFrames(CancellationToken) {
        for (;;) {
            co_await Scheduler.NextFrame();
            ++Frames;
        }
    }
    // Bound to the owner from inside.
    Task<void> CountOnce() {
        // Has to come before the wait. Without it the coroutine would resume after the owner is
        // gone and increment a member that no longer exists.
        co_await OwnedBy(Lifetime.Token());
        co_await Scheduler.Delay(0.5);
        ++Frames;
    }
    TaskScheduler& Scheduler;
    int Frames = 0;
    CancellationSource Lifetime;
};

// Returns 7 whether or not the inner task was canceled, so sawCancel alone tells the two apart.
Task<int> AwaitCanceled(Task<void> inner, bool& sawCancel) {
    try {
        co_await std::move(inner);
    } catch (const TaskCanceledError&) {
        sawCancel = true;
    }
    co_return 7;
}

TEST(TaskSchedulerTest, ACoroutineWhoseOwnerIsGoneIsDestroyedWithoutTouchingIt) {
    for (bool fromInside : {false, true}) {
        SCOPED_TRACE(fromInside ? "OwnedBy" : "token parameter");
        TaskScheduler scheduler;
        auto owner = std::make_unique<Owner>(scheduler);
        auto task = fromInside ? owner->CountOnce() : owner->CountFrames(owner->Lifetime.Token());
        // An awaiter that outlives the owner learns of the cancellation.
        bool sawCancel = false;
        auto outer = AwaitCanceled(std::move(task), sawCancel);
        if (!fromInside) {
            scheduler.Tick(0.1f);
            EXPECT_EQ(owner->Frames, 1);
        }
        owner.reset();  // any later touch of it is a use after free for the sanitizer
        // One second is past the 0.5 delay of CountOnce, so its wait would be due now if the
        // cancellation had not ended it.
        scheduler.Tick(1.0f);
        EXPECT_EQ(scheduler.WaitingCount(), 0u);
        EXPECT_TRUE(sawCancel);
        EXPECT_EQ(outer.Result(), 7);
    }
}

TEST(TaskSchedulerTest, DestroyingAPendingTaskOrTheSchedulerIsSafe) {
    bool destroyed = false;
    bool resumed = false;
    {
        TaskScheduler scheduler;
        auto dropped = WaitWithLocal(scheduler, destroyed, resumed);
        auto kept = WaitWithLocal(scheduler, destroyed, resumed);
        dropped = Task<void>();
        EXPECT_TRUE(destroyed);
        // Dropping a task also takes its wait out of the scheduler, which leaves the one of kept.
        EXPECT_EQ(scheduler.WaitingCount(), 1u);
        scheduler.Tick(2.0f);
        EXPECT_TRUE(resumed);
        EXPECT_TRUE(kept.IsCompleted());
    }
    // A detached coroutine still waiting when the scheduler goes ends canceled, unlogged and unleaked.
    CaptureLog log;
    resumed = false;
    {
        TaskScheduler scheduler;
        RunDetached(WaitWithLocal(scheduler, destroyed, resumed), log);
    }
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace precinct::platform
