// Multicast events for code listeners: subscribe for a token, raise over a snapshot of the listeners.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace precinct::platform {

// Ends one subscription when released or destroyed. Releasing after the source is gone is safe.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : _release(std::move(release)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _release(std::exchange(other._release, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            _release = std::exchange(other._release, {});
        }
        return *this;
    }
    ~Subscription() { Release(); }

    void Release() {
        if (auto release = std::exchange(_release, {})) release();
    }
    bool Active() const { return static_cast<bool>(_release); }

private:
    std::function<void()> _release;
};

// Listeners run in subscription order. A raise works on a snapshot: listeners added during it wait for
// the next raise, listeners removed during it are skipped.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        auto slot = std::make_shared<Slot>(Slot{std::move(listener), true});
        _slots->push_back(slot);
        std::weak_ptr<Slots> weakSlots = _slots;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakSlots, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) return;
            s->Alive = false;
            if (auto slots = weakSlots.lock()) std::erase(*slots, s);
        });
    }

    // A failure of a listener stops the raise and reaches the caller.
    void Raise(Args... args) const {
        auto snapshot = *_slots;
        for (const auto& slot : snapshot)
            if (slot->Alive) slot->Fn(args...);
    }

    // Every listener runs; each failure goes to onError and the raise goes on.
    template <class OnError>
    void RaiseIsolated(OnError&& onError, Args... args) const {
        auto snapshot = *_slots;
        for (const auto& slot : snapshot) {
            if (!slot->Alive) continue;
            try {
                slot->Fn(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

    std::size_t ListenerCount() const { return _slots->size(); }
    bool Empty() const { return _slots->empty(); }

private:
    struct Slot {
        Listener Fn;
        bool Alive;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> _slots = std::make_shared<Slots>();
};

// A token whose weak copies tell whether its owner still lives.
class LifeToken {
public:
    std::weak_ptr<const void> Weak() const { return _token; }
    bool Alive() const { return static_cast<bool>(_token); }
    void End() { _token.reset(); }

private:
    std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

}  // namespace precinct::platform
