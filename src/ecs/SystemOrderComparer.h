// Decides where a newly registered system goes in the list of its kind, from the ordering
// marks of the two systems' classes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "ecs/Systems.h"

namespace precinct::ecs {

class SystemOrderComparer {
public:
    // The outcome of a comparison, and whether it rests only on y's Beginning mark (which says
    // nothing about where x goes among the others).
    struct Order {
        int Value = 0;
        bool OnlyFromBeginningMark = false;
    };

    // 1 when x runs after y, -1 when before, 0 when nothing constrains them; an
    // invalid-operation error when their marks contradict each other.
    int Compare(const IEcsSystem& x, const IEcsSystem& y) const { return CompareOrder(x, y).Value; }
    Order CompareOrder(const IEcsSystem& x, const IEcsSystem& y) const;

    // Yes when a's after-marks name b's class or a base of it, no when its before-marks do.
    std::optional<bool> IsRunAfter(const IEcsSystem& a, const IEcsSystem& b) const;
    // Yes when a is marked End or b is marked Beginning; never no.
    std::optional<bool> IsOrderAfter(const IEcsSystem& a, const IEcsSystem& b) const;

    // Before the first listed system the new one must precede, else right after the last one
    // it must follow, else at the end.
    template <class TSystem>
    std::size_t GetNewSystemIndex(std::span<TSystem* const> list, const IEcsSystem& newSystem) const {
        std::optional<std::size_t> before;
        std::optional<std::size_t> after;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Order order = CompareOrder(newSystem, *list[i]);
            if (order.Value > 0) {
                if (before) ThrowCannotRunAfter(newSystem, *list[i], *list[*before]);
                // Following a Beginning system holds anywhere; it must not pull the new system
                // in front of the systems registered before it.
                if (!order.OnlyFromBeginningMark) after = i + 1;
            } else if (order.Value < 0 && !before) {
                before = i;
            }
        }
        if (before) return *before;
        return after ? *after : list.size();
    }

private:
    [[noreturn]] static void ThrowCannotRunAfter(const IEcsSystem& newSystem, const IEcsSystem& follows,
                                                 const IEcsSystem& precedes);
};

}  // namespace precinct::ecs
