/*
 * Keeps a tree of owned nodes consistent while nodes are created, moved, hidden and destroyed, and
 * calls component hooks as their state changes. Each node is held by its parent's child list or
 * its scene's root list, and moves take it out through Detach before inserting it elsewhere.
 * Structural changes mark the affected ancestors and the world as changed, then activity is
 * recomputed downwards where it can differ. Destruction flags the whole subtree first, runs the
 * hooks, and finally hands the memory to the world's graveyard. World transforms are not cached
 * but computed through the parents on each call.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/ComponentHooks.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::platform {

namespace {

// Splits a path on "/", dropping empty parts.
std::vector<std::string_view> SplitPath(std::string_view path) {
    // The parts are views into the caller's text, which must outlive them. "/A//B/" gives "A" and
    // "B", so a leading slash has no special meaning here.
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// "/" separates names in paths, so a name containing it could not be matched by Find.
void CheckName(const std::string& name) {
    if (name.find('/') != std::string::npos) throw SceneError("a node name cannot contain '/': '" + name + "'");
}

}  // namespace

Node::Node(std::string name, Scene& scene, Node* parent) : _name(std::move(name)), _scene(&scene), _parent(parent) {
    CheckName(_name);
    // A root has no parent to hide it and starts active.
    _activeInHierarchy = !parent || parent->_activeInHierarchy;
    // Inherited so that nodes added under a tree still being built also hold back their hooks.
    _constructing = parent && parent->_constructing;
}

Node::~Node() {
    // Components held outside the tree outlive their node detached.
    for (auto& c : _components) c->_node = nullptr;
}

void Node::SetName(std::string name) {
    CheckName(name);
    _name = std::move(name);
}

SceneWorld& Node::World() const { return _scene->World(); }

Node& Node::Child(std::size_t index) const {
    if (index >= _children.size())
        throw NotFoundError("'" + Path() + "' has no child " + std::to_string(index) + " (it has " +
                            std::to_string(_children.size()) + ")");
    return *_children[index];
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> list;
    list.reserve(_children.size());
    for (const auto& c : _children) list.push_back(c.get());
    return list;
}

Node& Node::CreateChild(std::string name) {
    if (_destroyed) throw SceneError("cannot add a child to the destroyed node '" + _name + "'");
    // The new node starts with its changed flag set. Its ancestors must be marked too, or a walk
    // up from it later could stop early.
    MarkChanged();
    _children.push_back(std::unique_ptr<Node>(new Node(std::move(name), *_scene, this)));
    return *_children.back();
}

// Hands ownership to the caller; dropping the result frees the subtree. _parent and _scene are
// left as they were, so the caller must update them if the node goes elsewhere.
std::unique_ptr<Node> Node::Detach() {
    auto& owner = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(owner.begin(), owner.end(), [this](const auto& n) { return n.get() == this; });
    if (it == owner.end()) throw SceneError("'" + _name + "' is not in the tree");
    auto self = std::move(*it);
    owner.erase(it);
    return self;
}

void Node::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

// All checks come before the first change, so a refused move leaves the tree intact.
void Node::SetParent(Node* parent, std::optional<std::size_t> index) {
    if (_destroyed) throw SceneError("cannot move the destroyed node '" + _name + "'");
    if (parent && (parent == this || parent->IsDescendantOf(*this)))
        throw SceneError("cannot move '" + Path() + "' under its own subtree");
    if (parent && parent->_destroyed) throw SceneError("cannot move '" + Path() + "' under a destroyed node");
    Scene& target = parent ? *parent->_scene : *_scene;
    if (_parent) _parent->MarkChanged();
    // World() goes through _scene, so this notes the change in the world being left, which also
    // covers roots with no parent to mark. MarkChanged below runs after the scene is updated and
    // reaches the destination.
    World().NoteChange();
    // Detach finds the owning list through _parent, so _parent must still be the old one here.
    auto self = Detach();
    auto& owner = parent ? parent->_children : target._roots;
    // The index counts positions after this node has been removed, and a larger one means last.
    std::size_t at = std::min(index.value_or(owner.size()), owner.size());
    owner.insert(owner.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    _parent = parent;
    if (&target != _scene) SetSceneRecursive(target);
    MarkChanged();
    // Activity depends on the new parent, so a visible node moved under a hidden one is switched
    // off here.
    RefreshActiveInHierarchy();
}

// Also returns 0 when the node is not in its owner's list, so 0 alone does not prove that it is
// first.
std::size_t Node::SiblingIndex() const {
    const auto& owner = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < owner.size(); ++i)
        if (owner[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (_destroyed) return;
    MarkChanged();
    auto& owner = _parent ? _parent->_children : _scene->_roots;
    auto self = Detach();
    // Clamped after removal, so the index is the final position: in A, B, C, moving A to 2 leaves
    // B, C and inserts A at the end.
    std::size_t at = std::min(index, owner.size());
    owner.insert(owner.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == &ancestor) return true;
    return false;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Marked even when a hidden ancestor means the node's effective state stays the same.
    MarkChanged();
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

bool Node::HooksSuspended() const { return _constructing; }

void Node::MarkChanged() {
    World().NoteChange();
    // A changed node's ancestors are changed too: the walk up stops at the first one already marked.
    _subtreeChanged = true;
    for (Node* n = _parent; n && !n->_subtreeChanged; n = n->_parent) n->_subtreeChanged = true;
}

void Node::RefreshActiveInHierarchy() {
    bool now = !_destroyed && _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // Descendants take only this flag from above, so if it is unchanged nothing below can change
    // and no hooks are needed.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    SyncComponents();
    // Children() returns a copy, so hooks may alter the tree during the walk. The test skips
    // children that a hook has destroyed or moved elsewhere.
    for (Node* child : Children())
        if (!child->_destroyed && child->_parent == this) child->RefreshActiveInHierarchy();
}

void Node::SyncComponents() {
    // Works on a copy of the list, so a hook can attach components without breaking the loop.
    for (Component* c : Components())
        if (c->_node == this) ComponentHooks::Sync(*c);
}

std::string Node::Path() const {
    if (!_parent) return _name;
    return _parent->Path() + "/" + _name;
}

// An empty path gives this node. ".." above a root gives null, and among siblings with the same
// name the first wins.
Node* Node::Find(std::string_view relativePath) const {
    const Node* at = this;
    for (auto part : SplitPath(relativePath)) {
        if (part == "..") {
            at = at->_parent;
        } else if (part != ".") {
            const Node* next = nullptr;
            for (const auto& c : at->_children)
                if (c->_name == part) {
                    next = c.get();
                    break;
                }
            at = next;
        }
        if (!at) return nullptr;
    }
    return const_cast<Node*>(at);
}

Node& Node::Require(std::string_view relativePath) const {
    if (Node* n = Find(relativePath)) return *n;
    throw NotFoundError("no node '" + std::string(relativePath) + "' under '" + Path() + "'");
}

// Scales the local position by the parent's world scale, rotates it about Z, then adds the
// parent's position. With a parent at (10, 0), turned 90 degrees and scaled by 2, local (1, 0)
// becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Node::WorldPosition() const {
    if (!_parent) return _transform.LocalPosition;
    Vec3 scale = _parent->WorldScale();
    float radians = _parent->WorldRotation() * std::numbers::pi_v<float> / 180.0f;
    Vec3 p = _transform.LocalPosition;
    p = {p.X * scale.X, p.Y * scale.Y, p.Z * scale.Z};
    float c = std::cos(radians), s = std::sin(radians);
    Vec3 rotated{p.X * c - p.Y * s, p.X * s + p.Y * c, p.Z};
    return _parent->WorldPosition() + rotated;
}

// Undoes the steps of WorldPosition in reverse order: subtract, rotate back, divide by scale. For
// the same parent, (10, 2) gives (0, 2), then (2, 0), then (1, 0).
void Node::SetWorldPosition(Vec3 p) {
    if (!_parent) {
        _transform.LocalPosition = p;
        return;
    }
    Vec3 d = p - _parent->WorldPosition();
    float radians = -_parent->WorldRotation() * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    Vec3 unrotated{d.X * c - d.Y * s, d.X * s + d.Y * c, d.Z};
    Vec3 scale = _parent->WorldScale();
    // A parent scale of 0 puts every local value at the same place on that axis, so 0 is stored
    // rather than dividing by it.
    auto divide = [](float v, float k) { return k == 0 ? 0.0f : v / k; };
    _transform.LocalPosition = {divide(unrotated.X, scale.X), divide(unrotated.Y, scale.Y),
                                divide(unrotated.Z, scale.Z)};
}

// Degrees are summed without wrapping: 350 under 20 gives 370.
float Node::WorldRotation() const { return _transform.LocalRotation + (_parent ? _parent->WorldRotation() : 0.0f); }

Vec3 Node::WorldScale() const {
    Vec3 s = _transform.LocalScale;
    if (!_parent) return s;
    Vec3 p = _parent->WorldScale();
    return {s.X * p.X, s.Y * p.Y, s.Z * p.Z};
}

Component& Node::Attach(std::shared_ptr<Component> component, std::string typeName) {
    if (_destroyed) throw SceneError("cannot add " + typeName + " to the destroyed node '" + _name + "'");
    if (!component) throw SceneError("cannot attach an empty component to '" + Path() + "'");
    if (component->_node) throw SceneError("the component " + typeName + " is already attached");
    component->_node = this;
    component->_typeName = std::move(typeName);
    const Component& dynamic = *component;
    // typeid on a reference to a polymorphic object gives its most derived type, so the slot is
    // that of the concrete class even though the pointer is to Component.
    component->_typeSlot = component_cast::SlotOf(typeid(dynamic));
    _components.push_back(std::move(component));
    // Refers to the component itself, not the vector's slot, so it stays valid if Awake attaches
    // more components and the vector grows.
    Component& added = *_components.back();
    MarkChanged();
    World().OnAttached(added);
    // While a tree is being built, the hooks wait until its properties are set.
    if (!HooksSuspended()) {
        ComponentHooks::Awake(added);
        ComponentHooks::Sync(added);
    }
    return added;
}

std::vector<Component*> Node::Components() const {
    std::vector<Component*> list;
    list.reserve(_components.size());
    for (const auto& c : _components) list.push_back(c.get());
    return list;
}

void Node::AppendChildren(std::vector<Node*>& out) const {
    for (const auto& c : _children) out.push_back(c.get());
}

void Node::AppendComponents(std::vector<Component*>& out) const {
    for (const auto& c : _components) out.push_back(c.get());
}

void Node::MarkDestroyed() {
    _destroyed = true;
    _activeInHierarchy = false;
    for (auto& child : _children) child->MarkDestroyed();
}

void Node::Destroy() {
    // Also ends a nested call, when a hook destroys this node or one below it.
    if (_destroyed) return;
    if (_parent) _parent->MarkChanged();
    World().NoteChange();
    // Every component of the subtree hears OnDisable, then OnDestroy, before any memory goes.
    std::vector<Node*> subtree;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        subtree.push_back(n);
        // Children are pushed last to first so that the stack yields them in sibling order, each
        // followed by its own subtree.
        for (auto it = n->_children.rbegin(); it != n->_children.rend(); ++it) stack.push_back(it->get());
    }
    // Must come before the hooks: Sync then finds every node inactive, and CreateChild, Attach and
    // SetParent refuse these nodes, so the collected list stays complete.
    MarkDestroyed();
    for (Node* n : subtree)
        for (Component* c : n->Components()) ComponentHooks::Sync(*c);
    for (Node* n : subtree)
        for (Component* c : n->Components()) ComponentHooks::Destroy(*c);
    // Life ends after the hooks, so references to these nodes still resolve while OnDisable and
    // OnDestroy run.
    for (Node* n : subtree) n->_life.End();
    // The graveyard keeps the detached subtree allocated, so raw pointers to it remain usable
    // until it is collected.
    World()._graveyard.push_back(Detach());
}

}  // namespace precinct::platform
