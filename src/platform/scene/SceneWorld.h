// The loaded scenes and the scene that survives loads, with the per-frame walks over their nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

namespace precinct::platform {

class IPersistentCallInvoker;

// The lists a walk over the tree reuses from frame to frame.
struct WalkScratch {
    std::vector<Component*> Components;
    std::vector<Node*> Children;
};

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    SceneWorld& World() const { return _world; }
    bool IsPersistent() const { return _persistent; }
    bool Unloaded() const { return _unloaded; }

    Node& CreateRoot(std::string name);
    std::vector<Node*> Roots() const;
    // A node by path whose first name is a root of this scene. Null when there is none.
    Node* Find(std::string_view path) const;

private:
    friend class SceneWorld;
    friend class Node;
    Scene(std::string name, SceneWorld& world, bool persistent);

    std::string _name;
    SceneWorld& _world;
    bool _persistent;
    bool _unloaded = false;
    std::vector<std::unique_ptr<Node>> _roots;
};

class SceneWorld {
public:
    // The invoker resolves method names that templates set as event listeners (see SceneEvent); without
    // one such listeners fail, logged, when their event is raised.
    explicit SceneWorld(ILog& log, IPersistentCallInvoker* invoker = nullptr);
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;
    ~SceneWorld();

    ILog& Log() const { return _log; }
    IPersistentCallInvoker* CallInvoker() const { return _invoker; }

    // The scene whose objects survive every load.
    Scene& Persistent() { return *_persistent; }
    // Loaded scenes in load order (the persistent scene is not one of them).
    std::vector<Scene*> LoadedScenes() const;
    // The persistent scene first, then the loaded ones: the order of every walk.
    std::vector<Scene*> AllScenes() const;
    Scene* FindScene(std::string_view name) const;

    // Where objects made without a parent go. Throws SceneError when no scene is loaded.
    Scene& ActiveScene() const;
    Scene* FindActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene);

    // Scene management for the loader (and tests): a new empty loaded scene, and unloading one.
    Scene& CreateScene(std::string name);
    void UnloadScene(Scene& scene);

    // Moves a root node (with its subtree) into the persistent scene.
    void DontDestroyOnLoad(Node& root);

    // A node by path across all scenes: the first name is a root (loaded scenes first, in load order).
    Node* Find(std::string_view path) const;
    Node& Require(std::string_view path) const;

    // Start (once) and Update on every enabled component of every active node.
    void Update(float delta);
    void LateUpdate(float delta);
    bool InUpdateWalk() const { return _walkDepth > 0; }

    // A counter that moves whenever something the screen layout reads may have changed: nodes made,
    // moved, reordered, shown, hidden or destroyed, components attached, destroyed, enabled or
    // disabled, scenes loaded or unloaded, and whatever components report with NotifyChanged. Equal
    // readings mean nothing of that happened in between.
    std::uint64_t ChangeStamp() const { return _changeStamp; }
    void NoteChange() { ++_changeStamp; }

    // Keeps a list of the attached components whose dynamic type is exactly `type` (those attached
    // already included), until each is destroyed; in no particular order.
    void TrackComponents(const std::type_info& type);
    const std::vector<Component*>& Tracked(const std::type_info& type) const;

    // Frees destroyed nodes and unloaded scenes. Call between frames, never inside a walk or a hook.
    void CollectDestroyed();
    std::size_t PendingDestroyedCount() const { return _graveyard.size() + _componentGraveyard.size(); }

private:
    friend class Node;
    friend class Component;
    friend class Scene;
    friend struct ComponentHooks;

    template <class Hook>
    void Walk(Hook&& hook);
    void OnAttached(Component& c);
    void OnDestroyed(Component& c);
    std::vector<Component*>* TrackedList(std::uint32_t slot);

    ILog& _log;
    IPersistentCallInvoker* _invoker;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _loaded;
    Scene* _active = nullptr;
    int _walkDepth = 0;
    std::vector<std::unique_ptr<Node>> _graveyard;
    std::vector<std::shared_ptr<Component>> _componentGraveyard;
    std::vector<std::unique_ptr<Scene>> _unloadedScenes;
    std::uint64_t _changeStamp = 0;
    WalkScratch _walkScratch;
    struct TrackedType {
        std::uint32_t Slot;
        std::vector<Component*> Components;
    };
    std::vector<TrackedType> _tracked;
};

}  // namespace precinct::platform
