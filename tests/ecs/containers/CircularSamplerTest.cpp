/*
 * Steps a ring of three values past its end and checks which slot counts as newest, then checks
 * the errors for an empty buffer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ecs/containers/CircularSampler.h"

namespace precinct::ecs {
namespace {

TEST(CircularSamplerTest, TheLastSlotIsNewestAndTheNextWrapsAround) {
    CircularSampler<int> ring;
    ring.SetBuffer({10, 11, 12});
    EXPECT_EQ(ring.Current(), 12);
    std::vector<int> newest;
    for (int i = 0; i < 4; ++i) {
        // Must be read before CreateNext, which moves the position on.
        const std::size_t next = ring.GetNextIndex();
        EXPECT_EQ(&ring.CreateNext(), &ring.GetBuffer()[next]);
        newest.push_back(ring.Current());
    }
    EXPECT_EQ(newest, (std::vector<int>{10, 11, 12, 10}));
    EXPECT_THROW(ring.SetBuffer({}), ArgumentOutOfRangeError);
    EXPECT_THROW(CircularSampler<int>().CreateNext(), InvalidOperationError);
}

}  // namespace
}  // namespace precinct::ecs
