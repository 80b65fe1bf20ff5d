/*
 * Hands out and takes back ids using a counter and a sorted list of the free ids below it. Release
 * keeps duplicates out of that list, and the id just below the counter is never in it.
 */
#include "ecs/EntitySpace.h"

#include <algorithm>
#include <string>

#include "ecs/EcsErrors.h"

namespace precinct::ecs {

EntitySpace::EntitySpace(EntitySpaceDefinition definition) : _definition(definition), _entityId(definition.Base) {}

EntityId EntitySpace::GetNewEntityId() {
    if (!_freeEntityIds.empty()) {
        const EntityId id = _freeEntityIds.back();
        _freeEntityIds.pop_back();
        return id;
    }
    // Subtracting Base avoids the sum Base + Size, which could wrap at the top of the 32-bit
    // range.
    if (_entityId - _definition.Base >= _definition.Size)
        throw InvalidOperationError("The entity space from id " + std::to_string(_definition.Base) +
                                    " has no free id left: all " + std::to_string(_definition.Size) + " are in use");
    return _entityId++;
}

void EntitySpace::ReleaseEntityId(EntityId entityId) {
    if (entityId < _definition.Base || entityId >= _entityId) return;
    const auto at = std::lower_bound(_freeEntityIds.begin(), _freeEntityIds.end(), entityId);
    if (at != _freeEntityIds.end() && *at == entityId) return;
    if (entityId < _entityId - 1) {
        _freeEntityIds.insert(at, entityId);
        return;
    }
    // The highest issued id: the counter shrinks over it and over the free run below it.
    --_entityId;
    // With Base 0, counter 5 and free ids 1 and 3, releasing 4 leaves counter 3 and free id 1.
    while (!_freeEntityIds.empty() && _freeEntityIds.back() + 1 == _entityId) {
        _freeEntityIds.pop_back();
        --_entityId;
    }
}

}  // namespace precinct::ecs
