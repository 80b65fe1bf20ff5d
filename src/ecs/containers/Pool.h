// The component pool: the values of one component type keyed by entity id, kept sorted by
// key in two parallel arrays. Removal has two phases: marking hides an entry at once,
// compaction at the end of the tick takes the marked entries out.
//
// Invariants: keys of the first Count() entries ascend; among entries that share a key at
// most one is live and it stands first; entries past Count() are leftovers.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <type_traits>

#include "ecs/EcsErrors.h"
#include "ecs/TypeName.h"
#include "ecs/containers/ArrayEnumerableByRef.h"
#include "ecs/containers/BlockMemoryAllocator.h"

namespace precinct::ecs {

// What a pool requires of a value: a plain value type with a `Disabled` flag that is false in
// its zero value and true once the entry has been marked removed.
template <class T>
concept DataHolder = std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> && requires(T value) {
    { value.Disabled } -> std::same_as<bool&>;
};

template <std::unsigned_integral TKey, DataHolder TValue>
class Pool {
public:
    using KeyModifier = std::function<TKey(TKey)>;

    Pool() : Pool(BlockMemoryAllocator<TValue>::Shared(), BlockMemoryAllocator<TKey>::Shared()) {}
    // The allocators must outlive the pool.
    Pool(const IMemoryAllocator<TValue>& valuesAllocator, const IMemoryAllocator<TKey>& keysAllocator)
        : _valuesMemoryAllocator(&valuesAllocator), _keysMemoryAllocator(&keysAllocator) {}

    // Enumerations hold the pool's address.
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Entries in use, those marked removed included.
    std::size_t Count() const { return _count; }
    std::size_t ValuesLength() const { return _items.Length(); }
    std::size_t KeysLength() const { return _keys.Length(); }
    std::span<const TKey> Keys() const { return {_keys.Data(), _count}; }
    std::span<const TValue> Values() const { return {_items.Data(), _count}; }
    bool IsEnumerated() const { return _enumerations > 0; }

    // Inserts a live entry and returns its value, zero-initialised. A key that already has a
    // live entry is refused with a not-supported error before anything changes.
    TValue& Add(TKey key) {
        RequireNotEnumerated("Add");
        std::size_t index = 0;
        if (BinarySearchByKey(key, index))
            throw NotSupportedError("Only one instance of value per key supported " + std::to_string(key));
        if (_count == _items.Length()) Grow(_items, *_valuesMemoryAllocator, _count + 1);
        if (_count == _keys.Length()) Grow(_keys, *_keysMemoryAllocator, _count + 1);
        std::copy_backward(_items.Data() + index, _items.Data() + _count, _items.Data() + _count + 1);
        std::copy_backward(_keys.Data() + index, _keys.Data() + _count, _keys.Data() + _count + 1);
        ++_count;
        _keys[index] = key;
        _items[index] = TValue{};
        return _items[index];
    }

    // The live entry's value; a missing-value error when the key has none.
    TValue& GetByKey(TKey key) { return const_cast<TValue&>(std::as_const(*this).GetByKey(key)); }
    const TValue& GetByKey(TKey key) const {
        std::size_t index = 0;
        if (!BinarySearchByKey(key, index))
            throw MissingValueError("Key " + std::to_string(key) + " has no value of type " + DisplayName<TValue>());
        return _items[index];
    }

    // The live entry's value, or a shared zero value that is read-only.
    const TValue& GetByKey(TKey key, bool& present) const {
        std::size_t index = 0;
        present = BinarySearchByKey(key, index);
        return present ? _items[index] : DefaultValue;
    }

    // The live entry's value, or null.
    TValue* Find(TKey key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }
    const TValue* Find(TKey key) const {
        std::size_t index = 0;
        return BinarySearchByKey(key, index) ? &_items[index] : nullptr;
    }

    // Hides the live entry of the key until compaction; false when there is none.
    bool MarkAsRemoved(TKey key) {
        std::size_t index = 0;
        if (!BinarySearchByKey(key, index)) return false;
        _items[index].Disabled = true;
        return true;
    }

