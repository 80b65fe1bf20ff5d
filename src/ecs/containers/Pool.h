// The component pool: the values of one component type keyed by entity id, kept sorted by
// key in two parallel arrays. Removal has two phases: marking hides an entry at once,
// compaction at the end of the tick takes the marked entries out.
//
// Invariants: keys of the first Count() entries ascend; among entries that share a key at
// most one is live and it stands first; entries past Count() are leftovers.
//
// Storage: a pool grows its own arrays through its allocators. An owner (the game state) may
// instead place the arrays in a block it holds for all its pools; a pool that outgrows its
// place moves to arrays of its own, so growth never moves another pool's entries.
//
// Lookups go through an index from key to position that is rebuilt after changes that move
// entries wholesale; every answer of the index is checked against the keys, so a stale slot
// can only send a lookup back to the index's rebuild, never to a wrong entry. Keys at or
// above LookupLimit are found by binary search.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ecs/EcsErrors.h"
#include "ecs/containers/ArrayEnumerableByRef.h"
#include "ecs/containers/BlockMemoryAllocator.h"
#include "platform/log/TypeName.h"

namespace precinct::ecs {

// The name by which error texts call a value type: its static `Name` when it has one, else its short
// C++ name.
template <class T>
std::string DisplayName() {
    if constexpr (requires { std::string_view{T::Name}; }) {
        return std::string(T::Name);
    } else {
        return platform::ShortTypeName<T>();
    }
}

// What a pool requires of a value: a plain value type with a `Disabled` flag that is false in
// its zero value and true once the entry has been marked removed.
template <class T>
concept DataHolder = std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> && requires(T value) {
    { value.Disabled } -> std::same_as<bool&>;
};

// Shared between the owner of several pools and the pools: how many grew out of their place,
// how many enumerations of any of them are alive, and the owner's copy epoch, which the owner
// advances when it overwrites the pools' entries wholesale.
struct PoolOwnerCounters {
    std::size_t Growths = 0;
    std::size_t Enumerations = 0;
    std::uint64_t Epoch = 0;
};

template <std::unsigned_integral TKey, DataHolder TValue>
class Pool {
public:
    using KeyModifier = std::function<TKey(TKey)>;
    static constexpr std::size_t LookupLimit = std::size_t{1} << 16;

    Pool() : Pool(BlockMemoryAllocator<TValue>::Shared(), BlockMemoryAllocator<TKey>::Shared()) {}
    // The allocators must outlive the pool.
    Pool(const IMemoryAllocator<TValue>& valuesAllocator, const IMemoryAllocator<TKey>& keysAllocator)
        : _valuesMemoryAllocator(&valuesAllocator), _keysMemoryAllocator(&keysAllocator) {}

    // Enumerations hold the pool's address.
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Entries in use, those marked removed included.
    std::size_t Count() const { return *_count; }
    std::size_t ValuesLength() const { return _itemsLength; }
    std::size_t KeysLength() const { return _keysLength; }
    std::size_t Capacity() const { return std::min(_itemsLength, _keysLength); }
    std::span<const TKey> Keys() const { return {_keys, *_count}; }
    std::span<const TValue> Values() const { return {_items, *_count}; }
    bool IsEnumerated() const { return _enumerations > 0; }

    // Inserts a live entry and returns its value, zero-initialised. A key that already has a
    // live entry is refused with a not-supported error before anything changes.
    TValue& Add(TKey key) {
        RequireNotEnumerated("Add");
        std::size_t index = 0;
        if (BinarySearchByKey(key, index)) [[unlikely]]
            ThrowDuplicate(key);
        if (*_count == _itemsLength) GrowValues(*_count + 1);
        if (*_count == _keysLength) GrowKeys(*_count + 1);
        std::copy_backward(_items + index, _items + *_count, _items + *_count + 1);
        std::copy_backward(_keys + index, _keys + *_count, _keys + *_count + 1);
        ++*_count;
        _keys[index] = key;
        _items[index] = TValue{};
        // An append keeps the index current; an insertion moves entries, so the index is rebuilt
        // when a lookup next misses.
        if (index + 1 == *_count && key < _lookup.Length()) {
            _lookup[key] = static_cast<std::uint32_t>(index);
        } else if (index + 1 != *_count || key < LookupLimit) {
            _lookupValid = false;
        }
        return _items[index];
    }

    // The live entry's value; a missing-value error when the key has none.
    TValue& GetByKey(TKey key) { return const_cast<TValue&>(std::as_const(*this).GetByKey(key)); }
    const TValue& GetByKey(TKey key) const {
        std::size_t index = 0;
        if (!FindIndex(key, index)) [[unlikely]]
            ThrowMissing(key);
        return _items[index];
    }

