// The system kinds the world runs, and the ordering marks a system class may declare.
//
// Marks are declared by deriving from them; a mark on a base class counts for every class
// derived from it:
//   class ApplyMoves : public IEcsSimulationSystem, public SystemSortAttributes::RunAfter<RequestMoves> {...};
#pragma once

#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace precinct::ecs {

class IEcsSystem;

// A system type named by a mark: its identity, and the test whether a system is of that type
// or derives from it.
struct SystemTypeRef {
    std::type_index Type;
    bool (*Matches)(const IEcsSystem& system);
};

enum class SystemOrderTypes { Beginning = 0, End = 1 };

// The marks of one system object, collected from every mark class it derives from.
struct SystemSortMarks {
    std::vector<SystemTypeRef> RunAfter;
    std::vector<SystemTypeRef> RunBefore;
    std::optional<SystemOrderTypes> Order;
};

// Marker base of every system kind; one object may implement several kinds.
class IEcsSystem {
public:
    virtual ~IEcsSystem() = default;
    const SystemSortMarks& SortMarks() const { return _sortMarks; }

protected:
    IEcsSystem() = default;
    IEcsSystem(const IEcsSystem&) = default;
    IEcsSystem& operator=(const IEcsSystem&) = default;
    SystemSortMarks& MutableSortMarks() { return _sortMarks; }

private:
    SystemSortMarks _sortMarks;
};

// Runs every tick, in list order.
class IEcsSimulationSystem : public virtual IEcsSystem {
public:
    virtual void Simulate(float delta) = 0;
};

// Runs once, at the start of the first tick after its registration.
class IEcsRunOnceSystem : public virtual IEcsSystem {
public:
    virtual void Run() = 0;
};

// Kept by the world, never run.
class IEcsViewSystem : public virtual IEcsSystem {};
class IEcsOnDestroySystem : public virtual IEcsSystem {};

template <class T>
SystemTypeRef SystemTypeOf() {
    static_assert(std::is_base_of_v<IEcsSystem, T>, "ordering marks name system types");
    return {typeid(T), [](const IEcsSystem& system) { return dynamic_cast<const T*>(&system) != nullptr; }};
}

struct SystemSortAttributes {
    using OrderTypes = SystemOrderTypes;

    // The marked system runs after each of Systems and after every class derived from one.
    template <class... Systems>
    class RunAfter : public virtual IEcsSystem {
    protected:
        RunAfter() { (MutableSortMarks().RunAfter.push_back(SystemTypeOf<Systems>()), ...); }
    };

    // The marked system runs before each of Systems and before every class derived from one.
    template <class... Systems>
    class RunBefore : public virtual IEcsSystem {
    protected:
        RunBefore() { (MutableSortMarks().RunBefore.push_back(SystemTypeOf<Systems>()), ...); }
    };

    // At the beginning or at the end of its list. A mark listed after a base class replaces the
    // base class's.
    template <OrderTypes Order>
    class RunOrder : public virtual IEcsSystem {
    protected:
        RunOrder() { MutableSortMarks().Order = Order; }
    };
};

}  // namespace precinct::ecs
