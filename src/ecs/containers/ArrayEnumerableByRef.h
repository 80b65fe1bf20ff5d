// By-reference enumeration over a pool's arrays: a snapshot of the arrays and the count,
// reading the values and their removal flags live. Creating or copying one allocates nothing.
//
// While an enumerable, an enumerator or a begin() iterator exists, its pool refuses every
// change that would move entries or replace its arrays (add, compaction, copy into it);
// marking entries removed and writing values stay allowed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "ecs/EcsErrors.h"

namespace precinct::ecs {

// Counts the live enumerations of one pool for as long as it exists.
class EnumerationGuard {
public:
    EnumerationGuard() = default;
    explicit EnumerationGuard(std::size_t& counter) : _counter(&counter) { ++*_counter; }
    EnumerationGuard(const EnumerationGuard& other) : _counter(other._counter) {
        if (_counter) ++*_counter;
    }
    EnumerationGuard& operator=(const EnumerationGuard& other) {
        if (this != &other) {
            Release();
            _counter = other._counter;
            if (_counter) ++*_counter;
        }
        return *this;
    }
    ~EnumerationGuard() { Release(); }

private:
    void Release() {
        if (_counter) --*_counter;
        _counter = nullptr;
    }

    std::size_t* _counter = nullptr;
};

// One visited entry of a pool: its key and a reference to its value in the pool's array.
template <class TKey, class TElem>
struct PoolEntry {
    TKey Key;
    TElem& Value;
};

// Marks the end of a range-for over an enumerable.
struct EnumerationEnd {};

// The fast range-for iterator: walks the positions of the keys within the bounds and skips
// entries marked removed.
template <class TKey, class TElem>
class PoolIterator {
public:
    PoolIterator(EnumerationGuard guard, const TKey* keys, TElem* values, std::size_t position, std::size_t end)
        : _guard(std::move(guard)), _keys(keys), _values(values), _position(position), _end(end) {
        SkipDisabled();
    }

    PoolEntry<TKey, TElem> operator*() const { return {_keys[_position], _values[_position]}; }
    PoolIterator& operator++() {
        ++_position;
        SkipDisabled();
        return *this;
    }
    bool operator==(EnumerationEnd) const { return _position >= _end; }

    TKey Key() const { return _keys[_position]; }
    TElem& Value() const { return _values[_position]; }

private:
    void SkipDisabled() {
        while (_position < _end && _values[_position].Disabled) ++_position;
    }

    EnumerationGuard _guard;
    const TKey* _keys;
    TElem* _values;
    std::size_t _position;
    std::size_t _end;
};

// The explicit enumerator: MoveNext, then Current and CurrentKey. Current and CurrentKey
// throw an invalid-operation error when the enumerator stands before the first entry or past
// the last.
template <class TKey, class TElem>
class PoolEnumerator {
public:
    PoolEnumerator(EnumerationGuard guard, TElem* target, const TKey* ids, std::size_t count, TKey minId, TKey maxId)
        : _guard(std::move(guard)),
          _target(target),
          _ids(ids),
          _count(static_cast<std::int64_t>(count)),
          _minId(minId),
          _maxId(maxId) {}

    bool MoveNext() {
        while (true) {
            const std::int64_t i = _index;
            if (i >= _count) return false;
            _index = i + 1;
            if (_index >= _count) {
                _index = _count + 1;
                return false;
            }
            const auto at = static_cast<std::size_t>(_index);
            if (_target[at].Disabled || _ids[at] < _minId || _ids[at] > _maxId) continue;
            return true;
        }
    }

    TElem& Current() const {
        if (_target == nullptr || !InRange())
            throw InvalidOperationError("_target is null: " + Flag(_target == nullptr) + Position());
        return _target[static_cast<std::size_t>(_index)];
    }

    TKey CurrentKey() const {
        if (_ids == nullptr || !InRange())
            throw InvalidOperationError("_ids is null: " + Flag(_ids == nullptr) + Position());
        return _ids[static_cast<std::size_t>(_index)];
    }

private:
    bool InRange() const { return _index >= 0 && _index < _count; }
    static std::string Flag(bool value) { return value ? "True" : "False"; }
    std::string Position() const {
        return ", index: " + std::to_string(_index) + ", count: " + std::to_string(_count);
    }

    EnumerationGuard _guard;
    TElem* _target;
    const TKey* _ids;
    std::int64_t _count;
    TKey _minId;
    TKey _maxId;
    std::int64_t _index = -1;
};

// What a pool hands out for enumeration: entries with keys in [minId, maxId], ascending, not
// marked removed. Iterate it with range-for, or take an explicit enumerator.
template <class TKey, class TElem>
class ArrayEnumerableByRef {
public:
    using Enumerator = PoolEnumerator<TKey, TElem>;
    using Iterator = PoolIterator<TKey, TElem>;

    ArrayEnumerableByRef(std::size_t& enumerations, TElem* target, const TKey* keysContainer, std::size_t count,
                         TKey minId, TKey maxId)
        : _guard(enumerations), _target(target), _keysContainer(keysContainer), _count(count), _minId(minId),
          _maxId(maxId) {
        // Keys are sorted, so the bounds are one range of positions.
        if (minId <= maxId && count > 0) {
            _first = static_cast<std::size_t>(std::lower_bound(keysContainer, keysContainer + count, minId) -
                                              keysContainer);
            _last = static_cast<std::size_t>(std::upper_bound(keysContainer + _first, keysContainer + count, maxId) -
                                             keysContainer);
        }
    }

    Enumerator GetEnumerator() const { return Enumerator(_guard, _target, _keysContainer, _count, _minId, _maxId); }
    Iterator begin() const { return Iterator(_guard, _keysContainer, _target, _first, _last); }
    EnumerationEnd end() const { return {}; }

private:
    EnumerationGuard _guard;
    TElem* _target;
    const TKey* _keysContainer;
    std::size_t _count;
    TKey _minId;
    TKey _maxId;
    std::size_t _first = 0;
    std::size_t _last = 0;
};

}  // namespace precinct::ecs
