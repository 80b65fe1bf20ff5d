/*
 * Holds one state's component pools, entity spaces and removed ids, and copies them into another
 * state. Removal takes two steps: RemoveEntity hides the components and queues the id, and
 * ProcessRemoved later clears the pools and releases the queued ids. CopyTo first brings the
 * target's entity spaces in line, then either copies the storage block whole or refits the
 * target's storage and copies pool by pool. Setup must supply a positive number of ids per space
 * before the first space can be created.
 */
#include "ecs/state/GameState.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ecs/EcsErrors.h"
#include "platform/log/TypeName.h"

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

// The index numbers the catalogue types in visiting order. Capacities, offsets and the count slots
// in the storage block are all addressed by it, so they agree only as long as each walk goes
// through here.
template <class Visit>
void ForEachPoolIndex(Visit&& visit) {
    std::size_t index = 0;
    ForEachType(ComponentCatalogue{}, [&](auto type) { visit(type, index++); });
}

// Rounds up to the next multiple: offset 13 with alignment 8 gives 20 / 8 * 8 = 16, while 16 stays
// 16. The alignment must not be zero.
std::size_t AlignUp(std::size_t offset, std::size_t alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

}  // namespace

GameState::GameState() {
    // All pools share one set of counters, so a single look at Growths or Enumerations covers them
    // all.
    std::apply([this](auto&... pools) { (pools.SetOwner(_storageCounters), ...); }, _pools);
}

void GameState::Setup(int entitiesPerSpace) {
    if (entitiesPerSpace < 0)
        throw ArgumentOutOfRangeError("entitiesPerSpace",
                                      "must not be negative, was " + std::to_string(entitiesPerSpace));
    // Zero is accepted but counts as not set up: GetEntitySpace still refuses to create a space.
    _entitiesPerSpace = entitiesPerSpace;
}

EntityId GameState::CreateEntity(int space) { return GetEntitySpace(space).GetNewEntityId(); }

void GameState::RemoveEntity(EntityId id) {
    // The search keeps the list ascending and free of duplicates, so an entity removed twice has
    // its id released once. Removing 7 from [3, 9] queued gives [3, 7, 9].
    const auto at = std::lower_bound(_removedEntities.begin(), _removedEntities.end(), id);
    if (at == _removedEntities.end() || *at != id) _removedEntities.insert(at, id);
    std::apply([id](auto&... pools) { (pools.MarkAsRemoved(id), ...); }, _pools);
}

EntitySpace& GameState::GetEntitySpace(int space) {
    if (space < 0) throw ArgumentOutOfRangeError("space", "must not be negative, was " + std::to_string(space));
    // The list is sorted by number, so this position is either the space itself or the place where
    // a new one belongs.
    const auto at =
        std::lower_bound(_entitySpaces.begin(), _entitySpaces.end(), space,
                         [](const NumberedEntitySpace& entry, int number) { return entry.Number < number; });
    if (at != _entitySpaces.end() && at->Number == space) return at->Space;
    // A space made now would keep a size of 0 after Setup.
    if (_entitiesPerSpace == 0) throw InvalidOperationError("Entity spaces need Setup first: no ids per space yet");
    // The arithmetic is done in 64 bits so that a large space number cannot wrap into a valid
    // range. With 1000 ids per space, space 2 starts at 2000 and takes 1000 ids; the last space
    // may end exactly at MaxEntityId.
    const auto size = static_cast<std::uint64_t>(_entitiesPerSpace);
    const std::uint64_t base = static_cast<std::uint64_t>(space) * size;
    if (base + size > std::uint64_t{MaxEntityId} + 1)
        throw ArgumentOutOfRangeError("space", "space " + std::to_string(space) + " of " + std::to_string(size) +
                                                   " ids lies beyond the 32-bit id range");
    const EntitySpaceDefinition definition{static_cast<EntityId>(base), static_cast<std::uint32_t>(size)};
    // Inserting can move the other entries, so a reference to a space obtained earlier must not be
    // kept across the creation of another.
    return _entitySpaces.insert(at, NumberedEntitySpace{space, EntitySpace(definition)})->Space;
}

