/*
 * Keeps a recipe per scene name and turns it into a live child container when that scene is built.
 * The vector of containers is the shared state: Build appends to it, the unloading subscription
 * removes from it, and lookups walk it in load order. A recipe has to be registered before its
 * scene loads, otherwise Build does nothing.
 */
#include "startup/SceneHub.h"

#include <algorithm>

#include "platform/scene/SceneErrors.h"

namespace precinct::startup {

SceneHub::SceneHub(platform::SceneLoader& loader, platform::Container& application, platform::ILog& log)
    : _loader(loader), _application(application), _log(log) {
    _unloading = _loader.SceneUnloading().Subscribe([this](platform::Scene& scene) {
        auto it = std::find_if(_containers.begin(), _containers.end(),
                               [&](const auto& entry) { return entry.first == scene.Name(); });
        if (it == _containers.end()) return;
        it->second->Dispose();
        _containers.erase(it);
    });
}

SceneHub::~SceneHub() { DisposeAll(); }

void SceneHub::DisposeAll() {
    // Last loaded goes first: with Main and then City loaded, City's container is disposed before
    // Main's.
    for (auto it = _containers.rbegin(); it != _containers.rend(); ++it) it->second->Dispose();
    _containers.clear();
}

void SceneHub::Register(const std::string& name, SceneContent content) { _contents[name] = std::move(content); }

void SceneHub::Build(const std::string& name, platform::Scene& scene) {
    const auto it = _contents.find(name);
    if (it == _contents.end()) return;
    auto container = _application.CreateChild();
    if (it->second.Bind) it->second.Bind(*container);
    container->Start();
    // Stored before the Build callback runs, so code filling the scene can already find this
    // container, bound and started, through ContainerOf.
    _containers.emplace_back(name, std::move(container));
    if (it->second.Build) it->second.Build(scene);
}

platform::Container* SceneHub::ContainerOf(const std::string& scene) {
    for (auto& [name, container] : _containers)
        if (name == scene) return container.get();
    return nullptr;
}

void SceneHub::ForEachSceneContainer(const std::function<void(platform::Container&)>& visit) {
    auto snapshot = std::vector<platform::Container*>();
    for (auto& entry : _containers) snapshot.push_back(entry.second.get());
    // Visiting the copied pointers keeps the loop valid if a visit appends a container and the
    // vector reallocates.
    for (auto* container : snapshot) visit(*container);
}

platform::Task<> SceneHub::LoadScene(std::string name, platform::LoadSceneMode mode) {
    auto request = _loader.Load(name, mode);
    auto source = std::make_shared<platform::TaskCompletionSource<>>();
    // Lives in the coroutine's frame, so the subscription is held until the await below ends.
    auto subscription = std::make_shared<platform::Subscription>();
    *subscription = request->Completed().Subscribe([source](const platform::SceneLoadRequest& done) {
        if (done.GetState() == platform::SceneLoadRequest::State::Loaded)
            source->TrySetResult();
        else
            source->TrySetException(std::make_exception_ptr(platform::SceneError(done.Error())));
    });
    co_await source->GetTask();
}

}  // namespace precinct::startup
