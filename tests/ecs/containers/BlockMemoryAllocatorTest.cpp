/*
 * Checks that an array's length is rounded up to whole blocks, that growing keeps the old elements
 * and zeroes the new ones, and that block sizes below one are refused.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "ecs/containers/BlockMemoryAllocator.h"

namespace precinct::ecs {
namespace {

TEST(BlockMemoryAllocatorTest, RoundsRequestsUpToWholeBlocks) {
    struct Case {
        int BlockSize;
        std::size_t Required;
        std::size_t Length;
    };
    // Seven elements in blocks of two need four blocks, so the length is 8; six fit exactly and
    // stay at 6.
    const Case cases[] = {{2, 7, 8}, {2, 6, 6}, {2, 1, 2}, {3, 7, 9}, {1, 5, 5}, {4, 4, 4}, {4, 5, 8}};
    for (const Case& c : cases) {
        const BlockMemoryAllocator<std::uint32_t> allocator(c.BlockSize);
        PoolArray<std::uint32_t> array;
        allocator.Resize(array, c.Required);
        EXPECT_EQ(array.Length(), c.Length) << "block " << c.BlockSize << ", required " << c.Required;
    }
}

TEST(BlockMemoryAllocatorTest, GrowthKeepsContentsAndZeroesNewElements) {
    const BlockMemoryAllocator<int> allocator(3);
    PoolArray<int> array;
    // The request for two gives a full block of three, which makes index 2 below valid.
    allocator.Resize(array, 2);
    array[0] = 11;
    array[1] = 12;
    array[2] = 13;
    allocator.Resize(array, 4);
    ASSERT_EQ(array.Length(), 6u);
    EXPECT_EQ(array[0], 11);
    EXPECT_EQ(array[2], 13);
    EXPECT_EQ(array[3], 0);
    EXPECT_EQ(array[5], 0);
    // A request the array already meets keeps it.
    const int* before = array.Data();
    // Five fits the present length of six, so an unchanged data pointer shows that nothing was
    // reallocated.
    allocator.Resize(array, 5);
    EXPECT_EQ(array.Data(), before);
}

TEST(BlockMemoryAllocatorTest, RefusesBlockSizesBelowOne) {
    for (const int blockSize : {0, -3}) {
        try {
            BlockMemoryAllocator<int> allocator(blockSize);
            FAIL() << "accepted block size " << blockSize;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "blockSize");
        }
    }
    // The default block size is two.
    EXPECT_EQ(BlockMemoryAllocator<int>().BlockSize(), 2);
}

}  // namespace
}  // namespace precinct::ecs
