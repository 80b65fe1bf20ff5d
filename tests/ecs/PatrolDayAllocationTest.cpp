// The tick of a patrol-day-sized world allocates nothing once its states have grown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/CountingAllocator.h"
#include "support/PatrolDayWorkload.h"
#include "support/RecordingLogger.h"

namespace precinct::ecs {
namespace {

using testing::RecordingLogger;

TEST(PatrolDayAllocationTest, CounterSeesAllocations) {
    const testing::AllocationScope scope;
    // Two heap blocks are expected here: the vector object itself and its buffer of four ints.
    // Without this check, a counter that saw nothing would let the next test pass.
    auto value = std::make_unique<std::vector<int>>(4);
    EXPECT_GE(scope.Count(), 2u);
}

TEST(PatrolDayAllocationTest, TicksAllocateNothingAfterWarmUp) {
    RecordingLogger logger;
    const auto world = workload::MakePatrolDayWorld(&logger);
    const workload::StateSize filled = workload::SizeOf(AsGameState(world->LastSimulated()));
    // Growth has to finish before the scope opens, or it would count against the measured ticks.
    for (int tick = 0; tick < workload::WarmUpTicks; ++tick) world->Simulate(workload::TickDelta);

    std::size_t allocations = 0;
    {
        const testing::AllocationScope scope;
        for (int tick = 0; tick < 600; ++tick) world->Simulate(workload::TickDelta);
        // Read before the assertions run, so their own allocations stay out of the number.
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // The streamed part is evaluated only on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(logger.Messages.empty()) << logger.Messages.front();
    const GameState& newest = AsGameState(world->LastSimulated());
    EXPECT_EQ(workload::SizeOf(newest).Entries, filled.Entries + 30) << "15 vehicles carry two updated flags";
    EXPECT_EQ(newest.PoolOf<PositionAddComponent>().Count(), 0u);
    EXPECT_GT(newest.Get<PositionComponent>(24).x, 1.0f);
}

}  // namespace
}  // namespace precinct::ecs
