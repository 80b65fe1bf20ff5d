/*
 * The bus owns one table of listener lists keyed by signal type, and a subscription finds its
 * entry there through a weak pointer, the type and an id. Dispatch walks a copy of the list, so a
 * callback may subscribe or unsubscribe without disturbing the walk.
 */
#include "platform/di/SignalBus.h"

#include <algorithm>
#include <utility>

#include "platform/log/TypeName.h"

namespace precinct::platform {

SignalSubscription::SignalSubscription(SignalSubscription&& other) noexcept
    : _bus(std::move(other._bus)), _type(other._type), _id(std::exchange(other._id, 0)) {}

SignalSubscription& SignalSubscription::operator=(SignalSubscription&& other) noexcept {
    if (this != &other) {
        // The registration held so far has to end first; overwriting its id would leave a listener
        // that nothing can remove.
        Unsubscribe();
        _bus = std::move(other._bus);
        _type = other._type;
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void SignalSubscription::Unsubscribe() noexcept {
    auto bus = _bus.lock();
    _bus.reset();
    // Ids start at 1, so 0 marks an empty subscription and a repeated call returns early.
    const std::uint64_t id = std::exchange(_id, 0);
    if (!bus || id == 0) return;
    auto channel = bus->Channels.find(_type);
    if (channel == bus->Channels.end()) return;
    auto& listeners = channel->second;
    auto found = std::find_if(listeners.begin(), listeners.end(), [&](const auto& l) { return l->Id == id; });
    if (found != listeners.end()) {
        // A dispatch running now holds its own copy of the list; the flag makes it skip this one.
        (*found)->Active = false;
        listeners.erase(found);
    }
}

bool SignalSubscription::IsActive() const { return _id != 0 && !_bus.expired(); }

std::vector<std::shared_ptr<detail::SignalListener>>& SignalBus::Channel(const std::type_info& type) {
    auto channel = _channels->Channels.find(std::type_index(type));
    if (channel == _channels->Channels.end())
        throw SignalError("The signal " + DemangleTypeName(type) + " is not declared on the signal bus");
    return channel->second;
}

void SignalBus::Dispatch(const std::type_info& type, const void* signal) {
    // An undeclared type throws here, before any subscriber runs. The copied shared pointers also
    // keep a listener alive while it unsubscribes itself mid-call.
    const auto snapshot = Channel(type);
    for (const auto& listener : snapshot) {
        if (!listener->Active) continue;
        try {
            listener->Call(signal);
        } catch (...) {
            _log.Error("[SignalBus] A subscriber of " + DemangleTypeName(type) +
                       " failed: " + DescribeException(std::current_exception()));
        }
    }
}

}  // namespace precinct::platform