    // Takes every entry marked removed out, keeping the order of the others.
    void ProcessRemoved() {
        std::size_t write = 0;
        while (write < _count && !_items[write].Disabled) ++write;
        if (write == _count) return;
        RequireNotEnumerated("ProcessRemoved");
        for (std::size_t read = write + 1; read < _count; ++read) {
            if (_items[read].Disabled) continue;
            _items[write] = _items[read];
            _keys[write] = _keys[read];
            ++write;
        }
        _count = write;
    }

    // Makes `other` an entry-for-entry copy of this pool, removal flags included. A key modifier
    // maps every key and must keep them in order (no live entry may follow an equal or greater
    // key); when it does not, `other` is left empty and an invalid-operation error is thrown.
    void CopyTo(Pool& other, const KeyModifier& keyModifier = {}) const {
        other.RequireNotEnumerated("CopyTo");
        if (&other != this) {
            other.Resize(_count);
            std::copy_n(_items.Data(), _count, other._items.Data());
            other._count = 0;
            if (!keyModifier) std::copy_n(_keys.Data(), _count, other._keys.Data());
        }
        if (keyModifier) {
            for (std::size_t i = 0; i < _count; ++i) {
                const TKey key = keyModifier(_keys[i]);
                if (i > 0 && (key < other._keys[i - 1] || (key == other._keys[i - 1] && !_items[i].Disabled))) {
                    other._count = 0;
                    throw InvalidOperationError("The key modifier broke the order of the keys of " +
                                                DisplayName<TValue>() + " at position " + std::to_string(i));
                }
                other._keys[i] = key;
            }
        }
        other._count = _count;
    }

    // Makes room for `count` entries; an array shorter than that grows to count + 1.
    void Resize(std::size_t count) {
        if (_items.Length() < count) Grow(_items, *_valuesMemoryAllocator, count + 1);
        if (_keys.Length() < count) Grow(_keys, *_keysMemoryAllocator, count + 1);
    }

    // True with the position of the live entry of `key`; otherwise false with the insertion
    // point, the first position whose key is not less than `key`.
    bool BinarySearchByKey(TKey key, std::size_t& index) const {
        index = LowerBound(key);
        return index < _count && _keys[index] == key && !_items[index].Disabled;
    }

    // The entries with keys in [minId, maxId] that are not marked removed, ascending.
    ArrayEnumerableByRef<TKey, TValue> ToEnumerableByRef(TKey minId, TKey maxId) {
        return {_enumerations, _items.Data(), _keys.Data(), _count, minId, maxId};
    }
    ArrayEnumerableByRef<TKey, const TValue> ToEnumerableByRef(TKey minId, TKey maxId) const {
        return {_enumerations, _items.Data(), _keys.Data(), _count, minId, maxId};
    }

private:
    static constexpr TValue DefaultValue{};

    // Branch-free lower bound over the first Count() keys.
    std::size_t LowerBound(TKey key) const {
        std::size_t length = _count;
        if (length == 0) return 0;
        const TKey* keys = _keys.Data();
        const TKey* base = keys;
        while (length > 1) {
            const std::size_t half = length / 2;
            base = base[half] < key ? base + half : base;
            length -= half;
        }
        return static_cast<std::size_t>(base - keys) + (*base < key ? 1 : 0);
    }

    template <class T>
    void Grow(PoolArray<T>& array, const IMemoryAllocator<T>& allocator, std::size_t length) {
        allocator.Resize(array, length);
        if (array.Length() < length)
            throw InvalidOperationError("The memory allocator of " + DisplayName<TValue>() + " gave " +
                                        std::to_string(array.Length()) + " elements where " + std::to_string(length) +
                                        " were required");
    }

    void RequireNotEnumerated(const char* operation) const {
        if (_enumerations > 0)
            throw InvalidOperationError(std::string(operation) + " on the pool of " + DisplayName<TValue>() +
                                        " while it is being enumerated");
    }

    const IMemoryAllocator<TValue>* _valuesMemoryAllocator;
    const IMemoryAllocator<TKey>* _keysMemoryAllocator;
    PoolArray<TValue> _items;
    PoolArray<TKey> _keys;
    std::size_t _count = 0;
    mutable std::size_t _enumerations = 0;
};

}  // namespace precinct::ecs
