/*
 * Checks how a GameState issues and releases entity ids, how a removal hides components at once
 * but frees them only in ProcessRemoved, and how CopyTo makes one state match another. Each test
 * gets a fresh fixture state with 1024 ids per space, and builds further states where it needs a
 * copy target or a clean start. Checks that concern the whole component catalogue run through
 * ForEachType, so they cover each type listed there. The storage tests read IsStoragePlaced to be
 * sure which kind of copy they exercise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ecs/EcsErrors.h"
#include "ecs/state/GameState.h"

namespace precinct::ecs {
namespace {

class GameStateTest : public ::testing::Test {
protected:
    // The size fixes the id arithmetic used below: space n starts at id n * 1024, so space 3
    // starts at 3072.
    GameStateTest() { state.Setup(1024); }

    std::vector<EntityId> CreateEntities(int count) {
        std::vector<EntityId> ids;
        for (int i = 0; i < count; ++i) ids.push_back(state.CreateEntity(0));
        return ids;
    }

    template <class T>
    std::vector<EntityId> IdsOf(const GameState& from) {
        // Holds only what enumeration yields, so entries hidden by a removal are missing here even
        // while the pool's Count still includes them.
        std::vector<EntityId> ids;
        for (const auto [id, component] : from.GetAll(T::Default)) ids.push_back(id);
        return ids;
    }

    GameState state;
};

TEST_F(GameStateTest, IdsComeFromTheSpaceOfTheirNumber) {
    EXPECT_EQ(CreateEntities(3), (std::vector<EntityId>{0, 1, 2}));
    GameState fresh;
    fresh.Setup(1024);
    EXPECT_EQ(fresh.CreateEntity(2), 2048u);
    // 1500 / 1024 rounds down to space 1. The state in the next check has had no Setup, so there
    // is no space size to divide by and the answer is 0.
    EXPECT_EQ(state.GetEntitySpaceByEntityId(1500), 1);
    EXPECT_EQ(GameState().GetEntitySpaceByEntityId(1500), 0);
    EXPECT_THROW(GameState().CreateEntity(0), InvalidOperationError);
    EXPECT_THROW(state.CreateEntity(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(state.CreateEntity(4194304), ArgumentOutOfRangeError);  // its ids would pass 2^32
    // The highest space that fits: 4194303 * 1024 = 4294966272, and its last id is 4294967295, the
    // largest 32-bit value.
    EXPECT_EQ(state.CreateEntity(4194303), 4294966272u);
    EXPECT_THROW(state.Setup(-1), ArgumentOutOfRangeError);
}

TEST_F(GameStateTest, RemovedIdsAreReleasedAtTheEndOfTheTick) {
    // Removed lists the removals in call order; NextIds lists the ids that creations must return,
    // in order, once the tick has ended.
    struct Case {
        std::vector<EntityId> Removed;
        std::vector<EntityId> NextIds;
    };
    // Released ids come back before new ones, but not in one simple order: removing 1 then 3 gives
    // 3, 1, while removing 3 then 4 gives 3, 4. The order is part of the expected behaviour, so a
    // change to the release logic must keep each row.
    const Case cases[] = {
        {{1}, {1, 5}},    {{1, 3}, {3, 1, 5}},
        {{3, 4}, {3, 4}}, {{4, 4}, {4, 5}},  // removed twice in a tick: released once
        {{2, 9}, {2, 5}},                    // an id never issued is ignored
    };
    for (const Case& c : cases) {
        GameState tick;
        tick.Setup(1024);
        for (int i = 0; i < 5; ++i) tick.CreateEntity(0);
        for (const EntityId id : c.Removed) tick.RemoveEntity(id);
        EXPECT_EQ(tick.CreateEntity(0), 5u) << "a removed id is reserved until the tick ends";
        // Id 5 is created and removed within the same tick, so it too must be available again
        // afterwards; this is why several rows end in 5 and not 6.
        tick.RemoveEntity(5);
        tick.ProcessRemoved();
        EXPECT_TRUE(tick.RemovedEntities().empty());
        std::vector<EntityId> next;
        for (std::size_t i = 0; i < c.NextIds.size(); ++i) next.push_back(tick.CreateEntity(0));
        EXPECT_EQ(next, c.NextIds);
    }
}

TEST_F(GameStateTest, RemovingAnEntityHidesItInEveryPool) {
    const std::vector<EntityId> ids = CreateEntities(3);
    // The lambda receives a tag object whose nested type is the component, which is how one body
    // runs for the entire catalogue.
    ForEachType(ComponentCatalogue{}, [&](auto type) {
        using T = typename decltype(type)::type;
        for (const EntityId id : ids) state.Add(id, T::Default);
    });
    state.RemoveEntity(ids[1]);
    ForEachType(ComponentCatalogue{}, [&](auto type) {
        using T = typename decltype(type)::type;
        // The assertions are shared by all types, so the name is what tells a failing type apart.
        const char* name = T::Name.data();
        EXPECT_THROW(state.Get(ids[1], T::Default), MissingValueError) << name;
        EXPECT_FALSE(state.Has(ids[1], T::Default)) << name;
        EXPECT_EQ(IdsOf<T>(state), (std::vector<EntityId>{ids[0], ids[2]})) << name;
        // The removed entry still occupies its slot: three entries are stored although only two
        // are enumerated. The count falls to 2 after ProcessRemoved.
        EXPECT_EQ(state.PoolOf<T>().Count(), 3u) << name;
    });
    state.ProcessRemoved();
    ForEachType(ComponentCatalogue{}, [&](auto type) {
        using T = typename decltype(type)::type;
        EXPECT_EQ(state.PoolOf<T>().Count(), 2u) << T::Name.data();
    });
}

TEST_F(GameStateTest, TypedOperationsWorkOnTheStoredComponent) {
    const EntityId id = state.CreateEntity(0);
    // Disabled is passed as true on purpose: Add must store the component as enabled whatever the
    // argument says.
    TimerComponent& stored = state.Add(id, TimerComponent{.StartValue = 5, .TimeLeft = 5, .Disabled = true});
    EXPECT_FALSE(stored.Disabled);
    // Add returns a reference to the stored component, not to a copy, so this write has to show up
    // in the next Get.
    stored.TimeLeft = 2;
    EXPECT_EQ(state.Get(id, TimerComponent::Default).TimeLeft, 2);
    // A try block instead of EXPECT_THROW, because the message is checked too. Its key is 0, the
    // first id of a fresh state.
    try {
        state.Add(id, TimerComponent::Default);
        FAIL();
    } catch (const NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "Only one instance of value per key supported 0");
    }
    try {
        state.Get(id, PositionComponent::Default);
        FAIL();
    } catch (const MissingValueError& error) {
        EXPECT_STREQ(error.what(), "Key 0 has no value of type PositionComponent");
    }
    // Starts as true so that the check fails if Get leaves the flag untouched.
    bool present = true;
    EXPECT_EQ(state.Get(id, PositionComponent::Default, present), PositionComponent{});
    EXPECT_FALSE(present);
    state.Remove(id, PositionComponent::Default);  // absent: ignored
    state.Remove(id, TimerComponent::Default);
    // No ProcessRemoved has run yet, so this also shows that Remove takes effect for lookups
    // immediately.
    EXPECT_EQ(state.TryGet(id, TimerComponent::Default), nullptr);
}

TEST_F(GameStateTest, AComponentAddedAgainAfterItsRemovalSurvivesTheTick) {
    const EntityId id = state.CreateEntity(0);
    state.Add(id, TimerComponent{.TimeLeft = 1});
    state.Remove(id, TimerComponent::Default);
    // The removal is still pending here. Adding again must cancel it, or ProcessRemoved would
    // delete the new value; the count of 1 shows that no second entry was left behind.
    state.Add(id, TimerComponent{.TimeLeft = 2});
    state.ProcessRemoved();
    EXPECT_EQ(state.Get<TimerComponent>(id).TimeLeft, 2);
    EXPECT_EQ(state.PoolOf<TimerComponent>().Count(), 1u);
}

TEST_F(GameStateTest, AComponentAddedToARemovedEntityDoesNotReachTheIdsNextOwner) {
    const EntityId id = state.CreateEntity(0);
    state.Add(id, PositionComponent{.x = 1});
    state.RemoveEntity(id);
    // Covers both ways to add to a removed entity: the timer is new, while the position replaces
    // one that the removal has just hidden. Both must go at the end of the tick, because the id is
    // then issued again.
    state.Add(id, TimerComponent{.TimeLeft = 3});
    state.Add(id, PositionComponent{.x = 2});
    state.ProcessRemoved();
    const EntityId reused = state.CreateEntity(0);
    // Fatal, since the checks below prove nothing unless the new entity really has the old id.
    ASSERT_EQ(reused, id);
    EXPECT_FALSE(state.Has<TimerComponent>(reused));
    EXPECT_FALSE(state.Has<PositionComponent>(reused));
    // Has would also be false for a merely hidden entry; the count proves that the entry is gone.
    EXPECT_EQ(state.PoolOf<PositionComponent>().Count(), 0u);
}

TEST_F(GameStateTest, CopyGivesTheTargetTheSameEntitiesAndComponents) {
    CreateEntities(5);
    state.Add(1, OfficerComponent{.Index = 4});
    state.Add(3, PositionComponent{.x = 1, .y = 2, .z = 3});
    state.RemoveEntity(2);
    state.ProcessRemoved();
    state.CreateEntity(3);

    // The target differs in space size, spaces, components and tick, so anything that survives the
    // copy by mistake is noticed.
    GameState target;
    target.Setup(64);
    target.CreateEntity(7);
    target.Add(0, OfficerComponent{.Index = 9});
    target.Add(9, OfficerComponent{.Index = 9});
    target.SetLocalTick(17);
    state.SetLocalTick(3);
    state.CopyTo(target);

    EXPECT_EQ(target.EntitiesPerSpace(), 1024);
    ASSERT_EQ(target.EntitySpaces().size(), 2u);
    EXPECT_EQ(target.FindEntitySpace(7), nullptr);
    ASSERT_NE(target.FindEntitySpace(0), nullptr);
    const EntitySpace& space = *target.FindEntitySpace(0);
    EXPECT_EQ(space.NextEntityId(), 5u);
    EXPECT_EQ(std::vector<EntityId>(space.FreeEntityIds().begin(), space.FreeEntityIds().end()),
              std::vector<EntityId>{2});
    EXPECT_EQ(target.EntitySpaces()[1].Number, 3);
    EXPECT_EQ(target.EntitySpaces()[1].Space.Definition(), (EntitySpaceDefinition{3072, 1024}));
    EXPECT_EQ(IdsOf<OfficerComponent>(target), std::vector<EntityId>{1});
    EXPECT_EQ(target.Get<OfficerComponent>(1).Index, 4);
    EXPECT_EQ(target.Get<PositionComponent>(3), (PositionComponent{.x = 1, .y = 2, .z = 3}));
    // The local tick is not copied: the target keeps its 17 although the source is at 3.
    EXPECT_EQ(target.LocalTick(), 17u);
    // Id 2 comes from the copied free list; without it the next id would be 5.
    EXPECT_EQ(target.CreateEntity(0), 2u);
}

void ExpectSameEntries(const GameState& expected, const GameState& actual) {
    ForEachType(ComponentCatalogue{}, [&](auto type) {
        using T = typename decltype(type)::type;
        const auto& want = expected.PoolOf<T>();
        const auto& got = actual.PoolOf<T>();
        // Fatal because the loop indexes both pools up to the expected count. It leaves only the
        // lambda, so the remaining types are still compared.
        ASSERT_EQ(got.Count(), want.Count()) << T::Name.data();
        for (std::size_t i = 0; i < want.Count(); ++i) {
            // Compares position by position, so the entries must also be stored in the same order.
            EXPECT_EQ(got.Keys()[i], want.Keys()[i]) << T::Name.data();
            EXPECT_EQ(got.Values()[i], want.Values()[i]) << T::Name.data();
        }
    });
}

TEST_F(GameStateTest, CopiesKeepEveryEntryWhereverThePoolsAreStored) {
    for (const EntityId id : CreateEntities(6)) {
        state.Add(id, PositionComponent{.x = static_cast<float>(id)});
        if (id % 2 == 0) state.Add(id, TimerComponent{.TimeLeft = static_cast<float>(id)});
    }
    GameState first;
    GameState second;
    state.CopyTo(first);
    first.CopyTo(second);
    EXPECT_TRUE(first.IsStoragePlaced());
    EXPECT_TRUE(second.IsStoragePlaced());

    // Changes within the room the layout gives keep the pools in place; the copy is a block copy.
    first.RemoveEntity(2);
    first.ProcessRemoved();
    first.Get<PositionComponent>(4).y = 9;
    EXPECT_EQ(second.Get<TimerComponent>(2).TimeLeft, 2);  // builds the second state's lookups
    first.CopyTo(second);
    ExpectSameEntries(first, second);
    // The lookups built by the Get before the copy must not be used after it, or id 2 could still
    // be found.
    EXPECT_FALSE(second.Has<TimerComponent>(2));
    EXPECT_EQ(second.Get<PositionComponent>(4).y, 9);
    EXPECT_EQ(second.Get<TimerComponent>(4).TimeLeft, 4);
    EXPECT_TRUE(second.IsStoragePlaced());

    // A pool that outgrows its place moves out; the next copy lays the target out anew.
    for (int i = 0; i < 20; ++i) first.Add(first.CreateEntity(0), OfficerComponent{.Index = i});
    EXPECT_FALSE(first.IsStoragePlaced());
    first.CopyTo(second);
    ExpectSameEntries(first, second);
    EXPECT_TRUE(second.IsStoragePlaced());
    // The 20 officers take the freed id 2 and then 6 to 24, so the last key is 24 and holds index
    // 19.
    EXPECT_EQ(second.Get<OfficerComponent>(first.PoolOf<OfficerComponent>().Keys().back()).Index, 19);
}

TEST_F(GameStateTest, BlockCopiesReachPoolsThatWereEmptyWhenTheLayoutWasMade) {
    const std::vector<EntityId> ids = CreateEntities(3);
    state.Add(ids[0], SelectedForCallComponent{.IncidentIndex = 1});
    state.Add(ids[0], MissionComponent{});
    state.Remove(ids[0], MissionComponent::Default);
    state.ProcessRemoved();  // the mission pool keeps its room but holds nothing
    GameState first;
    GameState second;
    state.CopyTo(first);
    first.CopyTo(second);
    first.Add(ids[2], MissionComponent{.missionTime = 7});
    // If the added mission had moved its pool out, the next copy would lay the target out anew and
    // the block copy would go untested.
    ASSERT_TRUE(first.IsStoragePlaced());
    first.CopyTo(second);
    EXPECT_EQ(second.Get<MissionComponent>(ids[2]).missionTime, 7);
    ExpectSameEntries(first, second);
}

// Implements the interface with empty bodies; all that matters is that it is not a GameState.
class OtherState final : public IGameState {
public:
    void Setup(int) override {}
    void ProcessRemoved() override {}
    void CopyTo(IGameState&, const IdModifier&) const override {}
    std::uint32_t LocalTick() const override { return 0; }
    void SetLocalTick(std::uint32_t) override {}
    std::uint32_t SimTick() const override { return 0; }
    void SetSimTick(std::uint32_t) override {}
};

TEST_F(GameStateTest, CopyIntoAnotherKindOfStateIsAMissingValue) {
    OtherState other;
    EXPECT_THROW(state.CopyTo(other), MissingValueError);
    EXPECT_THROW(AsGameState(other), MissingValueError);
    // The conversion must yield the same object, not a copy, so addresses are compared.
    EXPECT_EQ(&AsGameState(static_cast<IGameState&>(state)), &state);
}

TEST_F(GameStateTest, EnumerationIsAscendingAndRefusesAddsToTheSamePool) {
    // Components are added out of id order to show that enumeration sorts them. The inner loop
    // creates entities until the id has been issued: 0 to 4 in the first round, none later. It
    // tests for an empty space list first, so space 0 is only requested once it exists.
    for (const EntityId id : {4u, 0u, 2u}) {
        while (state.EntitySpaces().empty() || state.GetEntitySpace(0).NextEntityId() <= id) state.CreateEntity(0);
        state.Add(id, ViewComponent{.ViewIndex = static_cast<int>(id)});
    }
    std::vector<EntityId> ids;
    for (const auto [id, view] : state.GetAll(ViewComponent::Default)) {
        ids.push_back(id);
        EXPECT_EQ(view.ViewIndex, static_cast<int>(id));
        state.Add(id, PositionComponent::Default);  // another pool: allowed
        // Entity 1 has no view, so the error comes from the running enumeration and not from a
        // duplicate key.
        EXPECT_THROW(state.Add(1, ViewComponent::Default), InvalidOperationError);
    }
    EXPECT_EQ(ids, (std::vector<EntityId>{0, 2, 4}));
    EXPECT_EQ(IdsOf<PositionComponent>(state), (std::vector<EntityId>{0, 2, 4}));
}

}  // namespace
}  // namespace precinct::ecs
