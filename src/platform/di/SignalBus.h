// The signal bus: game events of declared signal types, fired synchronously to their subscribers.
//
// Each signal type is declared once (the framework's installer declares the game's named signal);
// subscribing to or firing an undeclared type is an error naming the type. Fire() delivers to a snapshot
// of the subscribers taken when it starts: a subscriber added meanwhile waits for the next signal, one
// removed meanwhile is skipped. Each subscriber's failure is logged and the others still run.
// Main thread only: nothing here locks.
//
// Use the bus for game-wide signals whose senders and receivers do not know each other; an object that
// announces its own changes to whoever holds it offers a Signal member instead (platform/scene/Signal.h,
// which also describes the dispatch rules both share).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace precinct::platform {

class SignalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

struct SignalListener {
    std::uint64_t Id = 0;
    std::function<void(const void*)> Call;
    bool Active = true;
};

struct SignalChannels {
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<SignalListener>>> Channels;
    std::uint64_t NextId = 1;
};

}  // namespace detail

// One subscriber's registration; ends with the object (or Unsubscribe()). Safe to outlive the bus.
class [[nodiscard]] SignalSubscription {
public:
    SignalSubscription() = default;
    SignalSubscription(std::weak_ptr<detail::SignalChannels> bus, std::type_index type, std::uint64_t id)
        : _bus(std::move(bus)), _type(type), _id(id) {}
    ~SignalSubscription() { Unsubscribe(); }
    SignalSubscription(SignalSubscription&& other) noexcept;
    SignalSubscription& operator=(SignalSubscription&& other) noexcept;
    SignalSubscription(const SignalSubscription&) = delete;
    SignalSubscription& operator=(const SignalSubscription&) = delete;

    void Unsubscribe() noexcept;
    bool IsActive() const;

private:
    std::weak_ptr<detail::SignalChannels> _bus;
    std::type_index _type = typeid(void);
    std::uint64_t _id = 0;
};

class SignalBus {
public:
    explicit SignalBus(ILog& log) : _log(log), _channels(std::make_shared<detail::SignalChannels>()) {}

    template <class S>
    void DeclareSignal() {
        _channels->Channels.try_emplace(std::type_index(typeid(S)));
    }
    template <class S>
    bool IsDeclared() const {
        return _channels->Channels.contains(std::type_index(typeid(S)));
    }

    template <class S>
    SignalSubscription Subscribe(std::function<void(const S&)> listener) {
        auto& listeners = Channel(typeid(S));
        auto entry = std::make_shared<detail::SignalListener>();
        entry->Id = _channels->NextId++;
        entry->Call = [listener = std::move(listener)](const void* signal) {
            listener(*static_cast<const S*>(signal));
        };
        listeners.push_back(entry);
        return SignalSubscription(_channels, std::type_index(typeid(S)), entry->Id);
    }

    // Every subscriber of S has run when this returns.
    template <class S>
    void Fire(const S& signal) {
        Dispatch(typeid(S), &signal);
    }

private:
    std::vector<std::shared_ptr<detail::SignalListener>>& Channel(const std::type_info& type);
    void Dispatch(const std::type_info& type, const void* signal);

    ILog& _log;
    std::shared_ptr<detail::SignalChannels> _channels;
};

}  // namespace precinct::platform
