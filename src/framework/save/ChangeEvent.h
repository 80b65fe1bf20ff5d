// An event without arguments, raised synchronously to a snapshot of its listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace precinct::framework {

class ChangeEvent {
public:
    using SubscriptionId = std::uint64_t;

    SubscriptionId Subscribe(std::function<void()> listener) {
        _listeners.emplace_back(_next, std::move(listener));
        return _next++;
    }
    void Unsubscribe(SubscriptionId id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    bool HasSubscribers() const { return !_listeners.empty(); }
    // Listeners added or removed while the event runs take effect from the next raise.
    void Raise() const {
        const auto snapshot = _listeners;
        for (const auto& [id, listener] : snapshot) listener();
    }

private:
    std::vector<std::pair<SubscriptionId, std::function<void()>>> _listeners;
    SubscriptionId _next = 1;
};

}  // namespace precinct::framework
