/*
 * Queues scene loads and unloads by name and carries them out later in one batch. Load and Unload
 * only append to the pending list; ApplyPending takes that list over and runs each entry through
 * Apply or UnloadNow, which drive the SceneWorld. A load ends as Loaded or Failed in its shared
 * request, and a builder's exception is turned into that request's error instead of reaching the
 * frame loop.
 */
#include "platform/scene/SceneLoader.h"

namespace precinct::platform {

void SceneLoader::Register(std::string name, SceneBuilder builder) {
    if (!builder) throw SceneError("the scene '" + name + "' needs a builder");
    if (_builders.contains(name)) throw SceneError("the scene '" + name + "' is already registered");
    _builders.emplace(std::move(name), std::move(builder));
}

std::shared_ptr<SceneLoadRequest> SceneLoader::Load(std::string_view name, LoadSceneMode mode) {
    // Apply dereferences the builder look-up without a check, so an unknown name must be stopped
    // here. Builders are not removed once registered, which keeps the check valid until the
    // request is applied.
    if (!IsRegistered(name)) throw SceneError("no scene '" + std::string(name) + "' is registered");
    auto request = std::make_shared<SceneLoadRequest>(std::string(name), mode);
    _pending.push_back({request, {}});
    return request;
}

void SceneLoader::Unload(std::string_view name) { _pending.push_back({nullptr, std::string(name)}); }

void SceneLoader::ApplyPending() {
    if (_world.InUpdateWalk()) throw SceneError("scene loads are applied between frames, not inside an update walk");
    // A builder or listener that calls back into ApplyPending is refused, so one scene is never
    // applied in the middle of another.
    if (_applying) throw SceneError("scene loads are already being applied");
    _applying = true;
    // The list is emptied before the first entry runs: a load queued by a builder goes into the
    // fresh list and cannot grow the batch being looped over.
    auto batch = std::move(_pending);
    _pending.clear();
    try {
        for (auto& entry : batch) {
            if (entry.LoadRequest) {
                Apply(*entry.LoadRequest);
            } else if (Scene* scene = _world.FindScene(entry.UnloadName)) {
                UnloadNow(*scene);
            }
        }
    } catch (...) {
        // Without this reset, one exception would make each later call fail as already applying.
        _applying = false;
        throw;
    }
    _applying = false;
}

void SceneLoader::CancelPending(const std::string& reason) {
    // Taking the list first means that a load queued by a Completed listener is not canceled by
    // this same call.
    auto batch = std::move(_pending);
    _pending.clear();
    for (auto& entry : batch) {
        if (!entry.LoadRequest) continue;
        auto& request = *entry.LoadRequest;
        request._error = reason;
        request._state = SceneLoadRequest::State::Failed;
        _log.Info("[Scene]: the load of '" + request._name + "' was canceled: " + reason);
        Complete(request);
    }
}

void SceneLoader::UnloadAll() {
    if (_world.InUpdateWalk()) throw SceneError("scenes are unloaded between frames, not inside an update walk");
    auto loaded = _world.LoadedScenes();
    // Newest first: with A, B and C loaded, C goes first and A last. The loop runs over a copy
    // because UnloadScene erases from the world's own list.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) UnloadNow(**it);
}

void SceneLoader::Complete(SceneLoadRequest& request) {
    request._completed.RaiseIsolated(
        [&](const std::exception_ptr& e) {
            _log.Error("[Scene]: a listener of the load of '" + request._name + "' failed: " + DescribeException(e));
        },
        request);
}

void SceneLoader::Notify(Signal<Scene&>& signal, Scene& scene, const char* what) {
    signal.RaiseIsolated(
        [&](const std::exception_ptr& e) {
            _log.Error(std::string("[Scene]: a listener of ") + what + " '" + scene.Name() +
                       "' failed: " + DescribeException(e));
        },
        scene);
}

void SceneLoader::UnloadNow(Scene& scene) {
    Notify(_sceneUnloading, scene, "the unloading of");
    _world.UnloadScene(scene);
}

void SceneLoader::Apply(SceneLoadRequest& request) {
    // The old scenes go before the builder runs, so a failed Single load does not bring them back.
    if (request._mode == LoadSceneMode::Single) {
        auto loaded = _world.LoadedScenes();
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) UnloadNow(**it);
    }
    auto complete = [&] { Complete(request); };
    // FindActiveScene returns null when nothing is loaded, as after a Single unload, where
    // ActiveScene would throw.
    Scene* previous = _world.FindActiveScene();
    Scene& scene = _world.CreateScene(request._name);
    // While it is built, the new scene is the active one, so objects made without a parent land in it;
    // an added scene then hands the role back.
    _world.SetActiveScene(scene);
    // The builder may have unloaded the previous scene itself, hence the check. With no previous
    // scene, an added one stays active.
    auto restore = [&] {
        if (request._mode == LoadSceneMode::Additive && previous && !previous->Unloaded())
            _world.SetActiveScene(*previous);
    };
    try {
        _builders.find(request._name)->second(scene);
        restore();
    } catch (...) {
        // Must come before UnloadScene, which otherwise picks the last loaded scene. With A
        // active, B loaded and C failing, the role would go to B instead of back to A.
        restore();
        request._error = DescribeException(std::current_exception());
        request._state = SceneLoadRequest::State::Failed;
        _log.Error("[Scene]: loading the scene '" + request._name + "' failed: " + request._error);
        // Called directly and not through UnloadNow, so SceneUnloading is not raised for a scene
        // that SceneLoaded never announced.
        _world.UnloadScene(scene);
        complete();
        return;
    }
    // Scene and state are set before either signal, so listeners already see a finished request.
    // SceneLoaded comes first, then the request's own Completed.
    request._scene = &scene;
    request._state = SceneLoadRequest::State::Loaded;
    _log.Info("[Scene]: loaded '" + request._name + "'");
    Notify(_sceneLoaded, scene, "the load of");
    complete();
}

}  // namespace precinct::platform
