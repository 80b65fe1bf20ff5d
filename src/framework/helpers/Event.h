// A list of handlers raised together. Adding or removing a handler swaps in a new list as a whole, so
// a raise on another thread sees either the old list or the new one, never half of a change; a raise
// walks the list it found, and a handler added or removed meanwhile takes effect from the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace precinct::framework {

// Names one added handler; 0 names none.
using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<List>(*_handlers);
        const EventToken token = ++_lastToken;
        next->push_back({token, std::move(handler)});
        _handlers = std::move(next);
        return token;
    }

    // Removing a token that is not (or no longer) added does nothing.
    void Remove(EventToken token) {
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<List>();
        next->reserve(_handlers->size());
        for (const auto& entry : *_handlers)
            if (entry.Token != token) next->push_back(entry);
        if (next->size() != _handlers->size()) _handlers = std::move(next);
    }

    bool Empty() const { return Snapshot()->empty(); }

    // Calls every handler in the order added; the first failure propagates and ends the raise.
    void Raise(Args... args) const {
        const auto handlers = Snapshot();
        for (const auto& entry : *handlers) entry.Call(args...);
    }

    // Calls every handler in the order added; each failure is written to the log and the raise goes on.
    void RaiseLogged(platform::ILog& log, Args... args) const {
        const auto handlers = Snapshot();
        for (const auto& entry : *handlers) {
            try {
                entry.Call(args...);
            } catch (const std::exception& error) {
                log.Exception(error);
            } catch (...) {
                log.Exception(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        EventToken Token;
        Handler Call;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(_mutex);
        return _handlers;
    }

    mutable std::mutex _mutex;
    std::shared_ptr<const List> _handlers = std::make_shared<const List>();
    EventToken _lastToken = 0;
};

}  // namespace precinct::framework
