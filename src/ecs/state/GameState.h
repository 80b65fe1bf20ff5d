// The complete state of one patrol day's simulation: entity spaces, the ids removed in the
// running tick, two tick counters and one component pool per catalogue type. The typed
// operations exist for every catalogue type; the type-keeper argument (the type's `Default`)
// only selects the type.
//
// A reference to a stored component stays valid until the next add to, compaction of or copy
// into the pool of its type; adds to other pools never move it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "ecs/EntitySpace.h"
#include "ecs/GameStateInterface.h"
#include "ecs/containers/Pool.h"
#include "ecs/state/ComponentCatalogue.h"
#include "ecs/state/EntityComponentEnumerableByRef.h"

namespace precinct::ecs {

template <class List>
struct PoolsOf;
template <class... Ts>
struct PoolsOf<TypeList<Ts...>> {
    using Type = std::tuple<Pool<EntityId, Ts>...>;
};

// An entity space and its number.
struct NumberedEntitySpace {
    int Number;
    EntitySpace Space;
};

class GameState final : public IGameState {
public:
    static constexpr EntityId MaxEntityId = std::numeric_limits<EntityId>::max();

    GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Stores the number of ids per entity space; negative counts are refused.
    void Setup(int entitiesPerSpace) override;
    void ProcessRemoved() override;
    // The target must be a GameState (a missing-value error otherwise, nothing copied).
    void CopyTo(IGameState& otherState, const IdModifier& idModifier) const override;
    using IGameState::CopyTo;

    std::uint32_t LocalTick() const override { return _localTick; }
    void SetLocalTick(std::uint32_t value) override { _localTick = value; }
    std::uint32_t SimTick() const override { return _simTick; }
    void SetSimTick(std::uint32_t value) override { _simTick = value; }

    int EntitiesPerSpace() const { return _entitiesPerSpace; }
    // The spaces created so far, by ascending number.
    std::span<const NumberedEntitySpace> EntitySpaces() const { return _entitySpaces; }
    const EntitySpace* FindEntitySpace(int space) const;
    // Ids removed in the running tick, ascending; released when the tick ends.
    std::span<const EntityId> RemovedEntities() const { return _removedEntities; }

    // A new entity id of the space. A space that has issued all its ids refuses.
    EntityId CreateEntity(int space);
    // Hides every component of the entity at once; at the end of the tick its entries are
    // taken out (also those added after this call) and its id is released.
    void RemoveEntity(EntityId id);
    // The space, created on first use; creating one needs Setup.
    EntitySpace& GetEntitySpace(int space);
    // id / ids per space; 0 before Setup.
    int GetEntitySpaceByEntityId(EntityId id) const;

    // Stores a live component for the entity; a not-supported error when it has one already.
    template <CatalogueComponent T>
    T& Add(EntityId id, const T& value) {
        T& stored = PoolOf<T>().Add(id);
        stored = value;
        stored.Disabled = false;
        return stored;
    }

    // The entity's component; a missing-value error when it has none.
    template <CatalogueComponent T>
    T& Get(EntityId id, const T& typeKeeper = T::Default) {
        static_cast<void>(typeKeeper);
        return PoolOf<T>().GetByKey(id);
    }
    template <CatalogueComponent T>
    const T& Get(EntityId id, const T& typeKeeper = T::Default) const {
        static_cast<void>(typeKeeper);
        return PoolOf<T>().GetByKey(id);
    }
    // The entity's component, or a read-only zero value with `present` false.
    template <CatalogueComponent T>
    const T& Get(EntityId id, const T& typeKeeper, bool& present) const {
        static_cast<void>(typeKeeper);
        return PoolOf<T>().GetByKey(id, present);
    }
    // The entity's component to change in place, or null.
    template <CatalogueComponent T>
    T* TryGet(EntityId id, const T& typeKeeper = T::Default) {
        static_cast<void>(typeKeeper);
        return PoolOf<T>().Find(id);
    }
    template <CatalogueComponent T>
    const T* TryGet(EntityId id, const T& typeKeeper = T::Default) const {
        static_cast<void>(typeKeeper);
        return PoolOf<T>().Find(id);
    }
    template <CatalogueComponent T>
    bool Has(EntityId id, const T& typeKeeper = T::Default) const {
        return TryGet(id, typeKeeper) != nullptr;
    }
    // Marks the entity's component removed; an absent one is ignored.
    template <CatalogueComponent T>
    void Remove(EntityId id, const T& typeKeeper = T::Default) {
        static_cast<void>(typeKeeper);
        PoolOf<T>().MarkAsRemoved(id);
    }

