// The city scene's drawn side: its camera, the picture of its map, the canvas that paints the city under
// the patrol screen, and the screen effects (a blur and a cloud layer over the city) that the scene
// registers for the screens to fetch from its container.
#pragma once

#include "framework/effects/EffectsActivator.h"
#include "patrol/ambient/Ambient.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Screen.h"

namespace precinct::patrol {

// The scene's EffectsActivator once the scene is built (none before, and none once it is gone).
class CityEffects {
public:
    framework::EffectsActivator* Get() const { return _activator.Get(); }
    void Set(framework::EffectsActivator& activator) { _activator = &activator; }

private:
    platform::ComponentRef<framework::EffectsActivator> _activator;
};

// Binds the camera (CityViewCamera, over the screen), the map's picture and CityEffects into the city
// scene's container, next to the day. The screen outlives the container.
void BindCityView(platform::Container& cityScene, const platform::IScreen& screen);

// Switches the rain's ambience on while it rains in the day, off otherwise.
class RainAmbience final : public platform::Component {
public:
    RainAmbience(const WeatherActivationController& weather, platform::Node& rain) : _weather(weather), _rain(rain) {}

protected:
    void Update(float) override;

private:
    const WeatherActivationController& _weather;
    platform::NodeRef _rain;
};

// Fills the loaded city scene: a canvas under every window with the city's view, the cloud layer and
// the blur, and their EffectsActivator (registered in CityEffects); the day's music and the city's
// ambience (traffic, and rain while it rains) from the template "Ui/SceneAudioCity".
void BuildCityScene(platform::Scene& scene, platform::Container& cityScene);

}  // namespace precinct::patrol
