// Update queues: walk order when entries enrol, leave or are destroyed during a pass, failure isolation.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/update/UpdatableService.h"
#include "framework/update/UpdateService.h"

namespace precinct::framework {
namespace {

// Pins down the order in which an update service calls its entries, above all when the entries
// change the queues during a pass. Each probe writes its name to a shared trace and then runs an
// optional hook, through which a scenario enrols, removes or destroys probes in the middle of the
// walk. The trace of the changed tick and of the one after it is compared with a string. Further
// tests cover failing entries, lifetimes on both sides, repeated calls, and services that are
// entries themselves.
class Probe final : public IUpdatable {
public:
    Probe(std::string name, int queue, std::vector<std::string>& trace)
        : _name(std::move(name)), _queue(queue), _trace(trace) {}
    void DoUpdate(float) override {
        // Written before the hook, so a probe that destroys itself still appears in that tick.
        _trace.push_back(_name);
        // An empty std::function throws when called, hence the test. Nothing may follow the call,
        // since the hook can destroy this probe.
        if (OnTick) OnTick();
    }
    int UpdateQueue() const override { return _queue; }
    std::function<void()> OnTick;

private:
    std::string _name;
    int _queue;
    std::vector<std::string>& _trace;
};

// Joins the names with single spaces, giving "A B C" to compare with the expected text; an empty
// list gives an empty string.
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

struct Action {
    enum Kind { Enrol, Remove, Destroy } What;
    std::string By;      // the probe whose first DoUpdate performs it
    std::string Target;  // the probe it is done to
};

struct Scenario {
    const char* Name;
    std::vector<std::pair<std::string, int>> Enrolled;  // in enrolment order
    std::vector<std::pair<std::string, int>> Waiting;   // made but not enrolled
    std::vector<Action> Actions;                        // done during the first tick only
    const char* FirstTick;
    const char* SecondTick;
};

// Two rules decide when a newcomer runs. A queue takes in its entries when its own walk starts, so
// in the fifth scenario Y, put into queue 0 during its walk, waits a tick, while X, put into queue
// 100 before that is reached, still runs: A B C X. The set of queues is settled when the tick
// starts, so N in the new queue 50 waits although 50 is above 0.
const Scenario kScenarios[] = {
    {"queues run in ascending number, entries in enrolment order",
     {{"C", 100}, {"A", 0}, {"B", 0}},
     {},
     {},
     "A B C",
     "A B C"},
    {"an entry enrolled in the queue being walked waits for the next tick",
     {{"A", 0}, {"B", 0}},
     {{"N", 0}},
     {{Action::Enrol, "A", "N"}},
     "A B",
     "A B N"},
    {"an entry enrolled in an existing higher queue runs in the same tick",
     {{"A", 0}, {"C", 100}},
     {{"N", 100}},
     {{Action::Enrol, "A", "N"}},
     "A C N",
     "A C N"},
    {"an entry that opens a new queue runs from the next tick",
     {{"A", 0}, {"B", 0}},
     {{"N", 50}},
     {{Action::Enrol, "A", "N"}},
     "A B",
     "A B N"},
    {"an enrolment in another queue does not let a later one into the running pass",
     {{"A", 0}, {"B", 0}, {"C", 100}},
     {{"X", 100}, {"Y", 0}},
     {{Action::Enrol, "A", "X"}, {Action::Enrol, "B", "Y"}},
     "A B C X",
     "A B Y C X"},
    {"an entry that leaves inside its own tick is not called again",
     {{"A", 0}, {"B", 0}},
     {},
     {{Action::Remove, "A", "A"}},
     "A B",
     "B"},
    {"removing the entry due next skips it and the pass goes on",
     {{"A", 0}, {"B", 0}, {"C", 0}},
     {},
     {{Action::Remove, "A", "B"}},
     "A C",
     "A C"},
    {"when the first new entry leaves, the next new one still waits",
     {{"A", 0}, {"B", 0}},
     {{"N1", 0}, {"N2", 0}},
     {{Action::Enrol, "A", "N1"}, {Action::Enrol, "A", "N2"}, {Action::Remove, "B", "N1"}},
     "A B",
     "A B N2"},
    {"leaving and enrolling again during the pass moves an entry to the end for the next tick",
     {{"A", 0}, {"B", 0}, {"C", 0}},
     {},
     {{Action::Remove, "A", "B"}, {Action::Enrol, "A", "B"}},
     "A C",
     "A C B"},
    {"an entry destroyed while due next is skipped",
     {{"A", 0}, {"B", 0}, {"C", 0}},
     {},
     {{Action::Destroy, "A", "B"}},
     "A C",
     "A C"},
    {"an entry may destroy itself inside its own tick",
     {{"A", 0}, {"B", 0}},
     {},
     {{Action::Destroy, "A", "A"}},
     "A B",
     "B"},
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.Name; }

class UpdateWalk : public ::testing::TestWithParam<Scenario> {};

TEST_P(UpdateWalk, RunsEntriesInOrder) {
    const Scenario& s = GetParam();
    platform::CaptureLog log;
    // Declared before the probes, so they are destroyed first and leave their queues while the
    // service still exists.
    SimulationUpdateService service(log);
    std::vector<std::string> trace;
    std::map<std::string, std::unique_ptr<Probe>> probes;
    // Both lists are turned into probes up front, so that an action finds its target; only those
    // in Enrolled join the service here.
    for (const auto& list : {s.Enrolled, s.Waiting})
        for (const auto& [name, queue] : list) probes[name] = std::make_unique<Probe>(name, queue, trace);
    for (const auto& [name, queue] : s.Enrolled) service.AddToUpdateQueue(*probes[name]);

    bool firstTick = true;
    std::map<std::string, std::vector<Action>> byProbe;
    for (const auto& action : s.Actions) byProbe[action.By].push_back(action);
    // A probe has a single hook, so its actions are gathered first and keep their order from the
    // scenario, as when A removes B and then enrols it again.
    for (auto& [name, actions] : byProbe) {
        probes[name]->OnTick = [&, actions] {
            if (!firstTick) return;
            // Everything on the stack first: a probe that destroys itself destroys this closure too.
            const std::vector<Action> todo = actions;
            auto* all = &probes;
            auto* update = &service;
            for (const auto& action : todo) {
                // A reference to the map's slot, so a destroyed probe leaves an empty pointer
                // there and the map itself does not change during the pass.
                auto& target = (*all)[action.Target];
                switch (action.What) {
                    case Action::Enrol:
                        update->AddToUpdateQueue(*target);
                        break;
                    case Action::Remove:
                        update->RemoveFromUpdateQueue(*target);
                        break;
                    case Action::Destroy:
                        // The service is not told; the entry's own destruction has to take it out
                        // of the queue being walked.
                        target.reset();
                        break;
                }
            }
        };
    }

    service.Update(0.016f);
    EXPECT_EQ(Join(trace), s.FirstTick);
    firstTick = false;
    trace.clear();
    // The hooks do nothing now, so this tick shows the order the changes left behind.
    service.Update(0.016f);
    EXPECT_EQ(Join(trace), s.SecondTick);
    // The service logs a failing entry instead of throwing, so an empty log is the proof that none
    // failed.
    EXPECT_TRUE(log.Lines().empty());
}

// The scenario names contain spaces, which GoogleTest does not accept in test names, so the index
// is used and PrintTo supplies the readable text.
INSTANTIATE_TEST_SUITE_P(Scenarios, UpdateWalk, ::testing::ValuesIn(kScenarios),
                         [](const auto& param) { return "Scenario" + std::to_string(param.index); });

TEST(UpdateService, FailingEntryIsLoggedEveryTickWhileOthersRun) {
    platform::CaptureLog log;
    SimulationUpdateService service(log);
    std::vector<std::string> trace;
    Probe failing("F", 0, trace), after("B", 0, trace), later("C", 100, trace);
    failing.OnTick = [] { throw std::runtime_error("boom"); };
    // The failing probe is enrolled first, so both the rest of its queue and the higher queue have
    // to survive its exception.
    for (Probe* p : {&failing, &after, &later}) service.AddToUpdateQueue(*p);

    for (int tick = 0; tick < 3; ++tick) service.Update(0.1f);

    EXPECT_EQ(Join(trace), "F B C F B C F B C");
    // One error per tick: the entry stays enrolled after failing and is called again each time.
    ASSERT_EQ(log.Lines().size(), 3u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.Level, platform::LogLevel::Error);
        EXPECT_NE(line.Text.find("boom"), std::string::npos);
    }
}

TEST(UpdateService, DestroyedEntryLeavesItsQueue) {
    platform::CaptureLog log;
    SimulationUpdateService service(log);
    std::vector<std::string> trace;
    auto gone = std::make_unique<Probe>("A", 0, trace);
    Probe stays("B", 0, trace);
    service.AddToUpdateQueue(*gone);
    service.AddToUpdateQueue(stays);

    gone.reset();
    // Checked before any update, so the entry must leave at its destruction and not at the next
    // pass.
    EXPECT_EQ(service.QueueLength(0), 1u);
    service.Update(0.1f);
    EXPECT_EQ(Join(trace), "B");
}

TEST(UpdateService, EntryOutlivingItsServiceIsLetGo) {
    platform::CaptureLog log;
    std::vector<std::string> trace;
    Probe probe("A", 0, trace);
    {
        SimulationUpdateService service(log);
        service.AddToUpdateQueue(probe);
    }
    // The probe is destroyed after the service, so it must not keep a link into a queue that is
    // gone.
    EXPECT_EQ(probe.UpdateQueueNode(), nullptr);
}

TEST(UpdateService, EnrolmentAndRemovalAreIdempotent) {
    platform::CaptureLog log;
    SimulationUpdateService service(log), other(log);
    std::vector<std::string> trace;
    Probe probe("A", 0, trace);
    service.AddToUpdateQueue(probe);
    service.AddToUpdateQueue(probe);
    other.AddToUpdateQueue(probe);       // already in a queue: ignored
    other.RemoveFromUpdateQueue(probe);  // not enrolled there: ignored
    service.Update(0.1f);
    other.Update(0.1f);
    // A second enrolment in the same service would give "A A", and so would an accepted one in the
    // other service.
    EXPECT_EQ(Join(trace), "A");
    service.RemoveFromUpdateQueue(probe);
    service.RemoveFromUpdateQueue(probe);
    EXPECT_EQ(service.QueueLength(0), 0u);
}

class CountingService final : public UpdatableService {
public:
    using UpdatableService::UpdatableService;
    // End is called from inside the tick, so the service leaves the queue while that queue is
    // being walked.
    void DoUpdate(float) override {
        ++Ticks;
        if (StopInside) End();
    }
    int Ticks = 0;
    bool StopInside = false;
};

TEST(UpdatableService, InItsQueueFromBeginToEnd) {
    platform::CaptureLog log;
    SimulationUpdateService update(log);
    CountingService service(update);
    update.Update(0.1f);
    EXPECT_EQ(service.Ticks, 0);  // construction does not enrol

    service.Begin();
    // The second Begin adds no second entry, as the length of 1 shows.
    service.Begin();
    EXPECT_EQ(update.QueueLength(0), 1u);
    service.StopInside = true;
    update.Update(0.1f);
    update.Update(0.1f);
    // The first update ticks the service, which ends itself; the second finds it gone, so the
    // count stays at 1.
    EXPECT_EQ(service.Ticks, 1);
    EXPECT_FALSE(service.IsRunning());

    service.Begin();
    // Disposing a running service takes it out of the queue without a call to End.
    service.Dispose();
    EXPECT_EQ(update.QueueLength(0), 0u);
    EXPECT_FALSE(service.IsRunning());
}

TEST(Service, ThrowIfNotRunningNamesTheClass) {
    platform::CaptureLog log;
    SimulationUpdateService service(log);
    try {
        service.ThrowIfNotRunning();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The message carries the concrete class name without its namespace, which is why the text
        // is compared and not only the exception type.
        EXPECT_STREQ(error.what(), "Service SimulationUpdateService is not running");
    }
    service.Begin();
    EXPECT_NO_THROW(service.ThrowIfNotRunning());
}

}  // namespace
}  // namespace precinct::framework