    // The live components of the type with ids in [minId, maxId], ascending, by reference. Do
    // not add components of the same type while it runs (the pool refuses).
    template <CatalogueComponent T>
    EntityComponentEnumerableByRef<T> GetAll(const T& typeKeeper = T::Default, EntityId minId = 0,
                                             EntityId maxId = MaxEntityId) {
        static_cast<void>(typeKeeper);
        return EntityComponentEnumerableByRef<T>(PoolOf<T>().ToEnumerableByRef(minId, maxId));
    }
    template <CatalogueComponent T>
    EntityComponentEnumerableByRef<const T> GetAll(const T& typeKeeper = T::Default, EntityId minId = 0,
                                                   EntityId maxId = MaxEntityId) const {
        static_cast<void>(typeKeeper);
        return EntityComponentEnumerableByRef<const T>(PoolOf<T>().ToEnumerableByRef(minId, maxId));
    }

    template <CatalogueComponent T>
    Pool<EntityId, T>& PoolOf() {
        return std::get<Pool<EntityId, T>>(_pools);
    }
    template <CatalogueComponent T>
    const Pool<EntityId, T>& PoolOf() const {
        return std::get<Pool<EntityId, T>>(_pools);
    }

    // Whether all pools live in the state's one storage block, so that a copy between two states
    // of the same layout is a single block copy. A copy into the state lays the block out anew
    // when the source needs more room; pools that outgrow their place during a tick move out
    // until then.
    bool IsStoragePlaced() const { return _layout != nullptr && _storageCounters.Growths == 0; }
    // The bytes a block copy from this state moves: counts and pools up to the last entry in use.
    std::size_t UsedStorageBytes() const;

private:
    using PerPool = std::array<std::size_t, ComponentCatalogue::Size>;

    // Where each pool lives in the storage block: first every pool's count, then the pools in
    // `Order`, each with its values and then its keys. Pools that were empty when the layout was
    // made come last, so that a block copy can stop after the last pool that holds entries.
    struct StorageLayout {
        PerPool Capacities{};
        PerPool Order{};
        PerPool ValueOffsets{};
        PerPool KeyOffsets{};
        std::size_t Size = 0;
        bool operator==(const StorageLayout&) const = default;
    };

    static StorageLayout MakeLayout(const PerPool& capacities, const PerPool& counts);
    // Moves every pool into a new block of the given layout.
    void PlaceStorage(std::shared_ptr<const StorageLayout> layout);
    // Makes the storage fit a copy of `source`, laid out so that later copies are block copies.
    void FitStorageFor(const GameState& source);
    void CopyEntitySpacesTo(GameState& other) const;

    std::vector<NumberedEntitySpace> _entitySpaces;
    std::vector<EntityId> _removedEntities;
    int _entitiesPerSpace = 0;
    std::uint32_t _localTick = 0;
    std::uint32_t _simTick = 0;
    PoolOwnerCounters _storageCounters;
    PoolsOf<ComponentCatalogue>::Type _pools;
    std::unique_ptr<std::byte[]> _storage;
    // Shared by states laid out alike, so that telling them apart is a pointer comparison.
    std::shared_ptr<const StorageLayout> _layout;
};

[[noreturn]] void ThrowNotAGameState(const IGameState& state);

// The state as a GameState; a missing-value error when it is another kind of state.
inline GameState& AsGameState(IGameState& state) {
    // GameState is final, so comparing the dynamic type is enough.
    if (typeid(state) != typeid(GameState)) [[unlikely]]
        ThrowNotAGameState(state);
    return static_cast<GameState&>(state);
}
inline const GameState& AsGameState(const IGameState& state) { return AsGameState(const_cast<IGameState&>(state)); }

}  // namespace precinct::ecs