    // The live entry's value, or a shared zero value that is read-only.
    const TValue& GetByKey(TKey key, bool& present) const {
        std::size_t index = 0;
        present = FindIndex(key, index);
        return present ? _items[index] : DefaultValue;
    }

    // The live entry's value, or null.
    TValue* Find(TKey key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }
    const TValue* Find(TKey key) const {
        std::size_t index = 0;
        return FindIndex(key, index) ? &_items[index] : nullptr;
    }

    // Hides the live entry of the key until compaction; false when there is none.
    bool MarkAsRemoved(TKey key) {
        std::size_t index = 0;
        if (!FindIndex(key, index)) return false;
        _items[index].Disabled = true;
        return true;
    }

    // Takes every entry marked removed out, keeping the order of the others.
    void ProcessRemoved() {
        std::size_t write = 0;
        while (write < *_count && !_items[write].Disabled) ++write;
        if (write == *_count) return;
        RequireNotEnumerated("ProcessRemoved");
        for (std::size_t read = write + 1; read < *_count; ++read) {
            if (_items[read].Disabled) continue;
            _items[write] = _items[read];
            _keys[write] = _keys[read];
            ++write;
        }
        *_count = write;
        _lookupValid = false;
    }

    // Makes `other` an entry-for-entry copy of this pool, removal flags included. A key modifier
    // maps every key and must keep them in order (no live entry may follow an equal or greater
    // key); when it does not, `other` is left empty and an invalid-operation error is thrown.
    void CopyTo(Pool& other, const KeyModifier& keyModifier = {}) const {
        other.RequireNotEnumerated("CopyTo");
        other._lookupValid = false;
        if (&other != this) {
            other.Resize(*_count);
            CopyElements(other._items, _items, *_count);
            *other._count = 0;
            if (!keyModifier) CopyElements(other._keys, _keys, *_count);
        }
        if (keyModifier) {
            for (std::size_t i = 0; i < *_count; ++i) {
                const TKey key = keyModifier(_keys[i]);
                if (i > 0 && (key < other._keys[i - 1] || (key == other._keys[i - 1] && !_items[i].Disabled))) {
                    *other._count = 0;
                    throw InvalidOperationError("The key modifier broke the order of the keys of " +
                                                DisplayName<TValue>() + " at position " + std::to_string(i));
                }
                other._keys[i] = key;
            }
        }
        *other._count = *_count;
    }

    // Makes room for `count` entries; an array shorter than that grows to count + 1.
    void Resize(std::size_t count) {
        if (_itemsLength < count) GrowValues(count + 1);
        if (_keysLength < count) GrowKeys(count + 1);
    }

    // True with the position of the live entry of `key`; otherwise false with the insertion
    // point, the first position whose key is not less than `key`.
    bool BinarySearchByKey(TKey key, std::size_t& index) const {
        index = LowerBound(key);
        return index < *_count && _keys[index] == key && !_items[index].Disabled;
    }

    // The entries with keys in [minId, maxId] that are not marked removed, ascending.
    ArrayEnumerableByRef<TKey, TValue> ToEnumerableByRef(TKey minId, TKey maxId) {
        return {Guard(), _items, _keys, *_count, minId, maxId};
    }
    ArrayEnumerableByRef<TKey, const TValue> ToEnumerableByRef(TKey minId, TKey maxId) const {
        return {Guard(), _items, _keys, *_count, minId, maxId};
    }

    // For the owner of the pool's storage. The counters must outlive the pool.
    void SetOwner(PoolOwnerCounters& owner) { _owner = &owner; }
    // Moves the entries to arrays of `capacity` elements, and the count to `count`, which the
    // owner keeps alive until it places the pool elsewhere. Refused while enumerated.
    void Place(TValue* items, TKey* keys, std::size_t capacity, std::size_t* count) {
        RequireNotEnumerated("Place");
        if (capacity < *_count) throw InvalidOperationError("A place smaller than the pool's entries");
        if (items != _items) CopyElements(items, _items, *_count);
        if (keys != _keys) CopyElements(keys, _keys, *_count);
        *count = *_count;
        _count = count;
        _items = items;
        _keys = keys;
        _itemsLength = capacity;
        _keysLength = capacity;
        _ownItems = PoolArray<TValue>();
        _ownKeys = PoolArray<TKey>();
    }

private:
    static constexpr TValue DefaultValue{};

    // Error paths stay out of line so that lookups inline small.
    [[noreturn, gnu::noinline, gnu::cold]] static void ThrowDuplicate(TKey key) {
        throw NotSupportedError("Only one instance of value per key supported " + std::to_string(key));
    }
    [[noreturn, gnu::noinline, gnu::cold]] static void ThrowMissing(TKey key) {
        throw MissingValueError("Key " + std::to_string(key) + " has no value of type " + DisplayName<TValue>());
    }

