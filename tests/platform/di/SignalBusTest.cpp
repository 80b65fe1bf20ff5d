/*
 * Fires typed signals at subscribers that change the subscriptions, throw, or outlive the bus. A
 * signal type has to be declared before it is fired or subscribed to. The subscription object
 * controls how long its callback is registered: unsubscribing, or destroying the object, ends it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/SignalBus.h"

namespace precinct::platform::signal_test {

struct Named {
    std::string Name;
};
struct Undeclared {};

TEST(SignalBusTest, DispatchRunsOverASnapshotOfSubscribers) {
    NullLog log;
    SignalBus bus(log);
    bus.DeclareSignal<Named>();
    std::vector<std::string> heard;
    // Optional because the first callback captures both before either subscription exists, and
    // tests them for a value when it runs.
    std::optional<SignalSubscription> second;
    std::optional<SignalSubscription> late;

    auto first = bus.Subscribe<Named>([&](const Named& s) {
        heard.push_back("first " + s.Name);
        if (second) second->Unsubscribe();  // removed during dispatch: skipped at once
        // The new subscriber is not in the snapshot of the running dispatch, so "a" doesn't reach
        // it and "b" does.
        if (!late) late = bus.Subscribe<Named>([&](const Named& l) { heard.push_back("late " + l.Name); });
    });
    second = bus.Subscribe<Named>([&](const Named& s) { heard.push_back("second " + s.Name); });

    bus.Fire(Named{"a"});
    // The first callback calls Unsubscribe on second again here, so a repeated call has to do
    // nothing.
    bus.Fire(Named{"b"});
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "first b", "late b"}));

    first.Unsubscribe();
    late.reset();  // ending a subscription unsubscribes
    bus.Fire(Named{"c"});
    // Nobody is left to hear "c", so the count stays at the three lines from before.
    EXPECT_EQ(heard.size(), 3u);
}

TEST(SignalBusTest, AFailingSubscriberIsLoggedAndTheOthersStillRun) {
    CaptureLog log;
    SignalBus bus(log);
    bus.DeclareSignal<Named>();
    int after = 0;
    // Subscribed ahead of the counter, so that the count of 1 proves the dispatch went on after
    // the throw.
    auto failing = bus.Subscribe<Named>([](const Named&) { throw std::runtime_error("listener broke"); });
    auto counting = bus.Subscribe<Named>([&](const Named&) { ++after; });

    bus.Fire(Named{"x"});
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"[SignalBus] A subscriber of precinct::platform::signal_test::Named "
                                       "failed: std::runtime_error: listener broke"});
}

TEST(SignalBusTest, UndeclaredSignalsAreErrorsAndSubscriptionsMayOutliveTheBus) {
    NullLog log;
    SignalSubscription kept;
    {
        SignalBus bus(log);
        bus.DeclareSignal<Named>();
        try {
            bus.Fire(Undeclared{});
            ADD_FAILURE() << "no error";
        } catch (const SignalError& e) {
            EXPECT_STREQ(e.what(),
                         "The signal precinct::platform::signal_test::Undeclared is not declared on the signal bus");
        }
        EXPECT_THROW(auto s = bus.Subscribe<Undeclared>([](const Undeclared&) {}), SignalError);
        kept = bus.Subscribe<Named>([](const Named&) {});
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    // With the bus gone this must do nothing, and must not touch the destroyed bus.
    kept.Unsubscribe();
}

}  // namespace precinct::platform::signal_test
