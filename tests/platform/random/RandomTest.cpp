/*
 * Checks the seeded generator for repeatability, bounds and coverage. Fixed seeds make every run
 * draw the same numbers, so the checks that depend on chance cannot fail now and then.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random/Random.h"

namespace precinct::platform {
namespace {

TEST(RandomTest, SameSeedDrawsTheSameSequence) {
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Single draws from different seeds may coincide, so one difference in 100 is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInBoundsAndEmptyRangesGiveTheirStart) {
    struct Case {
        int Min, Max;
    };
    SeededRandom random(7);
    // The upper bound is exclusive, so {0, 1} can only give 0. {3, 3} and the reversed {9, 2} give
    // their start. The last range is wider than an int can hold, which catches overflow in max -
    // min.
    for (const Case c : {Case{0, 1}, Case{-5, 5}, Case{3, 3}, Case{9, 2}, Case{INT32_MIN, INT32_MAX}}) {
        for (int i = 0; i < 200; ++i) {
            const int x = random.Range(c.Min, c.Max);
            if (c.Max <= c.Min) {
                EXPECT_EQ(x, c.Min);
            } else {
                EXPECT_GE(x, c.Min);
                EXPECT_LT(x, c.Max);
            }
        }
    }
    EXPECT_FLOAT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SmallRangesReachEveryValue) {
    SeededRandom random(1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(random.Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(RandomTest, UnitDrawsStayInTheirIntervals) {
    SeededRandom random(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        const double d = random.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
}

}  // namespace
}  // namespace precinct::platform
