// Entity ids: unsigned 32-bit numbers grouped into spaces of a fixed number of ids. Space s
// owns the ids from s × size on; within a space ids come from a counter and are reused after
// release, the largest free id first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace precinct::ecs {

using EntityId = std::uint32_t;

struct EntitySpaceDefinition {
    EntityId Base = 0;       // the first id of the space
    std::uint32_t Size = 0;  // how many ids the space may issue
    bool operator==(const EntitySpaceDefinition&) const = default;
};

class EntitySpace {
public:
    explicit EntitySpace(EntitySpaceDefinition definition);

    const EntitySpaceDefinition& Definition() const { return _definition; }
    // The next id never issued so far.
    EntityId NextEntityId() const { return _entityId; }
    // Released ids below the counter, ascending.
    std::span<const EntityId> FreeEntityIds() const { return _freeEntityIds; }

    // The largest free id, else the counter's. An invalid-operation error when all Size ids of
    // the space are in use: the counter never runs into the next space.
    EntityId GetNewEntityId();
    // Returns an issued id. An id outside the issued range of this space, or one that is
    // already free, changes nothing. A released run at the top lowers the counter.
    void ReleaseEntityId(EntityId entityId);
    // Gives `other` this space's counter and free ids; `other` keeps its definition.
    void CopyTo(EntitySpace& other) const {
        other._entityId = _entityId;
        if (!_freeEntityIds.empty() || !other._freeEntityIds.empty())
            other._freeEntityIds.assign(_freeEntityIds.begin(), _freeEntityIds.end());
    }

private:
    EntitySpaceDefinition _definition;
    EntityId _entityId;
    std::vector<EntityId> _freeEntityIds;
};

}  // namespace precinct::ecs
