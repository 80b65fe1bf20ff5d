// Binds the station screens: the HUD and the room window into the application container, the scene's
// route controller and input into the station scene's container, and the component types of the
// station's templates.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/binding/BindingType.h"
#include "platform/di/Container.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace precinct::station {

// assets must outlive the container.
void InstallStation(platform::Container& container, platform::IAssetsFactory& assets);

// The view models of the station's templates; current gives the run that makes them.
void RegisterStationTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                          std::function<platform::Container&()> current);

struct StationSceneInput {
    const platform::EventSystem& Events;
    const platform::IScreen& Screen;
    std::filesystem::path ResourcesDir;
};

// The station scene's container: its route controller "StationScene" and its zoom source.
void BindStationScene(platform::Container& scene, const StationSceneInput& input);
// Reads and checks Scenes/station.json and fills the scene; a bad map throws StationMapError, which
// fails the station's load.
void BuildStation(platform::Scene& scene, platform::Container& sceneContainer, const StationSceneInput& input);

}  // namespace precinct::station