    template <class T>
    static void CopyElements(T* target, const T* source, std::size_t count) {
        if (count > 0) std::memcpy(target, source, count * sizeof(T));
    }

    EnumerationGuard Guard() const {
        return EnumerationGuard(_enumerations, _owner != &_ownCounters ? &_owner->Enumerations : nullptr);
    }

    // Branch-free lower bound over the first Count() keys.
    std::size_t LowerBound(TKey key) const {
        std::size_t length = *_count;
        if (length == 0) return 0;
        const TKey* base = _keys;
        while (length > 1) {
            const std::size_t half = length / 2;
            base = base[half] < key ? base + half : base;
            length -= half;
        }
        return static_cast<std::size_t>(base - _keys) + (*base < key ? 1 : 0);
    }

    // The index can only be stale, never wrong: a position it gives is taken only when the key
    // there matches and is live. A miss is checked by the slow path.
    bool FindIndex(TKey key, std::size_t& index) const {
        if (key < _lookup.Length()) [[likely]] {
            const std::size_t position = _lookup[key];
            if (position < *_count && _keys[position] == key && !_items[position].Disabled) {
                index = position;
                return true;
            }
        }
        return FindIndexSlow(key, index);
    }

    [[gnu::noinline]] bool FindIndexSlow(TKey key, std::size_t& index) const {
        if (key >= LookupLimit) return BinarySearchByKey(key, index);
        if (LookupCurrent()) return false;  // every live key below the limit is indexed
        RebuildLookup();
        if (key >= _lookup.Length()) return false;
        index = _lookup[key];
        return index < *_count && _keys[index] == key && !_items[index].Disabled;
    }

    bool LookupCurrent() const { return _lookupValid && _lookupEpoch == _owner->Epoch; }

    void RebuildLookup() const {
        const std::size_t wanted =
            *_count == 0 ? 0 : std::min<std::size_t>(std::size_t{_keys[*_count - 1]} + 1, LookupLimit);
        if (_lookup.Length() < wanted) _lookup.Reallocate((wanted + 63) / 64 * 64);
        _lookupValid = true;
        _lookupEpoch = _owner->Epoch;
        IndexLiveEntries();
    }

    void IndexLiveEntries() const {
        const std::size_t length = _lookup.Length();
        for (std::size_t i = 0; i < *_count; ++i)
            if (!_items[i].Disabled && _keys[i] < length) _lookup[_keys[i]] = static_cast<std::uint32_t>(i);
    }

    void GrowValues(std::size_t length) { Grow(_ownItems, _items, _itemsLength, *_valuesMemoryAllocator, length); }
    void GrowKeys(std::size_t length) { Grow(_ownKeys, _keys, _keysLength, *_keysMemoryAllocator, length); }

    template <class T>
    void Grow(PoolArray<T>& own, T*& data, std::size_t& dataLength, const IMemoryAllocator<T>& allocator,
              std::size_t length) {
        PoolArray<T> grown;
        allocator.Resize(grown, length);
        if (grown.Length() < length)
            throw InvalidOperationError("The memory allocator of " + DisplayName<TValue>() + " gave " +
                                        std::to_string(grown.Length()) + " elements where " + std::to_string(length) +
                                        " were required");
        CopyElements(grown.Data(), data, std::min(*_count, dataLength));
        own = std::move(grown);
        data = own.Data();
        dataLength = own.Length();
        ++_owner->Growths;
    }

    void RequireNotEnumerated(const char* operation) const {
        if (_enumerations > 0)
            throw InvalidOperationError(std::string(operation) + " on the pool of " + DisplayName<TValue>() +
                                        " while it is being enumerated");
    }

    const IMemoryAllocator<TValue>* _valuesMemoryAllocator;
    const IMemoryAllocator<TKey>* _keysMemoryAllocator;
    TValue* _items = nullptr;
    TKey* _keys = nullptr;
    std::size_t _itemsLength = 0;
    std::size_t _keysLength = 0;
    std::size_t _ownCount = 0;
    std::size_t* _count = &_ownCount;  // where the count lives: here, or in the owner's storage
    PoolArray<TValue> _ownItems;
    PoolArray<TKey> _ownKeys;
    PoolOwnerCounters _ownCounters;
    PoolOwnerCounters* _owner = &_ownCounters;
    mutable std::size_t _enumerations = 0;
    mutable PoolArray<std::uint32_t> _lookup;
    mutable bool _lookupValid = false;
    mutable std::uint64_t _lookupEpoch = 0;
};

}  // namespace precinct::ecs
