/*
 * Drives coroutine tasks by hand: a test keeps a completion source, gives its task to one or more
 * awaiting coroutines, then completes the source and reads the outcome. The completing call itself
 * runs the resumed coroutines, so the expectations can follow it directly, with no scheduler or
 * wait between. The small coroutines at namespace scope are the links of these chains; the
 * doubling in one of them shows that a result really travelled through it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tasks/RunDetached.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/WhenAll.h"

namespace precinct::platform {
namespace {

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Taken by value so that the coroutine frame owns the task while suspended. A failed or canceled
// source makes the await throw, which skips the doubling and ends this task the same way.
Task<int> Inner(Task<int> source) { co_return co_await std::move(source) * 2; }

Task<std::string> Outer(Task<int> source, std::vector<std::string>& journal) {
    journal.push_back("outer starts");
    int value = co_await Inner(std::move(source));
    journal.push_back("outer resumed");
    co_return std::to_string(value);
}

TEST(TaskTest, CompletionSourceOutcomesPropagateThroughAwaits) {
    struct Case {
        const char* Name;
        void (*Complete)(TaskCompletionSource<int>&);
        TaskStatus Status;
    };
    // 21 becomes 42 in Inner and the text "42" in Outer. Overwriting a source that was never
    // completed cancels its task.
    const Case cases[] = {
        {"result", [](TaskCompletionSource<int>& s) { s.SetResult(21); }, TaskStatus::Succeeded},
        {"exception",
         [](TaskCompletionSource<int>& s) { s.SetException(std::make_exception_ptr(LoadError("no scene"))); },
         TaskStatus::Failed},
        {"canceled", [](TaskCompletionSource<int>& s) { s.SetCanceled(); }, TaskStatus::Canceled},
        {"source abandoned", [](TaskCompletionSource<int>& s) { s = TaskCompletionSource<int>(); },
         TaskStatus::Canceled},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TaskCompletionSource<int> source;
        std::vector<std::string> journal;
        auto task = Outer(source.GetTask(), journal);
        EXPECT_EQ(task.Status(), TaskStatus::Pending);
        EXPECT_THROW(task.Result(), TaskUsageError);
        // Outer runs inside its own call up to the await, without being awaited itself.
        EXPECT_EQ(journal, std::vector<std::string>{"outer starts"});

        test.Complete(source);  // resumes the whole chain before returning
        EXPECT_EQ(task.Status(), test.Status);
        switch (test.Status) {
            case TaskStatus::Succeeded:
                EXPECT_EQ(task.Result(), "42");
                EXPECT_EQ(journal.back(), "outer resumed");
                break;
            case TaskStatus::Failed:
                EXPECT_THROW(task.Result(), LoadError);
                EXPECT_THROW(std::rethrow_exception(task.Exception()), LoadError);
                break;
            // Both canceled rows land here: Result throws, yet Exception stays null, which tells a
            // cancellation from a failure.
            default:
                EXPECT_THROW(task.Result(), TaskCanceledError);
                EXPECT_EQ(task.Exception(), nullptr);
                break;
        }
    }
}

Task<int> Immediate(int value) { co_return value; }

Task<void> Sum(int count, TaskCompletionSource<int>* const* sources, long& total) {
    for (int i = 0; i < count; ++i) {
        total += co_await Immediate(i);
        // The test sets each source to 1 and Inner doubles it, so this adds 2. A null array leaves
        // only awaits that finish at once.
        if (sources) total += co_await Inner(sources[i]->GetTask());
    }
}

TEST(TaskTest, LongAwaitLoopsKeepTheStackFlat) {
    constexpr int kCount = 20'000;
    long total = 0;
    auto sync = Sum(kCount, nullptr, total);
    EXPECT_TRUE(sync.IsCompleted());
    // 0 + 1 + ... + 19999 = 199,990,000.
    EXPECT_EQ(total, long{kCount} * (kCount - 1) / 2);

    // Each completion resumes the inner coroutine and the loop, which suspend again before the next one.
    std::vector<std::unique_ptr<TaskCompletionSource<int>>> owned;
    // Raw pointers for Sum; the vector above owns the sources, whose addresses stay put as it
    // grows.
    std::vector<TaskCompletionSource<int>*> sources;
    for (int i = 0; i < kCount; ++i) sources.push_back(owned.emplace_back(new TaskCompletionSource<int>()).get());
    total = 0;
    auto driven = Sum(kCount, sources.data(), total);
    for (auto* source : sources) source->SetResult(1);
    EXPECT_TRUE(driven.IsCompleted());
    EXPECT_EQ(total, long{kCount} * (kCount - 1) / 2 + 2 * kCount);
}

TEST(TaskTest, MisuseIsReported) {
    TaskCompletionSource<int> source;
    auto first = Inner(source.GetTask());
    auto second = Inner(source.GetTask());  // one coroutine at a time awaits a task
    EXPECT_THROW(second.Result(), TaskUsageError);
    source.SetResult(1);
    EXPECT_EQ(first.Result(), 2);
    // A source completes once: a second Set throws, while the Try form reports false.
    EXPECT_THROW(source.SetResult(1), TaskUsageError);
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(Task<int>().Status(), TaskUsageError);
}

Task<void> FailAfter(Task<void> wait) {
    // A canceled wait throws here, so LoadError is never reached and the task ends canceled.
    co_await std::move(wait);
    throw LoadError("late failure");
}

TEST(TaskTest, DetachedFailuresAreLoggedOnceAndCancellationsNot) {
    CaptureLog log;
    TaskCompletionSource<void> gate;
    RunDetached(FailAfter(gate.GetTask()), log);
    EXPECT_TRUE(log.Lines().empty());
    gate.SetResult();
    RunDetached(FailAfter(Task<void>::Completed()), log);  // already failed: logged at once

    TaskCompletionSource<void> canceled;
    RunDetached(FailAfter(canceled.GetTask()), log);
    canceled.SetCanceled();

    const std::string line = "Detached task failed: precinct::platform::(anonymous namespace)::LoadError: late failure";
    // One line from the gate and one from the finished wait; the canceled task adds none.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{line, line}));
}

TEST(TaskTest, WhenAllKeepsOrderAndReportsTheFirstFailure) {
    TaskCompletionSource<int> slow;
    std::vector<Task<int>> tasks;
    tasks.push_back(Inner(slow.GetTask()));
    tasks.push_back(Task<int>::FromResult(5));
    auto all = WhenAll(std::move(tasks));
    EXPECT_FALSE(all.IsCompleted());
    slow.SetResult(3);
    // The results follow the input order, although 5 was ready before 3 * 2 = 6.
    EXPECT_EQ(all.Result(), (std::vector<int>{6, 5}));

    std::vector<Task<void>> mixed;
    mixed.push_back(Task<void>::FromCanceled());
    mixed.push_back(Task<void>::FromException(std::make_exception_ptr(LoadError("first"))));
    mixed.push_back(Task<void>::FromException(std::make_exception_ptr(std::runtime_error("second"))));
    // The cancellation ahead of them does not hide the failures, and of the two failures the one
    // earlier in the list is thrown.
    EXPECT_THROW(WhenAll(std::move(mixed)).Result(), LoadError);
}

}  // namespace
}  // namespace precinct::platform
