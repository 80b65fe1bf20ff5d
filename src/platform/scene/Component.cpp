#include "platform/scene/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/scene/ComponentHooks.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::platform {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // Drop the namespaces of the outermost name, not those inside template arguments.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

Node& Component::GetNode() const {
    if (!_node) throw SceneError("the component " + _typeName + " is not attached to a node");
    return *_node;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_node) ComponentHooks::Sync(*this);
}

bool Component::IsActiveAndEnabled() const { return _node && _enabled && !_destroyed && _node->ActiveInHierarchy(); }

void Component::Destroy() {
    if (_destroyed || !_node) return;
    ComponentHooks::Destroy(*this);
    Node& node = *_node;
    auto it = std::find_if(node._components.begin(), node._components.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it == node._components.end()) return;
    auto owned = std::move(*it);
    node._components.erase(it);
    _node = nullptr;
    node.World()._componentGraveyard.push_back(std::move(owned));
}

void ComponentHooks::Guarded(Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        std::string where = c._node ? c._node->Path() : std::string("(detached)");
        std::string text = std::string("[Scene]: ") + hook + " of " + c._typeName + " on '" + where +
                           "' failed: " + DescribeException(std::current_exception());
        if (c._node)
            c._node->World().Log().Error(text);
        else
            throw;
    }
}

void ComponentHooks::Awake(Component& c) {
    if (c._awoken || c._destroyed) return;
    c._awoken = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
}

void ComponentHooks::Sync(Component& c) {
    if (!c._node) return;
    bool should =
        c._awoken && !c._destroyed && c._enabled && c._node->ActiveInHierarchy() && !c._node->HooksSuspended();
    if (should && !c._enableNotified) {
        c._enableNotified = true;
        Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!should && c._enableNotified) {
        c._enableNotified = false;
        Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void ComponentHooks::Start(Component& c) {
    if (c._started) return;
    c._started = true;
    Guarded(c, "Start", [&c] { c.Start(); });
}

void ComponentHooks::Update(Component& c, float delta) {
    Guarded(c, "Update", [&c, delta] { c.Update(delta); });
}

void ComponentHooks::LateUpdate(Component& c, float delta) {
    Guarded(c, "LateUpdate", [&c, delta] { c.LateUpdate(delta); });
}

void ComponentHooks::Destroy(Component& c) {
    if (c._destroyed) return;
    c._destroyed = true;
    Sync(c);
    if (c._awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c._life.End();
}

}  // namespace precinct::platform
