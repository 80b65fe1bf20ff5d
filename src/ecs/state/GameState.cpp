#include "ecs/state/GameState.h"

#include <algorithm>
#include <string>

#include "ecs/EcsErrors.h"
#include "ecs/TypeName.h"

namespace precinct::ecs {

namespace {

// Clears the list when the scope ends, also when it ends by an exception.
class ClearOnExit {
public:
    explicit ClearOnExit(std::vector<EntityId>& ids) : _ids(ids) {}
    ~ClearOnExit() { _ids.clear(); }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    std::vector<EntityId>& _ids;
};

}  // namespace

void GameState::Setup(int entitiesPerSpace) {
    if (entitiesPerSpace < 0)
        throw ArgumentOutOfRangeError("entitiesPerSpace",
                                      "must not be negative, was " + std::to_string(entitiesPerSpace));
    _entitiesPerSpace = entitiesPerSpace;
}

EntityId GameState::CreateEntity(int space) {
    if (_entitiesPerSpace == 0)
        throw InvalidOperationError("CreateEntity before Setup: the state has no ids per space");
    return GetEntitySpace(space).GetNewEntityId();
}

void GameState::RemoveEntity(EntityId id) {
    const auto at = std::lower_bound(_removedEntities.begin(), _removedEntities.end(), id);
    if (at == _removedEntities.end() || *at != id) _removedEntities.insert(at, id);
    std::apply([id](auto&... pools) { (pools.MarkAsRemoved(id), ...); }, _pools);
}

EntitySpace& GameState::GetEntitySpace(int space) {
    if (space < 0) throw ArgumentOutOfRangeError("space", "must not be negative, was " + std::to_string(space));
    if (const auto found = _entitySpaces.find(space); found != _entitySpaces.end()) return found->second;
    const auto size = static_cast<std::uint64_t>(_entitiesPerSpace);
    const std::uint64_t base = static_cast<std::uint64_t>(space) * size;
    if (base + size > std::uint64_t{MaxEntityId} + 1)
        throw ArgumentOutOfRangeError("space", "space " + std::to_string(space) + " of " + std::to_string(size) +
                                                   " ids lies beyond the 32-bit id range");
    const EntitySpaceDefinition definition{static_cast<EntityId>(base), static_cast<std::uint32_t>(size)};
    return _entitySpaces.emplace(space, EntitySpace(definition)).first->second;
}

int GameState::GetEntitySpaceByEntityId(EntityId id) const {
    if (_entitiesPerSpace == 0) return 0;
    return static_cast<int>(id / static_cast<EntityId>(_entitiesPerSpace));
}

void GameState::ProcessRemoved() {
    const ClearOnExit clear(_removedEntities);
    // Components added to a removed entity after its removal go with it, so they cannot
    // reappear on the next entity that receives the id.
    for (const EntityId id : _removedEntities)
        std::apply([id](auto&... pools) { (pools.MarkAsRemoved(id), ...); }, _pools);
    std::apply([](auto&... pools) { (pools.ProcessRemoved(), ...); }, _pools);
    for (const EntityId id : _removedEntities) {
        const auto space = _entitySpaces.find(GetEntitySpaceByEntityId(id));
        if (space != _entitySpaces.end()) space->second.ReleaseEntityId(id);
    }
}

void GameState::CopyTo(IGameState& otherState, const IdModifier& idModifier) const {
    GameState& other = AsGameState(otherState);
    bool enumerated = false;
    std::apply([&enumerated](const auto&... pools) { enumerated = (pools.IsEnumerated() || ...); }, other._pools);
    if (enumerated) throw InvalidOperationError("CopyTo into a state whose pools are being enumerated");

    if (&other != this) {
        other._entitiesPerSpace = _entitiesPerSpace;
        // Spaces the target already has are reused, so a copy in steady state allocates nothing.
        std::erase_if(other._entitySpaces, [this](const auto& entry) { return !_entitySpaces.contains(entry.first); });
        for (const auto& [number, space] : _entitySpaces) {
            auto [target, inserted] = other._entitySpaces.try_emplace(number, space.Definition());
            if (!inserted && target->second.Definition() != space.Definition())
                target->second = EntitySpace(space.Definition());
            space.CopyTo(target->second);
        }
    }
    ForEachType(ComponentCatalogue{}, [&](auto type) {
        using T = typename decltype(type)::type;
        PoolOf<T>().CopyTo(other.PoolOf<T>(), idModifier);
    });
}

GameState& AsGameState(IGameState& state) {
    auto* gameState = dynamic_cast<GameState*>(&state);
    if (gameState == nullptr)
        throw MissingValueError("The state is a " + FullTypeName(typeid(state)) + ", not a GameState");
    return *gameState;
}

const GameState& AsGameState(const IGameState& state) { return AsGameState(const_cast<IGameState&>(state)); }

}  // namespace precinct::ecs