const EntitySpace* GameState::FindEntitySpace(int space) const {
    for (const NumberedEntitySpace& entry : _entitySpaces)
        if (entry.Number == space) return &entry.Space;
    return nullptr;
}

int GameState::GetEntitySpaceByEntityId(EntityId id) const {
    // Guards the division below. With 1000 ids per space, id 2500 belongs to space 2.
    if (_entitiesPerSpace == 0) return 0;
    return static_cast<int>(id / static_cast<EntityId>(_entitiesPerSpace));
}

void GameState::ProcessRemoved() {
    // The loops below both read the list, so it is emptied only when the scope ends.
    const ClearOnExit clear(_removedEntities);
    // Components added to a removed entity after its removal go with it, so they cannot
    // reappear on the next entity that receives the id.
    for (const EntityId id : _removedEntities)
        std::apply([id](auto&... pools) { (pools.MarkAsRemoved(id), ...); }, _pools);
    // Entries leave the pools before any id is released, so no released id still has old entries.
    // This also takes out components removed singly through Remove, which never enter the id list.
    std::apply([](auto&... pools) { (pools.ProcessRemoved(), ...); }, _pools);
    for (const EntityId id : _removedEntities) {
        const int number = GetEntitySpaceByEntityId(id);
        for (NumberedEntitySpace& entry : _entitySpaces)
            if (entry.Number == number) entry.Space.ReleaseEntityId(id);
    }
}

void GameState::CopyTo(IGameState& otherState, const IdModifier& idModifier) const {
    GameState& other = AsGameState(otherState);
    // A copy would overwrite the entries under a running enumeration. The check comes before
    // anything in the target is changed.
    if (other._storageCounters.Enumerations > 0)
        throw InvalidOperationError("CopyTo into a state whose pools are being enumerated");
    // Copying a state onto itself has work to do only when ids must be modified; its spaces and
    // storage already fit.
    if (&other == this) {
        if (idModifier)
            ForEachType(ComponentCatalogue{}, [&](auto type) {
                using T = typename decltype(type)::type;
                PoolOf<T>().CopyTo(other.PoolOf<T>(), idModifier);
            });
        return;
    }
    CopyEntitySpacesTo(other);
    // Raw bytes will do only if no id needs changing, both states share the layout object, and no
    // pool on either side has moved out of its block.
    if (!idModifier && _layout == other._layout && IsStoragePlaced() && other.IsStoragePlaced()) {
        // The block holds the pools' counts as well as their entries.
        std::memcpy(other._storage.get(), _storage.get(), UsedStorageBytes());
        // The block copy bypasses the pools' own methods, so the change is recorded here in the
        // counter they share.
        ++other._storageCounters.Epoch;
        return;
    }
    other.FitStorageFor(*this);
    ForEachType(ComponentCatalogue{}, [&](auto type) {
        using T = typename decltype(type)::type;
        PoolOf<T>().CopyTo(other.PoolOf<T>(), idModifier);
    });
}

void GameState::CopyEntitySpacesTo(GameState& other) const {
    other._entitiesPerSpace = _entitiesPerSpace;
    // The target's spaces are reused where they match, so a copy in steady state allocates nothing.
    if (other._entitySpaces.size() > _entitySpaces.size())
        other._entitySpaces.resize(_entitySpaces.size(), {0, EntitySpace({})});
    // Both lists ascend by number, so pairing them by position leaves the target in the source's
    // order. A slot that held a space with another id range is rebuilt before its contents are
    // copied.
    for (std::size_t i = 0; i < _entitySpaces.size(); ++i) {
        const NumberedEntitySpace& source = _entitySpaces[i];
        if (i == other._entitySpaces.size())
            other._entitySpaces.push_back({source.Number, EntitySpace(source.Space.Definition())});
        NumberedEntitySpace& target = other._entitySpaces[i];
        target.Number = source.Number;
        if (target.Space.Definition() != source.Space.Definition())
            target.Space = EntitySpace(source.Space.Definition());
        source.Space.CopyTo(target.Space);
    }
}

