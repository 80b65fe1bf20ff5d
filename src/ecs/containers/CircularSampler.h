// A ring of slots whose newest slot advances by one and wraps around.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "ecs/EcsErrors.h"

namespace precinct::ecs {

template <class T>
class CircularSampler {
public:
    // Takes the slots; the last one counts as the newest. An empty ring is refused.
    void SetBuffer(std::vector<T> buffer) {
        if (buffer.empty()) throw ArgumentOutOfRangeError("buffer", "a ring needs at least one slot");
        _buffer = std::move(buffer);
        _lastItem = _buffer.size() - 1;
    }

    std::span<T> GetBuffer() { return _buffer; }
    std::span<const T> GetBuffer() const { return _buffer; }
    std::size_t LastItem() const { return _lastItem; }

    T& Current() { return _buffer.at(_lastItem); }
    const T& Current() const { return _buffer.at(_lastItem); }

    std::size_t GetNextIndex() const {
        RequireSlots();
        return _lastItem + 1 == _buffer.size() ? 0 : _lastItem + 1;
    }

    // Makes the next slot the newest and returns it.
    T& CreateNext() {
        _lastItem = GetNextIndex();
        return _buffer[_lastItem];
    }

private:
    void RequireSlots() const {
        if (_buffer.empty()) throw InvalidOperationError("The ring has no slots");
    }

    std::vector<T> _buffer;
    std::size_t _lastItem = 0;
};

}  // namespace precinct::ecs
