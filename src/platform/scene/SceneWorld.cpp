/*
 * Owns the scenes, walks their nodes each frame and delays the freeing of whatever was destroyed.
 * Unloading destroys a scene's nodes at once but parks the scene object until CollectDestroyed, so
 * pointers held by a running walk or loop stay readable. Update and LateUpdate share one recursive
 * walk that tolerates hooks changing the tree, and its depth counter is what makes
 * CollectDestroyed and the loader refuse to run in between. Separately, lists of components of
 * chosen types are filled by one scan and then kept current as components attach and are
 * destroyed.
 */
#include "platform/scene/SceneWorld.h"

#include <algorithm>

#include "platform/scene/ComponentHooks.h"

namespace precinct::platform {

Scene::Scene(std::string name, SceneWorld& world, bool persistent)
    : _name(std::move(name)), _world(world), _persistent(persistent) {}

Scene::~Scene() = default;

Node& Scene::CreateRoot(std::string name) {
    if (_unloaded) throw SceneError("cannot add '" + name + "' to the unloaded scene '" + _name + "'");
    // Each structural change moves the stamp, so a reader comparing two stamps does not miss a new
    // root.
    _world.NoteChange();
    _roots.push_back(std::unique_ptr<Node>(new Node(std::move(name), *this, nullptr)));
    return *_roots.back();
}

std::vector<Node*> Scene::Roots() const {
    std::vector<Node*> list;
    list.reserve(_roots.size());
    for (const auto& r : _roots) list.push_back(r.get());
    return list;
}

Node* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/Hud/Panel/Title" the leading slash is already gone, so rootName is "Hud" and rest is
    // "Panel/Title". A path of just "Hud" has an empty rest and gives the root itself.
    auto slash = path.find('/');
    auto rootName = path.substr(0, slash);
    auto rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& r : _roots)
        if (r->Name() == rootName) {
            if (rest.empty()) return r.get();
            // Roots may share a name, so a miss below one goes on to the next root of that name
            // instead of ending the search.
            if (Node* found = r->Find(rest)) return found;
        }
    return nullptr;
}

SceneWorld::SceneWorld(ILog& log, IPersistentCallInvoker* invoker)
    : _log(log), _invoker(invoker), _persistent(new Scene("DontDestroyOnLoad", *this, true)) {}

SceneWorld::~SceneWorld() {
    // Every component hears OnDisable and OnDestroy before anything is freed.
    while (!_loaded.empty()) UnloadScene(*_loaded.back());
    for (Node* root : _persistent->Roots()) root->Destroy();
    _graveyard.clear();
    _componentGraveyard.clear();
    _unloadedScenes.clear();
}

std::vector<Scene*> SceneWorld::LoadedScenes() const {
    std::vector<Scene*> list;
    for (const auto& s : _loaded) list.push_back(s.get());
    return list;
}

std::vector<Scene*> SceneWorld::AllScenes() const {
    std::vector<Scene*> list{_persistent.get()};
    for (const auto& s : _loaded) list.push_back(s.get());
    return list;
}

Scene* SceneWorld::FindScene(std::string_view name) const {
    for (const auto& s : _loaded)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene& SceneWorld::ActiveScene() const {
    if (!_active) throw SceneError("no scene is loaded");
    return *_active;
}

void SceneWorld::SetActiveScene(Scene& scene) {
    if (scene._persistent || scene._unloaded || &scene._world != this)
        throw SceneError("'" + scene.Name() + "' cannot be the active scene");
    _active = &scene;
}

Scene& SceneWorld::CreateScene(std::string name) {
    NoteChange();
    // Scene's constructor is private, which std::make_unique could not reach, so the object is
    // made with new.
    _loaded.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), *this, false)));
    if (!_active) _active = _loaded.back().get();
    return *_loaded.back();
}

void SceneWorld::UnloadScene(Scene& scene) {
    if (scene._persistent) throw SceneError("the persistent scene is never unloaded");
    auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& s) { return s.get() == &scene; });
    // A scene that was already unloaded is no longer in the list, so a second call does nothing.
    if (it == _loaded.end()) return;
    NoteChange();
    // Roots returns a copy, so the loop does not depend on the scene's own list staying unchanged
    // while nodes are destroyed.
    for (Node* root : scene.Roots()) root->Destroy();
    scene._unloaded = true;
    // Parked, not freed: the caller's reference is still used below, and loops over a copied scene
    // list may still hold the pointer.
    _unloadedScenes.push_back(std::move(*it));
    _loaded.erase(it);
    // The most recently loaded scene takes over: with A, B and C loaded and B active, unloading B
    // makes C active.
    if (_active == &scene) _active = _loaded.empty() ? nullptr : _loaded.back().get();
}

void SceneWorld::DontDestroyOnLoad(Node& root) {
    if (root.Destroyed()) throw SceneError("cannot keep the destroyed node '" + root.Name() + "'");
    if (root.Parent()) throw SceneError("only a root node can survive loads: '" + root.Path() + "'");
    if (root._scene == _persistent.get()) return;
    NoteChange();
    // Ownership rests in this local while the whole subtree is pointed at its new scene, and
    // passes to the persistent scene last.
    auto owned = root.Detach();
    root.SetSceneRecursive(*_persistent);
    _persistent->_roots.push_back(std::move(owned));
}

Node* SceneWorld::Find(std::string_view path) const {
    for (const auto& s : _loaded)
        if (Node* n = s->Find(path)) return n;
    return _persistent->Find(path);
}

