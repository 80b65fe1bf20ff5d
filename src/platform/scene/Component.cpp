/*
 * Drives a component's lifecycle through flags that record which hooks have run. Changes to
 * enabling or destruction end in ComponentHooks::Sync, which compares the wanted state with the
 * last one announced and runs OnEnable or OnDisable on a difference. Hooks run inside Guarded, so
 * a failure is reported and the remaining steps continue.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/ComponentHooks.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::platform {

void Component::NotifyChanged() {
    if (_node) _node->MarkChanged();
}

Node& Component::GetNode() const {
    if (!_node) throw SceneError("the component " + _typeName + " is not attached to a node");
    return *_node;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_node) return;
    _node->MarkChanged();
    ComponentHooks::Sync(*this);
}

bool Component::IsActiveAndEnabled() const { return _node && _enabled && !_destroyed && _node->ActiveInHierarchy(); }

void Component::Destroy() {
    if (_destroyed || !_node) return;
    ComponentHooks::Destroy(*this);
    Node& node = *_node;
    // The search comes after the hooks, since they may have changed the node's component list.
    auto it = std::find_if(node._components.begin(), node._components.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it == node._components.end()) return;
    auto owned = std::move(*it);
    node._components.erase(it);
    _node = nullptr;
    // The world's graveyard takes ownership, so the object outlives this call, which is still
    // running on it.
    node.World()._componentGraveyard.push_back(std::move(owned));
}

void ComponentHooks::Report(Component& c, const char* hook, std::exception_ptr error) {
    std::string where = c._node ? c._node->Path() : std::string("(detached)");
    std::string text = std::string("[Scene]: ") + hook + " of " + c._typeName + " on '" + where +
                       "' failed: " + DescribeException(error);
    if (c._node)
        c._node->World().Log().Error(text);
    else
        std::rethrow_exception(error);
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
        // The flag is set before the hook: if OnEnable calls SetEnabled(false), the nested Sync
        // sees it and runs OnDisable.
        c._enableNotified = true;
        Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!should && c._enableNotified) {
        c._enableNotified = false;
        Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void ComponentHooks::Start(Component& c) {
    if (c._started) return;
    // Set first, so a Start that fails is not repeated.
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
    // Set before Sync, which therefore runs OnDisable if OnEnable had run. OnDestroy follows only
    // for an awoken component, and Life() expires last, so it is still valid inside both hooks.
    c._destroyed = true;
    if (c._node) {
        c._node->MarkChanged();
        c._node->World().OnDestroyed(c);
    }
    Sync(c);
    if (c._awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c._life.End();
}

}  // namespace precinct::platform
