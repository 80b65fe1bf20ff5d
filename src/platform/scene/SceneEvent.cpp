/*
 * Turns listener entries from template JSON into stored calls and raises them.
 * ParsePersistentCalls refuses malformed entries with std::invalid_argument; an event keeps the
 * resulting list and RaiseUntyped hands it, one call at a time, to the world's invoker. The same
 * JSON arguments then go to the dynamic listeners, after which SceneEvent::Invoke continues with
 * its typed ones. Failures from these passes meet in LogFailure, which needs an attached owner to
 * find the log.
 */
#include "platform/scene/SceneEvent.h"

#include "platform/scene/JsonCodec.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::platform {

SceneEventBase::SceneEventBase(Component& owner) : _owner(owner) {}
SceneEventBase::~SceneEventBase() = default;

void SceneEventBase::SetPersistentCalls(std::vector<PersistentCall> calls) { _persistent = std::move(calls); }
void SceneEventBase::AddPersistentCall(PersistentCall call) { _persistent.push_back(std::move(call)); }

std::vector<PersistentCall> ParsePersistentCalls(const Json& j) {
    if (!j.is_array()) throw std::invalid_argument("expected an array of listeners");
    std::vector<PersistentCall> calls;
    for (const auto& entry : j) {
        if (entry.is_string()) {
            calls.push_back({entry.get<std::string>(), std::nullopt});
            continue;
        }
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string())
            throw std::invalid_argument("a listener is a method name or {\"method\": name, \"args\": [...]}");
        for (const auto& [key, value] : entry.items())
            if (key != "method" && key != "args") throw std::invalid_argument("unknown listener key '" + key + "'");
        PersistentCall call{entry["method"].get<std::string>(), std::nullopt};
        // Leaving args out keeps Args empty, so the event's own arguments apply; "args": [] sets
        // it to a list of zero values, which is a different request.
        if (entry.contains("args")) {
            if (!entry["args"].is_array()) throw std::invalid_argument("the listener's args must be an array");
            call.Args = entry["args"].get<std::vector<Json>>();
        }
        if (call.Method.empty()) throw std::invalid_argument("a listener's method name is empty");
        calls.push_back(std::move(call));
    }
    return calls;
}

void SceneEventBase::LogFailure(const std::string& what, const std::exception_ptr& error) const {
    // The log and the path are both reached through the node. Without one the error is rethrown,
    // which also ends the raise for the listeners still to come.
    if (!_owner.Attached()) std::rethrow_exception(error);
    Node& node = _owner.GetNode();
    node.World().Log().Error("[Scene]: " + what + " of an event of " + _owner.TypeName() + " on '" + node.Path() +
                             "' failed: " + DescribeException(error));
}

void SceneEventBase::RaiseUntyped(const std::vector<Json>& args) {
    // A listener may change the persistent list of this very event. Looping over a copy keeps the
    // iteration valid, and such a change counts from the next raise.
    auto calls = _persistent;
    for (const auto& call : calls) {
        try {
            auto* invoker = _owner.GetNode().World().CallInvoker();
            if (!invoker) throw SceneError("no method invoker is installed for template listeners");
            invoker->Invoke(_owner.GetNode(), call, args);
        } catch (...) {
            LogFailure("the listener '" + call.Method + "'", std::current_exception());
        }
    }
    _dynamic.RaiseIsolated([this](const std::exception_ptr& e) { LogFailure("a listener", e); }, args);
}

}  // namespace precinct::platform
