/*
 * Numbers dynamic types in order of first request, under a lock because all threads share the
 * table: the first gets 1, the next 2, a repeat its old number.
 */
#include "platform/scene/ComponentCast.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace precinct::platform::component_cast {

std::uint32_t SlotOf(const std::type_info& dynamicType) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> slots;
    std::lock_guard lock(mutex);
    auto [it, added] = slots.try_emplace(dynamicType, static_cast<std::uint32_t>(slots.size() + 1));
    return it->second;
}

}  // namespace precinct::platform::component_cast
