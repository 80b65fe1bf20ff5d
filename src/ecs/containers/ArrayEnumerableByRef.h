// By-reference enumeration over a pool's arrays: a snapshot of the arrays and the count,
// reading the values and their removal flags live. Creating or copying one allocates nothing.
//
// While an enumerable or an enumerator exists, its pool refuses every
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

// Counts the live enumerations of one pool, and of the state that owns it, for as long as it exists.
class EnumerationGuard {
public:
    EnumerationGuard() = default;
    EnumerationGuard(std::size_t& counter, std::size_t* ownerCounter)
        : _counter(&counter), _ownerCounter(ownerCounter) {
        Acquire();
    }
    EnumerationGuard(const EnumerationGuard& other) : _counter(other._counter), _ownerCounter(other._ownerCounter) {
        Acquire();
    }
    EnumerationGuard(EnumerationGuard&& other) noexcept
        : _counter(std::exchange(other._counter, nullptr)),
          _ownerCounter(std::exchange(other._ownerCounter, nullptr)) {}
    EnumerationGuard& operator=(const EnumerationGuard& other) {
        if (this != &other) {
            Release();
            _counter = other._counter;
            _ownerCounter = other._ownerCounter;
            Acquire();
        }
        return *this;
    }
    EnumerationGuard& operator=(EnumerationGuard&& other) noexcept {
        if (this != &other) {
            Release();
            _counter = std::exchange(other._counter, nullptr);
            _ownerCounter = std::exchange(other._ownerCounter, nullptr);
        }
        return *this;
    }
    ~EnumerationGuard() { Release(); }

private:
    void Acquire() {
        if (_counter) ++*_counter;
        if (_ownerCounter) ++*_ownerCounter;
    }
    void Release() {
        if (_counter) --*_counter;
        if (_ownerCounter) --*_ownerCounter;
        _counter = nullptr;
        _ownerCounter = nullptr;
    }

    std::size_t* _counter = nullptr;
    std::size_t* _ownerCounter = nullptr;
};

// One visited entry of a pool: its key and a reference to its value in the pool's array.
template <class TKey, class TElem>
struct PoolEntry {
    TKey Key;
    TElem& Value;
};

// Marks the end of a range-for over an enumerable.
struct EnumerationEnd {};

// The range-for iterator: walks the entries within the bounds and skips those marked removed.
// It relies on the enumerable it came from, which must outlive it (as in a range-for).
template <class TKey, class TElem>
class PoolIterator {
public:
    PoolIterator(const TKey* keys, TElem* values, std::size_t position, std::size_t end)
        : _keys(keys), _values(values), _current(values + position), _end(values + end) {
        SkipDisabled();
    }

    PoolEntry<TKey, TElem> operator*() const { return {Key(), *_current}; }
    PoolIterator& operator++() {
        ++_current;
        SkipDisabled();
        return *this;
    }
    bool operator==(EnumerationEnd) const { return _current == _end; }

    TKey Key() const { return _keys[_current - _values]; }
    TElem& Value() const { return *_current; }

private:
    void SkipDisabled() {
        while (_current != _end && _current->Disabled) ++_current;
    }

    const TKey* _keys;
    TElem* _values;
    TElem* _current;
    TElem* _end;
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
    std::string Position() const { return ", index: " + std::to_string(_index) + ", count: " + std::to_string(_count); }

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

    ArrayEnumerableByRef(EnumerationGuard guard, TElem* target, const TKey* keysContainer, std::size_t count,
                         TKey minId, TKey maxId)
        : _guard(std::move(guard)),
          _target(target),
          _keysContainer(keysContainer),
          _count(count),
          _minId(minId),
          _maxId(maxId) {
        // Keys are sorted, so the bounds are one range of positions; bounds that enclose every
        // key (what callers usually pass) need no search.
        if (minId > maxId || count == 0) return;
        const TKey* keysEnd = keysContainer + count;
        const TKey* first = minId <= keysContainer[0] ? keysContainer : std::lower_bound(keysContainer, keysEnd, minId);
        const TKey* last = maxId >= keysEnd[-1] ? keysEnd : std::upper_bound(first, keysEnd, maxId);
        _first = static_cast<std::size_t>(first - keysContainer);
        _last = static_cast<std::size_t>(last - keysContainer);
    }

    Enumerator GetEnumerator() const { return Enumerator(_guard, _target, _keysContainer, _count, _minId, _maxId); }
    Iterator begin() const { return Iterator(_keysContainer, _target, _first, _last); }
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
