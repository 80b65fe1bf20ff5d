// The configuration bundle and the locales of the build, loaded the way the game loads them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/TestEnvironment.h"
#include "framework/abtests/ABTestConfigs.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/ResourceReader.h"
#include "model/install/ModelEntities.h"

namespace precinct::model::test {

class ShippedContent {
public:
    ShippedContent() : resources(precinct::testing::BinaryDir() / "resources") {
        framework::RegisterConfigEntities(registry);
        framework::RegisterABTestEntities(registry);
        RegisterPoliceModelEntities(registry);
    }

    // Loads the packed bundle; a ConfigLoadError names every row that does not load or link.
    void LoadConfig() { manager.Load(resources.ReadBytes("BinConfigs/config"), "BinConfigs/config"); }

    framework::FileResourceReader resources;
    framework::EntityRegistry registry;
    platform::CaptureLog log;
    framework::ConfigManager manager{registry, log};
};

using ShippedLocale = std::pair<std::string, std::map<std::string, std::string, std::less<>>>;

// Every locale of the packed "BinConfigs/Locales" with its texts, in bundle order. Kept apart from the
// configuration headers, so the content checks include only what each needs.
std::vector<ShippedLocale> LoadShippedLocales(const framework::IResourceReader& resources);

}  // namespace precinct::model::test
