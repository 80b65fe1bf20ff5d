// Replaces the program's global allocation functions with ones that count allocations while
// counting is switched on. Include it in exactly one source file of a program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace precinct::ecs::testing {

// Atomic because allocations may come from several threads at once. Both members are
// constant-initialised, so allocations made during static initialisation already find valid
// values.
struct AllocationCounter {
    static inline std::atomic<bool> Counting{false};
    static inline std::atomic<std::size_t> Allocations{0};
};

// Counts the allocations made while it exists.
class AllocationScope {
public:
    // The count is reset before counting starts. Scopes share one counter, so they must not
    // overlap: an inner one would reset the outer one's count and stop its counting on exit.
    AllocationScope() {
        AllocationCounter::Allocations = 0;
        AllocationCounter::Counting = true;
    }
    ~AllocationScope() { AllocationCounter::Counting = false; }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    std::size_t Count() const { return AllocationCounter::Allocations; }
};

// Returns null on failure and leaves the reaction to the caller. The request is counted before
// memory is obtained, so failed attempts count as well.
inline void* CountedAllocate(std::size_t size, std::size_t alignment) {
    if (AllocationCounter::Counting.load(std::memory_order_relaxed))
        AllocationCounter::Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for a failure.
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

inline void* CountedAllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* memory = CountedAllocate(size, alignment);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

}  // namespace precinct::ecs::testing

// Replacement functions may not be inline, so a second including source file would define them
// twice. Alignment 0 selects plain malloc.
void* operator new(std::size_t size) { return precinct::ecs::testing::CountedAllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return precinct::ecs::testing::CountedAllocateOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return precinct::ecs::testing::CountedAllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return precinct::ecs::testing::CountedAllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return precinct::ecs::testing::CountedAllocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return precinct::ecs::testing::CountedAllocate(size, 0);
}
// Memory from malloc and from aligned_alloc is both released with free, so all forms of delete can
// share one body.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
