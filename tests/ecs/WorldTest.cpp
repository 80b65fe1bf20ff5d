/*
 * Drives World through whole ticks and checks what it publishes, logs and refuses. A tick copies
 * the newest state into a scratch state, runs run-once systems and then simulation systems on it,
 * compacts removed entries, and swaps the scratch into a ring of states under a lock. Hooks
 * surround these steps. Exceptions from systems and hooks are logged and the tick goes on, while a
 * failure of the state itself leaves Simulate and publishes nothing. The fixture supplies a
 * ten-slot world, a recording logger and helpers that turn lambdas into systems.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ecs/EcsErrors.h"
#include "ecs/World.h"
#include "ecs/state/GameState.h"
#include "support/RecordingLogger.h"

namespace precinct::ecs {
namespace {

using testing::RecordingLogger;

// Lets a test write a simulation system as a lambda, usually one that captures the test's locals
// by reference; those locals must outlive the ticks.
class CallSystem : public IEcsSimulationSystem {
public:
    explicit CallSystem(std::function<void(float)> call) : _call(std::move(call)) {}
    void Simulate(float delta) override { _call(delta); }

private:
    std::function<void(float)> _call;
};

class CallOnce : public IEcsRunOnceSystem {
public:
    explicit CallOnce(std::function<void()> call) : _call(std::move(call)) {}
    void Run() override { _call(); }

private:
    std::function<void()> _call;
};

class WorldTest : public ::testing::Test {
protected:
    // Only the newest state is set up, because the first tick starts from a copy of it.
    WorldTest() { world.LastSimulated().Setup(1024); }

    // During a tick this is the state being built. Fetch it anew in each tick, since the swap at
    // publication puts another object in its place.
    GameState& Scratch() { return AsGameState(world.CurrentSimulating()); }
    GameState& Newest() { return AsGameState(world.LastSimulated()); }

    void AddCall(std::function<void(float)> call) { world.AddSystem(std::make_shared<CallSystem>(std::move(call))); }
    void AddOnce(std::function<void()> call) { world.AddSystem(std::make_shared<CallOnce>(std::move(call))); }

    // The logger and the counter stand before the world because members are initialised in
    // declaration order, and the world's constructor already calls the factory that increments
    // statesMade.
    RecordingLogger logger;
    int statesMade = 0;
    // Ten ring slots and one scratch state make eleven factory calls.
    World world{10,
                [this] {
                    ++statesMade;
                    return std::make_unique<GameState>();
                },
                &logger};
};

TEST_F(WorldTest, TickRunsHooksRunOnceAndSimulationSystemsInOrder) {
    std::vector<std::string> calls;
    world.SetOnBeforeSimulation([&] { calls.push_back("before"); });
    // Reads the newest state inside the hook to show that the new tick is already published when
    // it runs.
    world.SetOnSamplerInserted(
        [&] { calls.push_back("inserted " + std::to_string(world.LastSimulated().LocalTick())); });
    world.SetOnAfterSimulation([&] { calls.push_back("after"); });
    AddCall([&](float delta) {
        calls.push_back("a " + std::to_string(Scratch().LocalTick()) + " " + std::to_string(delta));
    });
    // Registered between a and b, yet expected before both: run-once systems have their own list,
    // which goes first.
    AddOnce([&] { calls.push_back("once " + std::to_string(Scratch().LocalTick())); });
    AddCall([&](float) { calls.push_back("b"); });

    world.Simulate(0.5f);
    world.Simulate(0.25f);
    // Added after tick 2, so it runs in tick 3 only.
    AddOnce([&] { calls.push_back("later once " + std::to_string(Scratch().LocalTick())); });
    world.Simulate(1.0f);

    // clang-format off
    const std::vector<std::string> expected = {
        "before", "once 1",       "a 1 0.500000", "b", "inserted 1", "after",
        "before",                 "a 2 0.250000", "b", "inserted 2", "after",
        "before", "later once 3", "a 3 1.000000", "b", "inserted 3", "after",
    };
    // clang-format on
    EXPECT_EQ(calls, expected);
    // Both run-once systems have left the list after their single run.
    EXPECT_TRUE(world.RunOnceSystems().empty());
    EXPECT_EQ(world.LastSimulated().SimTick(), 3u);
}

TEST_F(WorldTest, EmptyWorldPublishesACopyWithBothCountersOneHigher) {
    Newest().CreateEntity(0);
    // This value reaches the next state only through the copy, as no system writes it.
    Newest().Add(0, MissionComponent{.missionTime = 4});
    IGameState* before = &world.LastSimulated();
    world.Simulate(1);
    EXPECT_NE(&world.LastSimulated(), before);
    EXPECT_NE(&world.LastSimulated(), &world.CurrentSimulating());
    EXPECT_EQ(world.LastSimulated().LocalTick(), 1u);
    EXPECT_EQ(world.LastSimulated().SimTick(), 1u);
    EXPECT_EQ(Newest().Get<MissionComponent>(0).missionTime, 4);
    // Entity 0 was taken before the tick; getting 1 shows that the id counter was copied too.
    EXPECT_EQ(Newest().CreateEntity(0), 1u);
}

TEST_F(WorldTest, AThrowingSystemIsLoggedAndSkippedAndEveryTickIsPublished) {
    int laterRuns = 0;
    AddCall([](float) { throw std::runtime_error("system broke"); });
    AddCall([&](float) {
        ++laterRuns;
        // The counter goes up before the lookup throws, so laterRuns proves that this system was
        // reached in each tick despite the one before it failing.
        Scratch().Get<TimerComponent>(12345);  // a checked lookup that fails
    });
    AddOnce([] { throw std::logic_error("once broke"); });
    for (int tick = 1; tick <= 3; ++tick) world.Simulate(1);
    // One message from the run-once system and two from each of three ticks make seven. The
    // run-once failure comes first although that system was added last.
    const std::vector<std::string> expected = {"once broke",
                                               "system broke",
                                               "Key 12345 has no value of type TimerComponent",
                                               "system broke",
                                               "Key 12345 has no value of type TimerComponent",
                                               "system broke",
                                               "Key 12345 has no value of type TimerComponent"};
    EXPECT_EQ(logger.Messages, expected);
    EXPECT_EQ(laterRuns, 3);
    EXPECT_EQ(world.LastSimulated().LocalTick(), 3u);
    // A run-once system that threw is still dropped once its tick is published.
    EXPECT_TRUE(world.RunOnceSystems().empty());
}

TEST_F(WorldTest, RingRotatesElevenStatesWithoutMakingMore) {
    std::vector<IGameState*> slots;
    // Notes the addresses before any tick, so the swaps can be followed by object identity.
    for (const auto& slot : world.StateSampler().GetBuffer()) slots.push_back(slot.get());
    IGameState* const initialScratch = &world.CurrentSimulating();
    IGameState* const initialNewest = &world.LastSimulated();
    // The last slot counts as newest at the start, so the first publication wraps to slot 0.
    EXPECT_EQ(initialNewest, slots[9]);
    AddCall([&](float) { Scratch().CreateEntity(0); });

    std::vector<IGameState*> published;
    std::vector<IGameState*> scratchDuringTick;
    AddCall([&](float) { scratchDuringTick.push_back(&world.CurrentSimulating()); });
    for (std::uint32_t tick = 1; tick <= 12; ++tick) {
        world.Simulate(1);
        published.push_back(&world.LastSimulated());
        EXPECT_EQ(world.LastSimulated().LocalTick(), tick);
        EXPECT_EQ(world.LastSimulated().SimTick(), tick);
        // One entity is created per tick, so the next id equals the tick number only if each copy
        // starts from the state just published.
        EXPECT_EQ(Newest().GetEntitySpace(0).NextEntityId(), tick) << "each tick builds on the one before";
        if (tick == 1) {
            // Publication swaps pointers: the scratch state enters slot 0, and the state that
            // stood there becomes the new scratch.
            EXPECT_EQ(&world.LastSimulated(), initialScratch);
            EXPECT_EQ(&world.CurrentSimulating(), slots[0]);
        }
        if (tick == 10) {
            // Tick 10 fills slot 9, which pushes out the state that was newest at the start.
            EXPECT_EQ(&world.CurrentSimulating(), initialNewest);
        }
        if (tick == 11) {
            // Tick 11 is back at slot 0, where the state of tick 1 stood. A published state is
            // therefore up for reuse ten ticks later.
            EXPECT_EQ(&world.CurrentSimulating(), published[0]);
        }
    }
    EXPECT_EQ(scratchDuringTick[11], published[0]) << "tick 1's state holds the copy of tick 11 during tick 12";
    // Starting from slot 9, twelve steps around ten slots end at (9 + 12) % 10 = 1.
    EXPECT_EQ(world.StateSampler().LastItem(), 1u);
    EXPECT_EQ(statesMade, 11);
}

TEST_F(WorldTest, RemovedEntityIsGoneFromItsTicksSnapshotAndItsIdReturnsNextTick) {
    std::vector<EntityId> created;
    AddCall([&](float) {
        GameState& state = Scratch();
        if (state.LocalTick() == 1) {
            for (int i = 0; i < 3; ++i) state.Add(state.CreateEntity(0), OfficerComponent::Default);
            // The ids handed out are 0, 1 and 2, so this removes the newest entity in the tick
            // that created it.
            state.RemoveEntity(2);
        } else {
            created.push_back(state.CreateEntity(0));
        }
    });
    world.Simulate(1);
    EXPECT_FALSE(Newest().Has<OfficerComponent>(2));
    EXPECT_EQ(Newest().PoolOf<OfficerComponent>().Count(), 2u);
    // The list of removed entities is already processed when the state is published.
    EXPECT_TRUE(Newest().RemovedEntities().empty());
    world.Simulate(1);
    // The freed id 2 comes back before the counter moves on to 3.
    EXPECT_EQ(created, std::vector<EntityId>{2});
}

TEST_F(WorldTest, HooksRunUnderTheLockWithoutDeadlockAndReleaseItOnFailure) {
    bool afterCalled = false;
    world.SetOnSamplerInserted([&] {
        // The same thread already holds this mutex while the hook runs, so the line works only
        // with a mutex that its owner may lock again.
        const std::lock_guard again(world.SamplerMutex());  // a reader's lock taken under the hook
        throw std::runtime_error("hook broke");
    });
    world.SetOnAfterSimulation([&] { afterCalled = true; });
    world.Simulate(1);
    EXPECT_EQ(logger.Messages, std::vector<std::string>{"hook broke"});
    EXPECT_TRUE(afterCalled);
    bool lockedElsewhere = false;
    // The check needs another thread: this one could lock the mutex again even if the failed hook
    // had left it held.
    std::thread reader([&] {
        lockedElsewhere = world.SamplerMutex().try_lock();
        if (lockedElsewhere) world.SamplerMutex().unlock();
    });
    reader.join();
    EXPECT_TRUE(lockedElsewhere);
}

TEST_F(WorldTest, AHookMayReplaceItselfWhileItRuns) {
    std::vector<std::string> calls;
    const std::string first = "first hook, long enough to live on the heap";
    // The string is captured by value, so it lives inside the very function object that the next
    // line replaces.
    world.SetOnBeforeSimulation([&, first] {
        world.SetOnBeforeSimulation([&] { calls.push_back("second"); });
        calls.push_back(first);  // its own captures are still alive
    });
    world.Simulate(1);
    world.Simulate(1);
    // Clearing a hook with null is allowed, and the third tick then adds no call.
    world.SetOnBeforeSimulation(nullptr);
    world.Simulate(1);
    EXPECT_EQ(calls, (std::vector<std::string>{first, "second"}));
}

TEST_F(WorldTest, RegistrationDuringATickAndTwiceIsRefused) {
    // The test keeps its own pointer so that the same object can be offered again after the tick.
    auto extra = std::make_shared<CallSystem>([](float) {});
    AddCall([&](float) { world.AddSystem(extra); });
    AddCall([&](float) { world.Simulate(1); });
    world.Simulate(1);
    // Both refusals are thrown inside a system, so the tick logs them like other system errors and
    // still gets published.
    ASSERT_EQ(logger.Messages.size(), 2u);
    EXPECT_EQ(logger.Messages[0], "Systems cannot be added while the world ticks");
    EXPECT_EQ(logger.Messages[1], "Simulate while the world ticks");
    EXPECT_EQ(world.SimulationSystems().size(), 2u);
    EXPECT_EQ(world.LastSimulated().LocalTick(), 1u);

    // Succeeds because the refusal during the tick left no trace of the system; the second attempt
    // then fails as a duplicate.
    world.AddSystem(extra);
    EXPECT_THROW(world.AddSystem(extra), InvalidOperationError);
    EXPECT_EQ(world.SimulationSystems().size(), 3u);
    EXPECT_THROW(world.AddSystem(nullptr), ArgumentError);
}

struct OnceA : IEcsRunOnceSystem {
    void Run() override {}
};
struct OnceC : IEcsRunOnceSystem {
    void Run() override {}
};
// Belongs to both lists. Its marks ask for a place after OnceC and before OnceA, which can't be
// met when OnceA is listed first.
struct BothKinds : IEcsSimulationSystem,
                   IEcsRunOnceSystem,
                   SystemSortAttributes::RunAfter<OnceC>,
                   SystemSortAttributes::RunBefore<OnceA> {
    void Simulate(float) override { ++Runs; }
    void Run() override { ++Runs; }
    int Runs = 0;
};

TEST_F(WorldTest, ARefusedSystemIsInNoList) {
    world.AddSystem(std::make_shared<OnceA>());
    world.AddSystem(std::make_shared<OnceC>());
    AddCall([](float) {});
    auto both = std::make_shared<BothKinds>();
    EXPECT_THROW(world.AddSystem(both), InvalidOperationError);  // fits the simulation list, not the run-once list
    // The one entry is the lambda system. Had the simulation list been changed before the run-once
    // list was checked, there would be two.
    EXPECT_EQ(world.SimulationSystems().size(), 1u);
    EXPECT_EQ(world.RunOnceSystems().size(), 2u);
    world.Simulate(1);
    EXPECT_EQ(both->Runs, 0);
    // Only the local pointer is left, so the world kept no reference to the refused system.
    EXPECT_EQ(both.use_count(), 1);
}

// A state whose compaction can be made to fail, to check what survives a failed tick.
class FlakyState final : public IGameState {
public:
    // Holds a reference, so the test can switch the failure off after the states have been made.
    explicit FlakyState(bool& failCompaction) : _failCompaction(failCompaction) {}
    void Setup(int) override {}
    void ProcessRemoved() override {
        if (_failCompaction) throw std::runtime_error("compaction broke");
    }
    // The counters are all there is to carry over. Without this copy a tick would not count on
    // from the state before it.
    void CopyTo(IGameState& other, const IdModifier&) const override {
        other.SetLocalTick(_localTick);
        other.SetSimTick(_simTick);
    }
    std::uint32_t LocalTick() const override { return _localTick; }
    void SetLocalTick(std::uint32_t value) override { _localTick = value; }
    std::uint32_t SimTick() const override { return _simTick; }
    void SetSimTick(std::uint32_t value) override { _simTick = value; }

private:
    bool& _failCompaction;
    std::uint32_t _localTick = 0;
    std::uint32_t _simTick = 0;
};

TEST(WorldFailureTest, AFailedTickPublishesNothingAndRunsItsRunOnceSystemsAgain) {
    bool failCompaction = true;
    RecordingLogger logger;
    const auto makeState = [&] { return std::make_unique<FlakyState>(failCompaction); };
    World world(3, makeState, &logger);
    int runs = 0;
    world.AddSystem(std::make_shared<CallOnce>([&] { ++runs; }));
    IGameState* newest = &world.LastSimulated();
    // Compaction fails outside any system, so the exception leaves Simulate instead of going to
    // the logger.
    EXPECT_THROW(world.Simulate(1), std::runtime_error);
    EXPECT_EQ(&world.LastSimulated(), newest);
    EXPECT_EQ(world.LastSimulated().LocalTick(), 0u);
    // The ticking flag must be cleared on the way out, or the retry would be refused as a nested
    // tick.
    EXPECT_FALSE(world.IsSimulating());
    failCompaction = false;
    world.Simulate(1);
    world.Simulate(1);
    // The system runs in the failed tick and again in the retry, but not in the third: its removal
    // waits for a tick that completes. The local tick reaches 2 because the failed one doesn't
    // count.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(world.LastSimulated().LocalTick(), 2u);
}

TEST(WorldFailureTest, ConstructionArgumentsAreChecked) {
    const auto factory = [] { return std::make_unique<GameState>(); };
    EXPECT_THROW(World(0, factory, nullptr), ArgumentOutOfRangeError);
    EXPECT_THROW(World(-2, factory, nullptr), ArgumentOutOfRangeError);
    EXPECT_THROW(World(3, World::StateFactory{}, nullptr), ArgumentError);
    // A callable factory that yields null is refused as well, which the constructor can notice
    // only by calling it.
    const auto makeNothing = [] { return std::unique_ptr<IGameState>(); };
    EXPECT_THROW(World(3, makeNothing, nullptr), ArgumentError);
}

TEST(WorldFailureTest, WithoutALoggerFailuresGoToStderr) {
    World world(
        2, [] { return std::make_unique<GameState>(); }, nullptr);
    world.AddSystem(std::make_shared<CallSystem>([](float) { throw InvalidOperationError("nobody listens"); }));
    ::testing::internal::CaptureStderr();
    world.Simulate(1);
    const std::string written = ::testing::internal::GetCapturedStderr();
    // Searched separately from the message, so whatever stands between the two is left open.
    EXPECT_NE(written.find("[World] "), std::string::npos) << written;
    EXPECT_NE(written.find("nobody listens"), std::string::npos) << written;
}

}  // namespace
}  // namespace precinct::ecs
