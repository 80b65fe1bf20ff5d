/*
 * Puts the city's camera, map picture and effects holder into the scene's container, then builds
 * the nodes that draw and sound the city. BindCityView has to run first, because BuildCityScene
 * resolves all three from the container. The view and the rain component keep references to the
 * day's objects, so these must live as long as the scene's nodes.
 */
#include "patrol/view/CityScene.h"

#include "patrol/city/CityLoader.h"
#include "patrol/view/CityView.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace precinct::patrol {

namespace {

template <class T>
T& Dep(platform::Container& c) {
    return *c.Resolve<T>();
}

platform::Node& Stretched(platform::Node& parent, const std::string& name) {
    platform::Node& node = parent.CreateChild(name);
    node.AddComponent<platform::RectTransform>().Stretch();
    return node;
}

}  // namespace

void BindCityView(platform::Container& c, const platform::IScreen& screen) {
    // The screen is captured by reference and handed on to the camera, while the loader is
    // resolved only when the camera is first made.
    c.Bind<CityViewCamera>().FromFactory([&screen](platform::Container& cc) {
        auto loader = cc.Resolve<CityLoader>();
        // The camera reads the run's map, which the loader keeps.
        return std::shared_ptr<CityViewCamera>(std::make_shared<CityViewCamera>(loader->Get().Map.Camera, screen));
    });
    c.Bind<CityPicture>().FromFactory([](platform::Container& cc) {
        return std::make_shared<CityPicture>(CityPicture::FromMap(Dep<CityLoader>(cc).Get().Map));
    });
    c.Bind<CityEffects>();
}

void BuildCityScene(platform::Scene& scene, platform::Container& c) {
    platform::Node& root = scene.CreateRoot("CityUi");
    root.AddComponent<platform::RectTransform>();
    // Under the patrol screen's canvas and every window.
    root.AddComponent<platform::Canvas>().SetSortingOrder(-100);

    platform::Node& view = Stretched(root, "View");
    view.AddComponent<CityView>(CityViewSources{c.Resolve<CityPicture>(), Dep<SceneInfoBehaviour>(c),
                                                Dep<ViewProvider>(c), Dep<DayNightCircle>(c),
                                                Dep<WeatherActivationController>(c), Dep<CityViewCamera>(c)});

    platform::Node& clouds = Stretched(root, "Clouds");
    auto& layer = clouds.AddComponent<framework::CloudLayer>();
    layer.SetSpritePath("City/Weather/Clouds");
    // The cloud layer starts fully transparent and inactive, so nothing shows until an effect
    // turns it on.
    layer.SetAlpha(0);
    clouds.SetActive(false);
    platform::Node& blur = Stretched(root, "Blur");
    auto& volume = blur.AddComponent<framework::BlurVolume>();

    auto& effects = root.AddComponent<framework::EffectsActivator>();
    effects.SetVolume(&volume);
    effects.SetClouds(&clouds);
    // Published last, once the activator has its blur volume and clouds, so whoever fetches it
    // gets it fully set up.
    Dep<CityEffects>(c).Set(effects);

    platform::Node& audio = scene.CreateRoot("Audio");
    platform::Node& sounds = Dep<platform::IAssetsFactory>(c).Instantiate("Ui/SceneAudioCity", &audio);
    // The rain node is optional in the template; without it no ambience component is added.
    if (platform::Node* rain = sounds.Find("Rain"))
        audio.AddComponent<RainAmbience>(Dep<WeatherActivationController>(c), *rain);
}

// Compares the states first, so the node is switched only when the rain starts or stops. An unset
// rain flag counts as dry, and a rain node that is gone is skipped.
void RainAmbience::Update(float) {
    platform::Node* rain = _rain.Get();
    const bool raining = _weather.rain.value_or(false);
    if (rain && rain->ActiveSelf() != raining) rain->SetActive(raining);
}

}  // namespace precinct::patrol
