// The event type of the program: Signal<Args...>, a typed event of one object (a member such as
// `Signal<const std::string&> OnCurrencyChanged`) that code subscribes to for a Subscription.
// Which to use when:
//   - Signal: an object announces something to whoever holds a reference to it (a wallet's balance
//     changed, a frame began, a button was pressed).
//   - SignalBus (platform/di): game-wide signals of a declared type, fired to every subscriber of that
//     type without knowing who sends them.
//   - SceneEvent (platform/scene): an event of a component whose listeners may also be named in
//     template data; it raises through a Signal.
//
// Dispatch, the same for all three: a raise calls the listeners in subscription order over a snapshot
// taken when it starts. A listener subscribed during a raise waits for the next one; a listener whose
// subscription ends during a raise is skipped when its turn comes (one that is already running
// finishes). Subscribing, unsubscribing and raising may happen on different threads (the persistent
// runner raises its fast event on its own thread).
//
// Failures: RaiseLogged and RaiseIsolated run every listener and hand each failure on (to the log, or
// to a handler), so that one listener cannot keep the others from hearing. Raise stops at the first
// failure and lets it reach the caller; it is for raises whose caller owns the outcome, such as a save
// chunk whose load must fail as a whole when what it feeds cannot take the new values.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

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

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        auto slot = std::make_shared<Slot>(std::move(listener));
        _state->Change([&](Slots& slots) { slots.push_back(slot); });
        return Subscription([weakState = std::weak_ptr<State>(_state), weakSlot = std::weak_ptr<Slot>(slot)] {
            auto ended = weakSlot.lock();
            if (!ended) return;
            ended->Alive = false;
            if (auto state = weakState.lock()) state->Change([&](Slots& slots) { std::erase(slots, ended); });
        });
    }

    // A failure of a listener stops the raise and reaches the caller.
    void Raise(Args... args) const {
        const auto snapshot = _state->Snapshot();
        for (const auto& slot : *snapshot)
            if (slot->Alive) slot->Fn(args...);
    }

    // Every listener runs; each failure goes to onError (with the exception_ptr) and the raise goes on.
    template <class OnError>
    void RaiseIsolated(OnError&& onError, Args... args) const {
        const auto snapshot = _state->Snapshot();
        for (const auto& slot : *snapshot) {
            if (!slot->Alive) continue;
            try {
                slot->Fn(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

    // Every listener runs; each failure is written to the log as an exception line.
    void RaiseLogged(ILog& log, Args... args) const {
        RaiseIsolated([&log](const std::exception_ptr& error) { log.Exception(error); }, args...);
    }

    std::size_t ListenerCount() const { return _state->Snapshot()->size(); }
    bool Empty() const { return ListenerCount() == 0; }

private:
    struct Slot {
        explicit Slot(Listener fn) : Fn(std::move(fn)) {}
        Listener Fn;
        std::atomic<bool> Alive{true};
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    // Copy on write: a change swaps in a new list, a raise keeps the list it found.
    struct State {
        mutable std::mutex Mutex;
        std::shared_ptr<const Slots> Current = std::make_shared<const Slots>();

        std::shared_ptr<const Slots> Snapshot() const {
            std::lock_guard lock(Mutex);
            return Current;
        }
        template <class Edit>
        void Change(const Edit& edit) {
            std::lock_guard lock(Mutex);
            auto next = std::make_shared<Slots>(*Current);
            edit(*next);
            Current = std::move(next);
        }
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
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
