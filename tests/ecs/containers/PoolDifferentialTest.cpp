// Random operations on a pool, checked against an ordered map of the live entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "ecs/containers/Pool.h"
#include "ecs/state/Components.h"
#include "platform/random/Random.h"

namespace precinct::ecs {
namespace {

using TimerPool = Pool<std::uint32_t, TimerComponent>;

// Applies the same random operation to a pool and to a plain model, then compares them. The model
// is the map of live values plus a count of entries that are marked but not yet compacted.
class PoolModelCheck {
public:
    explicit PoolModelCheck(std::uint64_t seed) : _random(seed) {}

    void Step() {
        const std::uint32_t key = RandomKey();
        // The upper bound is exclusive, so the draws are 0 to 6: adding gets two of the seven, and
        // enumeration takes the remaining 6.
        switch (_random.Range(0, 7)) {
            case 0:
            case 1:
                Add(key);
                break;
            case 2:
                Mark(key);
                break;
            case 3:
                ReAdd();
                break;
            case 4:
                Compact();
                break;
            case 5:
                Get(key);
                break;
            default:
                EnumerateAndCopy();
                break;
        }
        CheckInvariants();
    }

private:
    // Mostly small keys, and a few on both sides of the lookup index's limit.
    std::uint32_t RandomKey() {
        const auto draw = static_cast<std::uint32_t>(_random.Range(0, 48));
        // Draws 40 to 47 become LookupLimit - 4 to LookupLimit + 3, so both ways of finding a key
        // are used.
        return draw < 40 ? draw : static_cast<std::uint32_t>(TimerPool::LookupLimit) - 44 + draw;
    }

    void Add(std::uint32_t key) {
        const float value = _random.Range(0.0f, 100.0f);
        if (_live.contains(key)) {
            // A refused add must not grow the arrays first, so the length is compared around it.
            const std::size_t length = _pool.ValuesLength();
            EXPECT_THROW(_pool.Add(key), NotSupportedError);
            EXPECT_EQ(_pool.ValuesLength(), length);
            return;
        }
        TimerComponent& stored = _pool.Add(key);
        EXPECT_EQ(stored, TimerComponent{});
        stored.TimeLeft = value;
        _live[key] = value;
    }

    void Mark(std::uint32_t key) {
        // The erase tells whether the key was live, which is exactly what MarkAsRemoved must
        // return; a second mark of the same key gives false.
        const bool live = _live.erase(key) > 0;
        EXPECT_EQ(_pool.MarkAsRemoved(key), live);
        if (live) ++_disabled;
    }

    // Puts a live entry next to a disabled one with the same key, a state that random keys alone
    // would reach less often.
    void ReAdd() {
        if (_live.empty()) return;
        auto entry = _live.begin();
        std::advance(entry, _random.Range(0, static_cast<int>(_live.size())));
        const std::uint32_t key = entry->first;
        Mark(key);
        Add(key);
    }

    void Compact() {
        _pool.ProcessRemoved();
        // Compaction takes out all marked entries at once, whatever their keys.
        _disabled = 0;
    }

    void Get(std::uint32_t key) {
        const auto expected = _live.find(key);
        bool present = false;
        const TimerComponent& value = _pool.GetByKey(key, present);
        ASSERT_EQ(present, expected != _live.end()) << "key " << key;
        if (present) {
            EXPECT_EQ(value.TimeLeft, expected->second);
            EXPECT_EQ(_pool.GetByKey(key).TimeLeft, expected->second);
        } else {
            EXPECT_EQ(value, TimerComponent{});
            EXPECT_THROW(_pool.GetByKey(key), MissingValueError);
        }
    }

    void EnumerateAndCopy() {
        const std::uint32_t minId = RandomKey();
        const std::uint32_t maxId = RandomKey();
        std::vector<std::pair<std::uint32_t, float>> expected;
        // The bounds are drawn independently and may be reversed. With 30 and 10, the first key
        // found is already above the maximum, so nothing is expected.
        for (auto it = _live.lower_bound(minId); it != _live.end() && it->first <= maxId; ++it)
            expected.emplace_back(it->first, it->second);
        std::vector<std::pair<std::uint32_t, float>> seen;
        for (const auto entry : _pool.ToEnumerableByRef(minId, maxId))
            seen.emplace_back(entry.Key, entry.Value.TimeLeft);
        EXPECT_EQ(seen, expected) << "[" << minId << ", " << maxId << "]";

        // The target is reused between steps, so it may still hold more or fewer entries from an
        // earlier copy.
        _pool.CopyTo(_copy);
        ASSERT_EQ(_copy.Count(), _pool.Count());
        for (std::size_t i = 0; i < _pool.Count(); ++i) {
            // Compares by position, which covers disabled entries that a lookup by key would hide.
            EXPECT_EQ(_copy.Keys()[i], _pool.Keys()[i]);
            EXPECT_EQ(_copy.Values()[i], _pool.Values()[i]);
        }
    }

    void CheckInvariants() {
        // Marked entries keep their place and still count until compaction.
        ASSERT_EQ(_pool.Count(), _live.size() + _disabled);
        const auto keys = _pool.Keys();
        const auto values = _pool.Values();
        for (std::size_t i = 1; i < keys.size(); ++i) {
            // Equal neighbours are allowed, but only the first entry of a key may be live.
            ASSERT_LE(keys[i - 1], keys[i]);
            if (keys[i - 1] == keys[i]) {
                ASSERT_TRUE(values[i].Disabled) << "a live entry follows its key's first";
            }
        }
    }

    platform::SeededRandom _random;
    TimerPool _pool;
    TimerPool _copy;
    std::map<std::uint32_t, float> _live;
    std::size_t _disabled = 0;
};

TEST(PoolDifferentialTest, RandomOperationsMatchAnOrderedMap) {
    // Fixed seeds make a failing run repeatable from the seed and step in the message.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        PoolModelCheck check(seed);
        for (int step = 0; step < 5000; ++step) {
            check.Step();
            // A fatal assertion only leaves the function it stands in, so the loop has to look for
            // it and stop here.
            if (::testing::Test::HasFatalFailure()) FAIL() << "seed " << seed << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace precinct::ecs
