// A scene object: a named node in a tree, with an active flag, a transform and components.
//
// Nodes are owned by their parent (roots by their scene). Destroying a node takes its subtree out of
// the tree at once and runs OnDisable/OnDestroy; the memory is freed later by SceneWorld::CollectDestroyed,
// between frames, so pointers held during the current frame stay valid (check Destroyed()).
// Use NodeRef to keep a reference across frames.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/SceneErrors.h"
#include "platform/scene/Transform.h"

namespace precinct::platform {

class Scene;
class SceneWorld;

class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& Name() const { return _name; }
    void SetName(std::string name);

    Node* Parent() const { return _parent; }
    Scene& GetScene() const { return *_scene; }
    SceneWorld& World() const;

    // Children in sibling order.
    std::size_t ChildCount() const { return _children.size(); }
    Node& Child(std::size_t index) const;
    std::vector<Node*> Children() const;
    Node& CreateChild(std::string name);
    // Moves this node under parent (null: a root of its current scene), at index (default: last).
    // Local transform and layout values are kept. Throws on a cycle.
    void SetParent(Node* parent, std::optional<std::size_t> index = std::nullopt);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsDescendantOf(const Node& ancestor) const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Names from the root of its scene, joined by "/".
    std::string Path() const;
    // A descendant by relative path ("Window/OkButton"); ".." steps up. Null when there is none.
    Node* Find(std::string_view relativePath) const;
    // The same, throwing NotFoundError naming the path.
    Node& Require(std::string_view relativePath) const;

    Transform& LocalTransform() { return _transform; }
    const Transform& LocalTransform() const { return _transform; }
    Vec3 WorldPosition() const;
    // Moves the node so that its world position becomes p (its local position changes).
    void SetWorldPosition(Vec3 p);
    float WorldRotation() const;
    Vec3 WorldScale() const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component), ShortTypeName(typeid(T)));
        return ref;
    }
    // Attaches a component made elsewhere (the template instantiator), under a type name for logs.
    Component& Attach(std::shared_ptr<Component> component, std::string typeName);
    Component& Attach(std::unique_ptr<Component> component, std::string typeName) {
        return Attach(std::shared_ptr<Component>(std::move(component)), std::move(typeName));
    }

    // The first component of type T (or derived from it), else null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = component_cast::As<T>(c.get())) return t;
        return nullptr;
    }
    // The first enabled component of type T, else null.
    template <class T>
    T* GetEnabledComponent() const {
        for (const auto& c : _components)
            if (c->Enabled())
                if (auto* t = component_cast::As<T>(c.get())) return t;
        return nullptr;
    }
    // Calls fn(T&) for each component of type T, in order, without collecting them.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (const auto& c : _components)
            if (auto* t = component_cast::As<T>(c.get())) fn(*t);
    }
    // The same, throwing NotFoundError naming the node and the type.
    template <class T>
    T& RequireComponent() const {
        if (auto* t = GetComponent<T>()) return *t;
        throw NotFoundError("'" + Path() + "' has no " + ShortTypeName(typeid(T)));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* t = component_cast::As<T>(c.get())) found.push_back(t);
        return found;
    }
    // On this node or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // This node and its descendants in pre-order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    std::vector<Component*> Components() const;
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }
    // The same lists appended to out, for walks that reuse one list.
    void AppendChildren(std::vector<Node*>& out) const;
    void AppendComponents(std::vector<Component*>& out) const;

    // Whether something in this subtree changed since the flag was last cleared: a node added, moved,
    // reordered, shown or hidden, a component attached, destroyed, enabled or disabled, or a
    // component's NotifyChanged. New nodes start changed. The screen layout clears it on the nodes it
    // lays out, and skips a subtree that is unchanged and laid out against the same rectangle.
    bool SubtreeChanged() const { return _subtreeChanged; }
    void ClearSubtreeChanged() { _subtreeChanged = false; }

    // Takes the subtree out of its tree and ends its components (see the file comment).
    void Destroy();
    bool Destroyed() const { return _destroyed; }
    // Expires when the node is destroyed.
    std::weak_ptr<const void> Life() const { return _life.Weak(); }

private:
    friend class Scene;
    friend class SceneWorld;
    friend class Component;
    friend class Instantiator;
    friend struct ComponentHooks;

    Node(std::string name, Scene& scene, Node* parent);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = component_cast::As<T>(c.get())) found.push_back(t);
        for (const auto& child : _children) child->CollectInChildren<T>(found, includeInactive);
    }

    std::unique_ptr<Node> Detach();
    void SetSceneRecursive(Scene& scene);
    void RefreshActiveInHierarchy();
    void SyncComponents();
    void MarkDestroyed();
    // Marks this node and its ancestors changed and moves the world's change stamp.
    void MarkChanged();
    bool HooksSuspended() const;

    std::string _name;
    Scene* _scene;
    Node* _parent;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Transform _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _constructing = false;  // built by the instantiator; hooks wait until it is done
    bool _subtreeChanged = true;
    LifeToken _life;
};

// A reference to a node or component that knows when it is destroyed (Get() is then null).
template <class T>
class LifeRef {
public:
    LifeRef() = default;
    LifeRef(T* object) : _object(object), _life(object ? object->Life() : std::weak_ptr<const void>()) {}  // NOLINT
    LifeRef(T& object) : LifeRef(&object) {}                                                               // NOLINT
    T* Get() const { return _life.expired() ? nullptr : _object; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _life;
};

using NodeRef = LifeRef<Node>;
template <class T>
using ComponentRef = LifeRef<T>;

}  // namespace precinct::platform
