// The base of everything attached to a scene node: widgets, bindings, view models, scene behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/log/TypeName.h"
#include "platform/scene/Signal.h"

namespace precinct::platform {

class Node;

// Lifecycle, in order: Awake once when the component is created (for template objects: after the whole
// template is built and its properties set); OnEnable / OnDisable whenever it becomes enabled and
// active in the hierarchy, or stops being so; Start before its first Update; Update and LateUpdate
// each frame while enabled and active; OnDestroy once when it or its node is destroyed. A failing hook
// is logged with the node's path and the component's type; the other components go on.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The node this component is attached to. Throws when it was never attached.
    Node& GetNode() const;
    bool Attached() const { return _node != nullptr; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, its node active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    // Awake has run (template components wake once the whole template is built).
    bool IsAwake() const { return _awoken; }

    // The registered type name for template-made components, else the class name.
    const std::string& TypeName() const { return _typeName; }
    // The number of its dynamic type, for typed lookups (see ComponentCast.h); 0 until attached.
    std::uint32_t DynamicTypeSlot() const { return _typeSlot; }
    bool Destroyed() const { return _destroyed; }
    // Expires when the component is destroyed.
    std::weak_ptr<const void> Life() const { return _life.Weak(); }
    // Runs OnDisable (if enabled) and OnDestroy, and detaches it from its node.
    void Destroy();

    // Shared ownership for holders outside the tree (a container that hands out a window). The node
    // still decides its life: once the node is freed (or the component destroyed), the component is
    // detached and GetNode() throws instead of reaching freed memory.
    template <class T>
    std::shared_ptr<T> SharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

protected:
    Component() = default;

    // Tells the scene world that a property others read (a rectangle, a layout setting) has changed;
    // see SceneWorld::ChangeStamp.
    void NotifyChanged();
    // Assigns and notifies, when the value differs.
    template <class V>
    void SetNotifying(V& field, const V& value) {
        if (field == value) return;
        field = value;
        NotifyChanged();
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*delta*/) {}
    virtual void LateUpdate(float /*delta*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class SceneWorld;
    friend struct ComponentHooks;

    Node* _node = nullptr;
    std::string _typeName;
    std::uint32_t _typeSlot = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableNotified = false;  // OnEnable ran without a matching OnDisable yet
    bool _destroyed = false;
    LifeToken _life;
};

}  // namespace precinct::platform
