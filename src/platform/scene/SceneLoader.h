// Scenes by name, loaded alone or added. A load is only requested during the frame; the frame loop
// applies the requests between frames (ApplyPending), never inside an update walk.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Signal.h"

namespace precinct::platform {

enum class LoadSceneMode {
    Single,    // unload every loaded scene first (the persistent scene stays), then load
    Additive,  // load beside the loaded scenes
};

// Fills a freshly created, empty scene with its objects. While it runs, the scene is the active one.
using SceneBuilder = std::function<void(Scene& scene)>;

// The state of one requested load. A task should wrap it (complete on Completed) once tasks exist.
class SceneLoadRequest {
public:
    enum class State { Pending, Loaded, Failed };

    SceneLoadRequest(std::string name, LoadSceneMode mode) : _name(std::move(name)), _mode(mode) {}
    const std::string& Name() const { return _name; }
    LoadSceneMode Mode() const { return _mode; }
    State GetState() const { return _state; }
    bool IsDone() const { return _state != State::Pending; }
    // The loaded scene, while it stays loaded; null otherwise.
    Scene* LoadedScene() const { return _scene && !_scene->Unloaded() ? _scene : nullptr; }
    const std::string& Error() const { return _error; }
    // Raised once, when the request is applied (loaded or failed).
    Signal<const SceneLoadRequest&>& Completed() { return _completed; }

private:
    friend class SceneLoader;
    std::string _name;
    LoadSceneMode _mode;
    State _state = State::Pending;
    Scene* _scene = nullptr;
    std::string _error;
    Signal<const SceneLoadRequest&> _completed;
};

class SceneLoader {
public:
    SceneLoader(SceneWorld& world, ILog& log) : _world(world), _log(log) {}

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const { return _builders.contains(name); }

    // Queues a load; throws SceneError at once for a name that is not registered.
    std::shared_ptr<SceneLoadRequest> Load(std::string_view name, LoadSceneMode mode);
    // Queues the unload of a loaded scene by name (nothing happens when it is not loaded then).
    void Unload(std::string_view name);
    bool HasPending() const { return !_pending.empty(); }

    // Applies the requests queued so far, in order. Requests made while applying wait for the next call.
    // Throws SceneError when called inside an update walk.
    void ApplyPending();
    // Fails every queued load with the reason (their Completed is raised) and drops queued unloads:
    // for a reset, after which nothing asked for before may still arrive.
    void CancelPending(const std::string& reason);
    // Unloads every loaded scene now (the persistent scene stays). Throws SceneError inside an update walk.
    void UnloadAll();

    // Raised after a scene was built; the listeners' failures are logged.
    Signal<Scene&>& SceneLoaded() { return _sceneLoaded; }
    // Raised before a scene's objects are destroyed.
    Signal<Scene&>& SceneUnloading() { return _sceneUnloading; }

private:
    struct Pending {
        std::shared_ptr<SceneLoadRequest> LoadRequest;  // null: an unload
        std::string UnloadName;
    };
    void Apply(SceneLoadRequest& request);
    void Complete(SceneLoadRequest& request);
    void UnloadNow(Scene& scene);
    void Notify(Signal<Scene&>& signal, Scene& scene, const char* what);

    SceneWorld& _world;
    ILog& _log;
    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::vector<Pending> _pending;
    bool _applying = false;
    Signal<Scene&> _sceneLoaded;
    Signal<Scene&> _sceneUnloading;
};

}  // namespace precinct::platform
