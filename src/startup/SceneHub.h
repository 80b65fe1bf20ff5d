// The scenes of the game with their scene containers: "Main" (the first scene), "Station", "City",
// "GameplayUi" and "GameplayUiNew". A scene's container is a child of the application container,
// built when the scene loads and torn down before its objects go.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/di/Container.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tasks/Task.h"

namespace precinct::startup {

class ISceneHub {
public:
    virtual ~ISceneHub() = default;
    // Completes after the scene was built (or fails with the loader's error).
    virtual platform::Task<> LoadScene(std::string name, platform::LoadSceneMode mode) = 0;
    // The first instance that a loaded scene's container resolves, scenes in load order; null for none.
    template <class T>
    std::shared_ptr<T> TryToResolve() {
        std::shared_ptr<T> found;
        ForEachSceneContainer([&](platform::Container& c) {
            if (!found) found = c.TryResolve<T>();
        });
        return found;
    }

protected:
    virtual void ForEachSceneContainer(const std::function<void(platform::Container&)>& visit) = 0;
};

// Fills a scene and binds what its container offers. Either part may be empty.
struct SceneContent {
    std::function<void(platform::Scene&)> Build;
    std::function<void(platform::Container&)> Bind;
};

class SceneHub final : public ISceneHub {
public:
    SceneHub(platform::SceneLoader& loader, platform::Container& application, platform::ILog& log);
    ~SceneHub() override;
    SceneHub(const SceneHub&) = delete;
    SceneHub& operator=(const SceneHub&) = delete;

    void Register(const std::string& name, SceneContent content);
    // Builds a registered scene with its container; the loader's builder calls it (see Game).
    void Build(const std::string& name, platform::Scene& scene);
    platform::Task<> LoadScene(std::string name, platform::LoadSceneMode mode) override;
    platform::Container* ContainerOf(const std::string& scene);
    // Tears every scene container down (before the application container goes).
    void DisposeAll();

protected:
    void ForEachSceneContainer(const std::function<void(platform::Container&)>& visit) override;

private:
    platform::SceneLoader& _loader;
    platform::Container& _application;
    platform::ILog& _log;
    std::map<std::string, SceneContent> _contents;
    std::vector<std::pair<std::string, std::unique_ptr<platform::Container>>> _containers;  // load order
    platform::Subscription _unloading;
};

}  // namespace precinct::startup
