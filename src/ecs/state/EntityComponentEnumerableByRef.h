// The by-reference enumeration of one component type as the game state hands it out: a pool
// enumeration whose keys are entity ids.
#pragma once

#include <cstdint>

#include "ecs/EntitySpace.h"
#include "ecs/containers/ArrayEnumerableByRef.h"

namespace precinct::ecs {

// One visited component and the entity it belongs to.
template <class TElem>
struct EntityComponent {
    std::uint32_t EntityId;
    TElem& Component;
};

template <class TElem>
class EntityComponentEnumerableByRef {
public:
    class Enumerator {
    public:
        explicit Enumerator(PoolEnumerator<EntityId, TElem> inner) : _inner(std::move(inner)) {}
        bool MoveNext() { return _inner.MoveNext(); }
        TElem& Current() const { return _inner.Current(); }
        EntityId CurrentEntityId() const { return _inner.CurrentKey(); }

    private:
        PoolEnumerator<EntityId, TElem> _inner;
    };

    class Iterator {
    public:
        explicit Iterator(PoolIterator<EntityId, TElem> inner) : _inner(std::move(inner)) {}
        EntityComponent<TElem> operator*() const { return {_inner.Key(), _inner.Value()}; }
        Iterator& operator++() {
            ++_inner;
            return *this;
        }
        bool operator==(EnumerationEnd end) const { return _inner == end; }

    private:
        PoolIterator<EntityId, TElem> _inner;
    };

    explicit EntityComponentEnumerableByRef(ArrayEnumerableByRef<EntityId, TElem> inner) : _inner(std::move(inner)) {}

    Enumerator GetEnumerator() const { return Enumerator(_inner.GetEnumerator()); }
    Iterator begin() const { return Iterator(_inner.begin()); }
    EnumerationEnd end() const { return {}; }

private:
    ArrayEnumerableByRef<EntityId, TElem> _inner;
};

}  // namespace precinct::ecs
