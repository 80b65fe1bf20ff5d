// Typed component lookup without a dynamic_cast per component and query.
//
// Each attached component carries a small number for its dynamic type (given on attach). For every
// type T looked up, a table by that number remembers whether a component of that dynamic type is a T
// and where the T sits inside it; the first lookup of a pair asks dynamic_cast, later ones read the
// table. The answer depends only on the two types, so it never goes stale. Tables are per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"

namespace precinct::platform::component_cast {

// The number of a dynamic type (from 1; 0 means "none given").
std::uint32_t SlotOf(const std::type_info& dynamicType);

inline constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kNotA = kUnknown + 1;

template <class T>
T* As(Component* c) {
    const std::uint32_t slot = c->DynamicTypeSlot();
    if (slot == 0) return dynamic_cast<T*>(c);
    thread_local std::vector<std::ptrdiff_t> offsets;
    if (slot >= offsets.size()) offsets.resize(slot + 1, kUnknown);
    std::ptrdiff_t& offset = offsets[slot];
    if (offset == kUnknown) {
        T* t = dynamic_cast<T*>(c);
        offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotA;
        return t;
    }
    if (offset == kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace precinct::platform::component_cast
