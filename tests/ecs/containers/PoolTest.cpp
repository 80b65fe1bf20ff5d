/*
 * Pins down how Pool stores, finds, removes, copies and enumerates values by key. Entries lie in
 * parallel key and value arrays sorted by key, which grow in blocks. Removal has two stages:
 * MarkAsRemoved hides an entry at once, and ProcessRemoved later closes the gap. Enumeration hands
 * out references into the arrays, so operations that would move entries are refused while an
 * enumerable or enumerator is alive. The last test fixes the error types and their exact texts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "ecs/containers/Pool.h"
#include "ecs/state/Components.h"

namespace precinct::ecs {
namespace {

using TimerPool = Pool<std::uint32_t, TimerComponent>;

std::vector<std::uint32_t> KeysOf(const TimerPool& pool) { return {pool.Keys().begin(), pool.Keys().end()}; }

// Returns the keys in the order visited, which leaves out disabled entries, whereas KeysOf shows
// the raw array including them.
std::vector<std::uint32_t> Enumerate(TimerPool& pool, std::uint32_t minId, std::uint32_t maxId) {
    std::vector<std::uint32_t> keys;
    for (const auto entry : pool.ToEnumerableByRef(minId, maxId)) keys.push_back(entry.Key);
    return keys;
}

// Writes through the reference that Add returns, before another change to the pool could move the
// entry.
void AddTimer(TimerPool& pool, std::uint32_t key, float timeLeft) { pool.Add(key).TimeLeft = timeLeft; }

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing. An instantiation
// also fits the plain function pointer in the case table.
template <class Error>
bool IsA(const std::exception& error) {
    return dynamic_cast<const Error*>(&error) != nullptr;
}

TEST(PoolTest, ArraysGrowInBlocksOfTwo) {
    TimerPool pool;
    // The length is the count rounded up to a multiple of two, so the third and fifth adds are the
    // ones that grow the arrays.
    const std::size_t lengthAfterAdd[] = {2, 2, 4, 4, 6};
    for (std::uint32_t i = 0; i < 5; ++i) {
        pool.Add(i);
        EXPECT_EQ(pool.ValuesLength(), lengthAfterAdd[i]) << "after add " << i + 1;
        EXPECT_EQ(pool.KeysLength(), lengthAfterAdd[i]) << "after add " << i + 1;
    }
    EXPECT_EQ(pool.Count(), 5u);
}

TEST(PoolTest, KeepsEntriesSortedWithTheirValues) {
    TimerPool pool;
    AddTimer(pool, 5, 50);
    // Adding 1 after 5 forces a shift; the values are ten times their keys, so a value left behind
    // would show.
    AddTimer(pool, 1, 10);
    AddTimer(pool, 3, 30);
    EXPECT_EQ(KeysOf(pool), (std::vector<std::uint32_t>{1, 3, 5}));
    for (const std::uint32_t key : {1u, 3u, 5u}) EXPECT_EQ(pool.GetByKey(key).TimeLeft, static_cast<float>(key * 10));
}

TEST(PoolTest, NewSlotIsZeroEvenWhereALeftoverStood) {
    TimerPool pool;
    AddTimer(pool, 1, 10);
    // Changes a second field, so a reset of TimeLeft alone would not be enough for the comparison
    // below.
    pool.GetByKey(1).StartValue = 99;
    pool.MarkAsRemoved(1);
    pool.ProcessRemoved();
    EXPECT_EQ(pool.Add(1), TimerComponent{});
}

TEST(PoolTest, SecondLiveValueForAKeyIsRefusedWithoutAnyChange) {
    TimerPool pool;
    AddTimer(pool, 3, 30);
    AddTimer(pool, 7, 70);
    // Kept to show that the arrays were not reallocated. Both slots are in use, so an add that
    // grew before checking for the duplicate would change this pointer or the length.
    const TimerComponent* values = pool.Values().data();
    EXPECT_THROW(pool.Add(7), NotSupportedError);
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(pool.ValuesLength(), 2u);
    EXPECT_EQ(pool.Values().data(), values);
    EXPECT_EQ(pool.GetByKey(7).TimeLeft, 70);
}

TEST(PoolTest, LookupOfAnAbsentKey) {
    TimerPool pool;
    AddTimer(pool, 4, 40);
    EXPECT_THROW(pool.GetByKey(9), MissingValueError);
    // Starts as true, so the call has to clear it.
    bool present = true;
    const TimerComponent& absent = pool.GetByKey(9, present);
    EXPECT_FALSE(present);
    // For an absent key this overload returns a default value instead of throwing.
    EXPECT_EQ(absent, TimerComponent{});
    EXPECT_EQ(pool.Find(9), nullptr);
    // Addresses are compared, so both lookups must lead to the stored entry and not to a copy.
    EXPECT_EQ(&pool.GetByKey(4, present), pool.Find(4));
    EXPECT_TRUE(present);
}

TEST(PoolTest, LargeKeysAreFoundLikeSmallOnes) {
    TimerPool pool;
    // The remainders by 1000 are 3, 0 and 295, so each key has a value of its own and a mixed-up
    // lookup would show.
    const std::uint32_t keys[] = {3, 70000, std::numeric_limits<std::uint32_t>::max()};
    for (const std::uint32_t key : keys) AddTimer(pool, key, static_cast<float>(key % 1000));
    for (const std::uint32_t key : keys) EXPECT_EQ(pool.GetByKey(key).TimeLeft, static_cast<float>(key % 1000));
    // Lies between two stored keys, so landing on a neighbour must not count as a hit.
    EXPECT_EQ(pool.Find(69999), nullptr);
    EXPECT_TRUE(pool.MarkAsRemoved(70000));
    EXPECT_EQ(pool.Find(70000), nullptr);
    // The marked entry for 70000 is still in the arrays, so compaction must drop that one and keep
    // the new one.
    AddTimer(pool, 70000, 5);
    pool.ProcessRemoved();
    EXPECT_EQ(KeysOf(pool), (std::vector<std::uint32_t>{3, 70000, std::numeric_limits<std::uint32_t>::max()}));
    EXPECT_EQ(pool.GetByKey(70000).TimeLeft, 5);
}

TEST(PoolTest, MarkingHidesAtOnceAndCompactionTakesOut) {
    TimerPool pool;
    EXPECT_FALSE(pool.MarkAsRemoved(1));
    for (std::uint32_t key = 0; key < 5; ++key) AddTimer(pool, key, static_cast<float>(key));
    // Covers the first, a middle and the last entry, so compaction has to close gaps at both ends
    // and in between.
    for (const std::uint32_t key : {0u, 2u, 4u}) EXPECT_TRUE(pool.MarkAsRemoved(key));
    EXPECT_FALSE(pool.MarkAsRemoved(2));
    // Marked entries still count, although Find and enumeration already pass over them.
    EXPECT_EQ(pool.Count(), 5u);
    EXPECT_EQ(pool.Find(2), nullptr);
    EXPECT_EQ(Enumerate(pool, 0, 10), (std::vector<std::uint32_t>{1, 3}));
    pool.ProcessRemoved();
    EXPECT_EQ(KeysOf(pool), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(pool.GetByKey(3).TimeLeft, 3);
}

TEST(PoolTest, AddOverADisabledEntryStandsBeforeIt) {
    TimerPool pool;
    AddTimer(pool, 2, 1);
    AddTimer(pool, 5, 2);
    pool.MarkAsRemoved(5);
    // The new entry goes to index 1 and moves the disabled one to 2. A lookup that takes the first
    // entry of a key therefore finds the live one.
    AddTimer(pool, 5, 3);
    EXPECT_EQ(KeysOf(pool), (std::vector<std::uint32_t>{2, 5, 5}));
    EXPECT_FALSE(pool.Values()[1].Disabled);
    EXPECT_TRUE(pool.Values()[2].Disabled);
    EXPECT_EQ(pool.GetByKey(5).TimeLeft, 3);
    pool.ProcessRemoved();
    EXPECT_EQ(KeysOf(pool), (std::vector<std::uint32_t>{2, 5}));
    EXPECT_EQ(pool.GetByKey(5).TimeLeft, 3);
}

TEST(PoolTest, CopyMakesTheTargetAnEntryForEntryCopy) {
    TimerPool source;
    TimerPool target;
    // The target starts with more entries than the source, so leftovers would show if the copy
    // failed to shorten it.
    for (std::uint32_t key = 0; key < 6; ++key) AddTimer(target, key, -1);
    for (const std::uint32_t key : {1u, 4u, 6u}) AddTimer(source, key, static_cast<float>(key));
    // Marked but not compacted: the entry must arrive in the target still disabled, not be dropped
    // on the way.
    source.MarkAsRemoved(4);
    source.CopyTo(target);
    EXPECT_EQ(KeysOf(target), (std::vector<std::uint32_t>{1, 4, 6}));
    EXPECT_TRUE(target.Values()[1].Disabled);
    EXPECT_EQ(target.GetByKey(6).TimeLeft, 6);

    TimerPool shifted;
    // The modifier is applied to each key during the copy, so 1, 4 and 6 become 1025, 1028 and
    // 1030. Adding a constant keeps the keys sorted.
    source.CopyTo(shifted, [](std::uint32_t key) { return key + 1024; });
    EXPECT_EQ(KeysOf(shifted), (std::vector<std::uint32_t>{1025, 1028, 1030}));
    EXPECT_EQ(shifted.GetByKey(1030).TimeLeft, 6);
    EXPECT_EQ(shifted.ValuesLength(), 4u);  // room for the count plus one, in whole blocks
}

TEST(PoolTest, CopyWithAModifierThatBreaksTheOrderLeavesTheTargetEmpty) {
    TimerPool source;
    TimerPool target;
    AddTimer(target, 9, 9);
    for (const std::uint32_t key : {1u, 2u, 3u}) AddTimer(source, key, 0);
    // Turns 1, 2, 3 into 9, 8, 7, which would break the sorting that lookups depend on.
    EXPECT_THROW(source.CopyTo(target, [](std::uint32_t key) { return 10 - key; }), InvalidOperationError);
    // The target's own entry for 9 is gone too: a failed copy leaves it empty, neither restored
    // nor half filled.
    EXPECT_EQ(target.Count(), 0u);
    // Equal keys are refused as well, since three live entries would share key 7.
    EXPECT_THROW(source.CopyTo(target, [](std::uint32_t) { return 7u; }), InvalidOperationError);
    EXPECT_EQ(target.Count(), 0u);
}

TEST(PoolTest, EnumerationVisitsKeysWithinTheBounds) {
    TimerPool pool;
    for (const std::uint32_t key : {5u, 10u, 15u, 20u, 25u}) AddTimer(pool, key, 0);
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    struct Case {
        std::uint32_t Min;
        std::uint32_t Max;
        std::vector<std::uint32_t> Keys;
    };
    // Both bounds are inclusive, so 10 to 20 yields its end points. Reversed bounds such as 21 and
    // 10 give an empty result and no error, and so does a range that falls between two keys.
    const Case cases[] = {
        {10, 20, {10, 15, 20}},
        {0, kMax, {5, 10, 15, 20, 25}},
        {21, 10, {}},
        {11, 14, {}},
        {25, 25, {25}},
        {26, kMax, {}},
        {0, 4, {}},
        {6, 24, {10, 15, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Enumerate(pool, c.Min, c.Max), c.Keys) << "[" << c.Min << ", " << c.Max << "]";
        std::vector<std::uint32_t> viaEnumerator;
        // The enumerable is a temporary that ends with this statement, so the enumerator has to
        // work without it.
        auto enumerator = pool.ToEnumerableByRef(c.Min, c.Max).GetEnumerator();
        while (enumerator.MoveNext()) viaEnumerator.push_back(enumerator.CurrentKey());
        EXPECT_EQ(viaEnumerator, c.Keys) << "enumerator [" << c.Min << ", " << c.Max << "]";
    }
}

TEST(PoolTest, EnumerationHandsOutReferencesAndSeesMarksMadeWhileItRuns) {
    TimerPool pool;
    for (const std::uint32_t key : {5u, 10u, 15u, 20u}) AddTimer(pool, key, 1);
    std::vector<std::uint32_t> visited;
    for (const auto entry : pool.ToEnumerableByRef(0, 100)) {
        visited.push_back(entry.Key);
        entry.Value.TimeLeft = 7;
        // Marks an entry that lies ahead. Nothing moves, so this is allowed, and the walk tests
        // the flag on arrival and skips 15.
        if (entry.Key == 10) pool.MarkAsRemoved(15);
    }
    EXPECT_EQ(visited, (std::vector<std::uint32_t>{5, 10, 20}));
    EXPECT_EQ(pool.GetByKey(20).TimeLeft, 7);
}

TEST(PoolTest, ChangesThatMoveEntriesAreRefusedWhileEnumerating) {
    TimerPool pool;
    TimerPool other;
    AddTimer(pool, 1, 0);
    AddTimer(pool, 2, 0);
    {
        // The enumerable alone already blocks changes; no enumerator exists yet when the refusals
        // below are checked.
        const auto all = pool.ToEnumerableByRef(0, 10);
        // Marking is still accepted, as it only sets a flag on the entry.
        pool.MarkAsRemoved(2);
        EXPECT_THROW(pool.Add(3), InvalidOperationError);
        EXPECT_THROW(pool.ProcessRemoved(), InvalidOperationError);
        // Refused because the enumerated pool is the target here and its entries would be
        // overwritten.
        EXPECT_THROW(other.CopyTo(pool), InvalidOperationError);
        pool.CopyTo(other);  // reading from an enumerated pool is fine
        auto enumerator = all.GetEnumerator();
        EXPECT_TRUE(pool.IsEnumerated());
    }
    // The enumerable and the enumerator both ended with the block, which lifts the refusal.
    EXPECT_FALSE(pool.IsEnumerated());
    pool.ProcessRemoved();
    pool.Add(3);
    // The mark on 2 made during enumeration takes effect only with this later compaction.
    EXPECT_EQ(KeysOf(pool), (std::vector<std::uint32_t>{1, 3}));
}

TEST(PoolTest, ErrorKindsAndTexts) {
    TimerPool empty;
    TimerPool pool;  // enumerated below, so it refuses adds
    TimerPool plain;
    for (const std::uint32_t key : {1u, 2u, 3u, 7u}) {
        AddTimer(pool, key, 0);
        AddTimer(plain, key, 0);
    }
    plain.MarkAsRemoved(2);
    // Left before its first MoveNext, so its index is -1. The empty pool has no array yet, hence
    // "is null: True" in its texts.
    auto emptyEnumerator = empty.ToEnumerableByRef(0, 10).GetEnumerator();
    auto enumerator = pool.ToEnumerableByRef(0, 10).GetEnumerator();
    auto finished = pool.ToEnumerableByRef(0, 10).GetEnumerator();
    // Runs past the end. The index then stands at the count plus one: 5 for four entries, and 1
    // for the empty pool after one MoveNext.
    while (finished.MoveNext()) {
    }
    // The actions capture the pools and enumerators by reference, so the cases share them and run
    // in table order.
    struct Case {
        const char* Name;
        std::function<void()> Action;
        bool (*Kind)(const std::exception&);
        std::string Text;
    };
    const Case cases[] = {
        {"second live value", [&] { plain.Add(7); }, IsA<NotSupportedError>,
         "Only one instance of value per key supported 7"},
        {"absent key", [&] { plain.GetByKey(9); }, IsA<MissingValueError>, "Key 9 has no value of type TimerComponent"},
        {"removed key", [&] { plain.GetByKey(2); }, IsA<MissingValueError>,
         "Key 2 has no value of type TimerComponent"},
        {"add while enumerated", [&] { pool.Add(8); }, IsA<InvalidOperationError>,
         "Add on the pool of TimerComponent while it is being enumerated"},
        {"value before the first entry", [&] { enumerator.Current(); }, IsA<InvalidOperationError>,
         "_target is null: False, index: -1, count: 4"},
        {"key before the first entry", [&] { enumerator.CurrentKey(); }, IsA<InvalidOperationError>,
         "_ids is null: False, index: -1, count: 4"},
        {"value after the last entry", [&] { finished.Current(); }, IsA<InvalidOperationError>,
         "_target is null: False, index: 5, count: 4"},
        {"value of an empty pool", [&] { emptyEnumerator.Current(); }, IsA<InvalidOperationError>,
         "_target is null: True, index: -1, count: 0"},
        {"key of an empty pool after the end", [&] { emptyEnumerator.MoveNext(), emptyEnumerator.CurrentKey(); },
         IsA<InvalidOperationError>, "_ids is null: True, index: 1, count: 0"},
        {"block size", [] { BlockMemoryAllocator<int>(0); }, IsA<ArgumentOutOfRangeError>,
         "blockSize: must be greater than 0, was 0"},
    };
    for (const Case& c : cases) {
        try {
            c.Action();
            // Reached only when the action didn't throw. The failure is non-fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const std::exception& error) {
            EXPECT_TRUE(c.Kind(error)) << c.Name;
            EXPECT_EQ(error.what(), c.Text) << c.Name;
        }
    }
    // Calling MoveNext again after the end stays false and doesn't start over.
    EXPECT_FALSE(finished.MoveNext());
}

}  // namespace
}  // namespace precinct::ecs
