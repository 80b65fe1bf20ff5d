// A complete simulation state as the world handles it, without knowing its component types.
#pragma once

#include <cstdint>
#include <functional>

namespace precinct::ecs {

class IGameState {
public:
    // Maps each entity id of a copy; it must keep the ids in order.
    using IdModifier = std::function<std::uint32_t(std::uint32_t)>;

    virtual ~IGameState() = default;

    virtual void Setup(int entitiesPerSpace) = 0;
    // End of tick: takes the removed entries out and releases the removed entities' ids.
    virtual void ProcessRemoved() = 0;
    // Makes `otherState` a copy of this one: entities, id counters and components; the tick
    // counters are not copied.
    virtual void CopyTo(IGameState& otherState, const IdModifier& idModifier) const = 0;
    void CopyTo(IGameState& otherState) const { CopyTo(otherState, IdModifier{}); }

    virtual std::uint32_t LocalTick() const = 0;
    virtual void SetLocalTick(std::uint32_t value) = 0;
    virtual std::uint32_t SimTick() const = 0;
    virtual void SetSimTick(std::uint32_t value) = 0;
};

}  // namespace precinct::ecs
