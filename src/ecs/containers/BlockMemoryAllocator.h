// Growable arrays for the component pools and the allocator that sizes them in blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "ecs/EcsErrors.h"

namespace precinct::ecs {

// A heap array of exactly Length() elements. Elements a growth adds are value-initialised,
// so a slot that was never written holds a zero value.
template <class T>
class PoolArray {
    static_assert(std::is_trivially_copyable_v<T>, "pool elements are copied as plain bytes");

public:
    PoolArray() = default;
    PoolArray(PoolArray&&) noexcept = default;
    PoolArray& operator=(PoolArray&&) noexcept = default;

    std::size_t Length() const { return _length; }
    T* Data() { return _data.get(); }
    const T* Data() const { return _data.get(); }
    T& operator[](std::size_t i) { return _data[i]; }
    const T& operator[](std::size_t i) const { return _data[i]; }

    // Replaces the storage with `length` elements; the first min(old, new) keep their values.
    void Reallocate(std::size_t length) {
        std::unique_ptr<T[]> data = std::make_unique<T[]>(length);
        std::copy_n(_data.get(), std::min(length, _length), data.get());
        _data = std::move(data);
        _length = length;
    }

private:
    std::unique_ptr<T[]> _data;
    std::size_t _length = 0;
};

// Grows a pool's array. Implementations hold no state that changes, so one allocator may
// serve any number of pools.
template <class T>
class IMemoryAllocator {
public:
    virtual ~IMemoryAllocator() = default;
    // Leaves `array` with at least `requiredMinLength` elements; existing elements keep their
    // values and new ones are zero. An array that is long enough is left alone.
    virtual void Resize(PoolArray<T>& array, std::size_t requiredMinLength) const = 0;
};

// Rounds every growth up to a multiple of the block size: 7 with blocks of 2 gives 8.
template <class T>
class BlockMemoryAllocator final : public IMemoryAllocator<T> {
public:
    static constexpr int DefaultBlockSize = 2;

    BlockMemoryAllocator() : BlockMemoryAllocator(DefaultBlockSize) {}
    explicit BlockMemoryAllocator(int blockSize) : _blockSize(blockSize) {
        if (blockSize <= 0)
            throw ArgumentOutOfRangeError("blockSize", "must be greater than 0, was " + std::to_string(blockSize));
    }

    int BlockSize() const { return _blockSize; }

    // The length a request for `requiredMinSize` elements is rounded up to.
    std::size_t RoundedLength(std::size_t requiredMinSize) const {
        const auto block = static_cast<std::size_t>(_blockSize);
        std::size_t blocks = requiredMinSize / block;
        if (requiredMinSize % block > 0) ++blocks;
        return blocks * block;
    }

    void Resize(PoolArray<T>& array, std::size_t requiredMinLength) const override {
        if (array.Length() >= requiredMinLength) return;
        array.Reallocate(RoundedLength(requiredMinLength));
    }

    // The allocator every pool of T uses unless it is given another; immutable, so sharing
    // it is safe.
    static const BlockMemoryAllocator& Shared() {
        static const BlockMemoryAllocator allocator;
        return allocator;
    }

private:
    int _blockSize;
};

}  // namespace precinct::ecs
