#include <gtest/gtest.h>

#include <vector>

#include "ecs/EcsErrors.h"
#include "ecs/EntitySpace.h"

namespace precinct::ecs {
namespace {

std::vector<EntityId> FreeIds(const EntitySpace& space) {
    return {space.FreeEntityIds().begin(), space.FreeEntityIds().end()};
}

EntitySpace IssuedSpace(EntityId base, std::uint32_t size, int count) {
    EntitySpace space({base, size});
    for (int i = 0; i < count; ++i) space.GetNewEntityId();
    return space;
}

TEST(EntitySpaceTest, ReleasedIdsAreReusedLargestFirstAndTheCounterShrinksOverATopRun) {
    struct Case {
        std::vector<EntityId> Released;
        std::vector<EntityId> Free;
        EntityId Counter;
        std::vector<EntityId> NextIds;
    };
    const Case cases[] = {
        {{1}, {1}, 5, {1, 5}},   {{1, 3}, {1, 3}, 5, {3, 1, 5}}, {{3, 4}, {}, 3, {3, 4}}, {{4, 3}, {}, 3, {3}},
        {{2, 3, 4}, {}, 2, {2}}, {{0, 1, 2, 3, 4}, {}, 0, {0}},  {{4}, {}, 4, {4, 5}},
    };
    for (const Case& c : cases) {
        EntitySpace space = IssuedSpace(0, 1024, 5);
        for (const EntityId id : c.Released) space.ReleaseEntityId(id);
        EXPECT_EQ(FreeIds(space), c.Free);
        EXPECT_EQ(space.NextEntityId(), c.Counter);
        std::vector<EntityId> next;
        for (std::size_t i = 0; i < c.NextIds.size(); ++i) next.push_back(space.GetNewEntityId());
        EXPECT_EQ(next, c.NextIds);
    }
}

TEST(EntitySpaceTest, ReleasingAnIdThatIsNotIssuedChangesNothing) {
    EntitySpace space = IssuedSpace(1024, 1024, 5);  // ids 1024 to 1028
    space.ReleaseEntityId(1025);
    for (const EntityId id : {1025u, 1029u, 5000u, 7u, 1023u}) space.ReleaseEntityId(id);
    EXPECT_EQ(FreeIds(space), std::vector<EntityId>{1025});
    EXPECT_EQ(space.NextEntityId(), 1029u);

    EntitySpace fresh({0, 4});
    fresh.ReleaseEntityId(0);
    EXPECT_TRUE(fresh.FreeEntityIds().empty());
    EXPECT_EQ(fresh.GetNewEntityId(), 0u);
}

TEST(EntitySpaceTest, AFullSpaceRefusesInsteadOfIssuingTheNextSpacesIds) {
    EntitySpace space = IssuedSpace(8, 3, 3);
    EXPECT_THROW(space.GetNewEntityId(), InvalidOperationError);
    space.ReleaseEntityId(9);
    EXPECT_EQ(space.GetNewEntityId(), 9u);
    EXPECT_THROW(space.GetNewEntityId(), InvalidOperationError);
    EXPECT_THROW(EntitySpace({0, 0}).GetNewEntityId(), InvalidOperationError);
}

TEST(EntitySpaceTest, CopyTakesCounterAndFreeIdsButKeepsTheDefinition) {
    EntitySpace source = IssuedSpace(0, 1024, 6);
    source.ReleaseEntityId(2);
    source.ReleaseEntityId(4);
    EntitySpace target = IssuedSpace(0, 512, 20);
    target.ReleaseEntityId(10);
    source.CopyTo(target);
    EXPECT_EQ(target.NextEntityId(), 6u);
    EXPECT_EQ(FreeIds(target), (std::vector<EntityId>{2, 4}));
    EXPECT_EQ(target.Definition(), (EntitySpaceDefinition{0, 512}));
}

}  // namespace
}  // namespace precinct::ecs
