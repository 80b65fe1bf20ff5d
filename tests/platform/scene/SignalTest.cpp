// The event type: dispatch over a snapshot, the two ways of handling a listener's failure, and
// subscriptions that end from another thread or after the signal is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Signal.h"

namespace precinct::platform {
namespace {

TEST(SignalTest, ARaiseWorksOnTheListenersOfItsStart) {
    Signal<int> signal;
    std::vector<std::string> heard;
    Subscription second, added;
    auto first = signal.Subscribe([&](int value) {
        heard.push_back("first " + std::to_string(value));
        second.Release();  // skipped in this very raise
        if (!added.Active()) added = signal.Subscribe([&](int v) { heard.push_back("added " + std::to_string(v)); });
    });
    second = signal.Subscribe([&](int value) { heard.push_back("second " + std::to_string(value)); });
    EXPECT_EQ(signal.ListenerCount(), 2u);

    signal.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1"}));
    signal.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "added 2"}));

    first.Release();
    added.Release();
    EXPECT_TRUE(signal.Empty());
}

TEST(SignalTest, RaiseStopsAtAFailureWhileTheIsolatedRaisesRunEveryListener) {
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    Signal<> signal;
    int later = 0;
    auto failing = signal.Subscribe([] { throw Refused("no room"); });
    auto counting = signal.Subscribe([&] { ++later; });

    EXPECT_THROW(signal.Raise(), Refused);
    EXPECT_EQ(later, 0);

    CaptureLog log;
    signal.RaiseLogged(log);
    EXPECT_EQ(later, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].Text, DescribeException(Refused("no room")));

    int failures = 0;
    signal.RaiseIsolated([&](const std::exception_ptr& error) { failures += error != nullptr; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(later, 2);
}

TEST(SignalTest, ASubscriptionMayOutliveItsSignalAndMovesWithItsOwner) {
    std::optional<Subscription> kept;
    int calls = 0;
    {
        Signal<> signal;
        Subscription moved = signal.Subscribe([&] { ++calls; });
        kept.emplace(std::move(moved));
        EXPECT_FALSE(moved.Active());
        signal.Raise();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(kept->Active());
    kept->Release();  // the signal is gone: nothing to leave
    EXPECT_FALSE(kept->Active());
}

bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::yield();
    }
    return condition();
}

// The persistent runner raises its fast event on its own thread while the main thread subscribes and
// leaves: a listener that has left is not called by any raise that begins afterwards.
TEST(SignalTest, ListenersComeAndGoWhileAnotherThreadRaises) {
    Signal<> signal;
    std::atomic<int> raises{0};
    auto ticks = signal.Subscribe([&] { raises.fetch_add(1); });
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop.load()) signal.Raise();
    });
    // Two more raises than now: one that began after this call has ended.
    const auto oneFullRaise = [&] {
        const int seen = raises.load();
        return Eventually([&] { return raises.load() >= seen + 2; });
    };
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> calls{0};
        Subscription listener = signal.Subscribe([&] { calls.fetch_add(1); });
        ASSERT_TRUE(Eventually([&] { return calls.load() > 0; })) << round;
        listener.Release();
        ASSERT_TRUE(oneFullRaise()) << round;
        const int settled = calls.load();
        ASSERT_TRUE(oneFullRaise()) << round;
        EXPECT_EQ(calls.load(), settled) << round;
    }
    stop.store(true);
    raiser.join();
}

}  // namespace
}  // namespace precinct::platform