void GameState::FitStorageFor(const GameState& source) {
    PerPool capacities{};
    PerPool counts{};
    ForEachPoolIndex([&](auto type, std::size_t index) {
        using T = typename decltype(type)::type;
        // Capacities never shrink: 64 in the target and 32 in the source give 64, which rules out
        // adopting the source's layout.
        capacities[index] = std::max(PoolOf<T>().Capacity(), source.PoolOf<T>().Capacity());
        counts[index] = source.PoolOf<T>().Count();
    });
    std::shared_ptr<const StorageLayout> wanted =
        source._layout != nullptr && source._layout->Capacities == capacities
            ? source._layout
            : std::make_shared<const StorageLayout>(MakeLayout(capacities, counts));
    // An equal layout held in another object needs no move; swapping the pointer is enough to let
    // the pointer comparison in CopyTo succeed.
    if (IsStoragePlaced() && *_layout == *wanted) {
        _layout = std::move(wanted);
        return;
    }
    PlaceStorage(std::move(wanted));
}

GameState::StorageLayout GameState::MakeLayout(const PerPool& capacities, const PerPool& counts) {
    StorageLayout layout;
    layout.Capacities = capacities;
    std::size_t next = 0;
    // Pools with entries come first, each group keeping catalogue order: counts of 0, 5, 0, 2 give
    // the order 1, 3, 0, 2.
    for (std::size_t pool = 0; pool < counts.size(); ++pool)
        if (counts[pool] > 0) layout.Order[next++] = pool;
    for (std::size_t pool = 0; pool < counts.size(); ++pool)
        if (counts[pool] == 0) layout.Order[next++] = pool;

    PerPool alignments{};
    PerPool sizes{};
    ForEachPoolIndex([&](auto type, std::size_t index) {
        using T = typename decltype(type)::type;
        alignments[index] = alignof(T);
        sizes[index] = sizeof(T);
    });
    std::size_t size = ComponentCatalogue::Size * sizeof(std::size_t);
    // Each array starts at its type's alignment. From offset 20, three 16-byte values aligned to 8
    // start at 24 and end at 72, then three 4-byte keys end at 84.
    for (const std::size_t pool : layout.Order) {
        size = AlignUp(size, alignments[pool]);
        layout.ValueOffsets[pool] = size;
        size += capacities[pool] * sizes[pool];
        size = AlignUp(size, alignof(EntityId));
        layout.KeyOffsets[pool] = size;
        size += capacities[pool] * sizeof(EntityId);
    }
    layout.Size = size;
    return layout;
}

void GameState::PlaceStorage(std::shared_ptr<const StorageLayout> layout) {
    auto storage = std::make_unique<std::byte[]>(layout->Size);
    ForEachPoolIndex([&](auto type, std::size_t index) {
        using T = typename decltype(type)::type;
        PoolOf<T>().Place(reinterpret_cast<T*>(storage.get() + layout->ValueOffsets[index]),
                          reinterpret_cast<EntityId*>(storage.get() + layout->KeyOffsets[index]),
                          layout->Capacities[index], reinterpret_cast<std::size_t*>(storage.get()) + index);
    });
    // The old block is freed only here, after every pool has been given its new place, because the
    // pools' entries may still lie in it until then.
    _storage = std::move(storage);
    _layout = std::move(layout);
    // With every pool back inside the block, IsStoragePlaced holds again.
    _storageCounters.Growths = 0;
}

std::size_t GameState::UsedStorageBytes() const {
    if (_layout == nullptr) return 0;
    const auto* counts = reinterpret_cast<const std::size_t*>(_storage.get());
    // Walks back to the last pool with entries. Its keys follow its values, so the end of its used
    // keys bounds all entries: keys at 72 with a count of 2 give 80 bytes.
    for (std::size_t k = _layout->Order.size(); k-- > 0;) {
        const std::size_t pool = _layout->Order[k];
        if (counts[pool] > 0) return _layout->KeyOffsets[pool] + counts[pool] * sizeof(EntityId);
    }
    // With all pools empty the counts must still be copied, or the target would keep its old ones.
    return ComponentCatalogue::Size * sizeof(std::size_t);
}

void ThrowNotAGameState(const IGameState& state) {
    throw MissingValueError("The state is a " + platform::DemangleTypeName(typeid(state)) + ", not a GameState");
}

}  // namespace precinct::ecs
