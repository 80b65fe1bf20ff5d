// The run's city: read from the packed resources, built into its navigation mesh and checked against
// the configured calls once, on the first day; every later day of the run shares the map and the mesh.
#pragma once

#include <memory>
#include <string>

#include "framework/config/ConfigManager.h"
#include "framework/localization/ResourceReader.h"
#include "patrol/city/CityChecks.h"
#include "platform/di/Container.h"

namespace precinct::patrol {

class CityLoader {
public:
    static constexpr const char* ResourcePath = "Scenes/city.json";

    CityLoader(const framework::IResourceReader& resources, const framework::IConfigManager& config)
        : _resources(resources), _config(config) {}

    // A CityMapError naming what is wrong (the file, an item, a call whose point is not on the map);
    // a failed load is tried again on the next day.
    const City& Get();

private:
    const framework::IResourceReader& _resources;
    const framework::IConfigManager& _config;
    std::shared_ptr<const City> _city;
};

// A day's city scene: fresh scene info (its lights are the day's) over the run's shared mesh, then the
// day itself.
void BindCityScene(platform::Container& cityScene);

}  // namespace precinct::patrol
