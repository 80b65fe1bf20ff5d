// Scene events: events owned by a component whose listeners are either set in template data (method
// names, resolved when the event is raised against the nearest data context) or added by code.
// A raise calls the template listeners first, then the code listeners; each failure is logged with the
// node's path and the others still run.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/JsonFwd.h"
#include "platform/scene/Signal.h"

namespace precinct::platform {

class Node;

// A listener set in template data: a method name and, optionally, fixed arguments. Without fixed
// arguments the method receives the event's own arguments (or none, when it takes none).
struct PersistentCall {
    std::string Method;
    std::optional<std::vector<Json>> Args;
    bool operator==(const PersistentCall&) const = default;
};

// Template form: an array whose entries are a method name, or {"method": name, "args": [...]}.
std::vector<PersistentCall> ParsePersistentCalls(const Json& j);

// Runs a template listener; the binding layer implements it (it finds the method on the nearest view
// model above the owner). Throws when it cannot.
class IPersistentCallInvoker {
public:
    virtual ~IPersistentCallInvoker() = default;
    virtual void Invoke(Node& owner, const PersistentCall& call, const std::vector<Json>& eventArgs) = 0;
};

class SceneEventBase {
public:
    explicit SceneEventBase(Component& owner);
    virtual ~SceneEventBase();
    SceneEventBase(const SceneEventBase&) = delete;
    SceneEventBase& operator=(const SceneEventBase&) = delete;

    // How many arguments a raise passes.
    virtual std::size_t Arity() const = 0;

    const std::vector<PersistentCall>& PersistentCalls() const { return _persistent; }
    void SetPersistentCalls(std::vector<PersistentCall> calls);
    void AddPersistentCall(PersistentCall call);

    // A code listener that receives the arguments as JSON (for generic bindings).
    [[nodiscard]] Subscription AddDynamicListener(std::function<void(const std::vector<Json>&)> listener) {
        return _dynamic.Subscribe(std::move(listener));
    }
    // Template listeners plus code listeners.
    virtual std::size_t ListenerCount() const { return _persistent.size() + _dynamic.ListenerCount(); }

protected:
    // Template listeners, then dynamic listeners; failures are logged.
    void RaiseUntyped(const std::vector<Json>& args);
    void LogFailure(const std::string& what, const std::exception_ptr& error) const;

private:
    Component& _owner;
    std::vector<PersistentCall> _persistent;
    Signal<const std::vector<Json>&> _dynamic;
};

template <class... Args>
class SceneEvent final : public SceneEventBase {
public:
    using SceneEventBase::SceneEventBase;

    std::size_t Arity() const override { return sizeof...(Args); }

    [[nodiscard]] Subscription AddListener(std::function<void(Args...)> listener) {
        return _listeners.Subscribe(std::move(listener));
    }
    std::size_t ListenerCount() const override { return SceneEventBase::ListenerCount() + _listeners.ListenerCount(); }

    // The template listeners receive the arguments as JSON: a caller includes platform/scene/JsonCodec.h.
    void Invoke(Args... args) {
        RaiseUntyped(std::vector<Json>{JsonCodec<std::decay_t<Args>>::Write(args)...});
        _listeners.RaiseIsolated([this](const std::exception_ptr& e) { LogFailure("a listener", e); }, args...);
    }

private:
    Signal<Args...> _listeners;
};

}  // namespace precinct::platform
