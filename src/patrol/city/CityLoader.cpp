/*
 * Loads the city on first use and binds the scene's map and mesh to it. Both bindings go through
 * the same loader, so a scene resolved from them shares one checked city.
 */
#include "patrol/city/CityLoader.h"

#include "model/patrol/PatrolConfigs.h"
#include "patrol/PatrolInstaller.h"
#include "patrol/city/CityMapReader.h"
#include "patrol/scene/SceneInfoBehaviour.h"

namespace precinct::patrol {

const City& CityLoader::Get() {
    if (_city) return *_city;
    std::string text;
    try {
        text = _resources.ReadBytes(ResourcePath);
    } catch (const std::exception& error) {
        throw CityMapError(std::string("city map: cannot read ") + ResourcePath + " (" + error.what() + ")");
    }
    auto city = std::make_shared<City>(LoadCity(text));
    const auto calls = _config.Get<model::CallConfig>();
    ThrowIfProblems(FindMissingCallPoints(city->Map, calls));
    // Stored only after the calls are checked, so a failed load leaves nothing behind and the next
    // Get starts afresh.
    _city = std::move(city);
    return *_city;
}

void BindCityScene(platform::Container& cityScene) {
    cityScene.Bind<SceneInfoBehaviour>().As<ISceneInfo>().FromFactory([](platform::Container& c) {
        return std::make_shared<SceneInfoBehaviour>(c.Resolve<CityLoader>()->Get().Map);
    });
    // The pointer shares ownership of the loader while pointing at the mesh, so the mesh lives as
    // long as someone holds it.
    cityScene.Bind<platform::nav::INavMesh>().FromFactory([](platform::Container& c) {
        auto loader = c.Resolve<CityLoader>();
        // The mesh belongs to the loader's city; the day only borrows it.
        return std::shared_ptr<platform::nav::INavMesh>(loader, loader->Get().NavMesh.get());
    });
    BindPatrolDay(cityScene);
}

}  // namespace precinct::patrol
