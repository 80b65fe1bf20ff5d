// Finding what a loaded scene holds, for the start-up tests that look inside the station.
#pragma once

#include <stdexcept>

#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "startup/LaunchFixture.h"

namespace precinct::startup::testing {

// The loaded "Station" scene; an error when it is not loaded.
inline platform::Scene& StationScene(Launch& launch) {
    for (platform::Scene* scene : launch.game->World().LoadedScenes())
        if (scene->Name() == "Station") return *scene;
    throw std::runtime_error("no station scene");
}

// The first T anywhere under the scene's roots, inactive nodes included.
template <class T>
T& FindIn(platform::Scene& scene) {
    for (platform::Node* root : scene.Roots())
        if (auto found = root->GetComponentsInChildren<T>(true); !found.empty()) return *found.front();
    throw std::runtime_error("not in the scene");
}

}  // namespace precinct::startup::testing