Node& SceneWorld::Require(std::string_view path) const {
    if (Node* n = Find(path)) return *n;
    throw NotFoundError("no node '" + std::string(path) + "' in the loaded scenes");
}

namespace {

// Enabled, not destroyed, still on this node, and the node still active: an earlier hook of the walk
// may have changed any of them.
bool StillActiveOn(const Component& c, const Node& node) {
    return c.Enabled() && !c.Destroyed() && c.Attached() && &c.GetNode() == &node && node.ActiveInHierarchy();
}

// Hooks may add, move or destroy nodes and components: each node's components and children are taken
// as they are when the walk reaches it, into shared scratch lists (each level appends its own part and
// trims it off again, so no node allocates), and each is checked to still belong there when its turn comes.
template <class Hook>
void WalkNode(Node& node, Hook& hook, WalkScratch& scratch) {
    // An inactive node cuts off its whole subtree, since the children are reached only through it.
    if (!node.ActiveInHierarchy()) return;
    const std::size_t firstComponent = scratch.Components.size();
    node.AppendComponents(scratch.Components);
    const std::size_t endComponent = scratch.Components.size();
    // The range is fixed before the first hook, so a component added to this node by a hook waits
    // for the next walk. Access is by index because a walk started inside a hook may append to the
    // same vector and reallocate it.
    for (std::size_t i = firstComponent; i < endComponent; ++i) {
        Component* c = scratch.Components[i];
        if (StillActiveOn(*c, node)) hook(*c);
    }
    scratch.Components.resize(firstComponent);
    // If this node's two children take slots 0 and 1, the first child's own children start at slot
    // 2 and are trimmed off before slot 1 is read.
    const std::size_t firstChild = scratch.Children.size();
    node.AppendChildren(scratch.Children);
    const std::size_t endChild = scratch.Children.size();
    for (std::size_t i = firstChild; i < endChild; ++i) {
        Node* child = scratch.Children[i];
        // A child that an earlier hook moved to another parent is skipped here.
        if (child->Parent() == &node) WalkNode(*child, hook, scratch);
    }
    scratch.Children.resize(firstChild);
}

// A counter and not a flag, so the end of a nested walk does not hide the outer one. The
// destructor also lowers it when a hook's exception leaves the walk.
struct WalkDepth {
    int& depth;
    explicit WalkDepth(int& d) : depth(d) { ++depth; }
    ~WalkDepth() { --depth; }
};

}  // namespace

template <class Hook>
void SceneWorld::Walk(Hook&& hook) {
    WalkDepth guard(_walkDepth);
    // AllScenes is a copy, so a scene created by a hook waits for the next walk.
    for (Scene* scene : AllScenes())
        for (Node* root : scene->Roots())
            if (!root->Destroyed() && !root->HooksSuspended()) WalkNode(*root, hook, _walkScratch);
}

void SceneWorld::Update(float delta) {
    Walk([delta](Component& c) {
        if (!c._awoken) return;
        ComponentHooks::Start(c);
        // Start may have disabled or destroyed the component, so its state is asked again before
        // Update.
        if (c.IsActiveAndEnabled()) ComponentHooks::Update(c, delta);
    });
}

void SceneWorld::LateUpdate(float delta) {
    Walk([delta](Component& c) {
        // A component that appears after Update has passed its node is not started yet, so its
        // first LateUpdate waits until Update has reached it.
        if (c._started) ComponentHooks::LateUpdate(c, delta);
    });
}

std::vector<Component*>* SceneWorld::TrackedList(std::uint32_t slot) {
    for (auto& t : _tracked)
        if (t.Slot == slot) return &t.Components;
    return nullptr;
}

void SceneWorld::TrackComponents(const std::type_info& type) {
    const std::uint32_t slot = component_cast::SlotOf(type);
    // A second request for a type must not scan again, or each component would be listed twice.
    if (TrackedList(slot)) return;
    auto& list = _tracked.emplace_back(TrackedType{slot, {}}).Components;
    std::vector<Node*> stack;
    for (Scene* scene : AllScenes())
        for (Node* root : scene->Roots()) stack.push_back(root);
    // An explicit stack replaces recursion here; inactive nodes are scanned too, as tracking does
    // not depend on being enabled.
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (Component* c : n->Components())
            if (c->DynamicTypeSlot() == slot && !c->Destroyed()) list.push_back(c);
        for (Node* child : n->Children()) stack.push_back(child);
    }
}

const std::vector<Component*>& SceneWorld::Tracked(const std::type_info& type) const {
    // Untracked types share one static empty list, so the returned reference stays valid.
    static const std::vector<Component*> none;
    const std::uint32_t slot = component_cast::SlotOf(type);
    for (const auto& t : _tracked)
        if (t.Slot == slot) return t.Components;
    return none;
}

void SceneWorld::OnAttached(Component& c) {
    if (_tracked.empty()) return;
    if (auto* list = TrackedList(c.DynamicTypeSlot())) list->push_back(&c);
}

void SceneWorld::OnDestroyed(Component& c) {
    if (_tracked.empty()) return;
    // Erasing shifts the entries, so a caller that destroys components while looping over Tracked
    // must loop over a copy.
    if (auto* list = TrackedList(c.DynamicTypeSlot())) std::erase(*list, &c);
}

void SceneWorld::CollectDestroyed() {
    // A walk holds raw pointers to nodes and components in its scratch lists, and freeing them now
    // would leave those dangling.
    if (InUpdateWalk()) throw SceneError("destroyed nodes are freed between frames, not inside an update walk");
    _graveyard.clear();
    _componentGraveyard.clear();
    _unloadedScenes.clear();
}

}  // namespace precinct::platform
