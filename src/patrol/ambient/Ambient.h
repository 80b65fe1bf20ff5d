// The city's ambience as the day drives it: traffic cars between the traffic points (tick step 14),
// the lighting rig that follows the day's clock (step 15) and the weather objects switched by the
// day's weather list (step 9). The rig and the weather are state that the drawing layer shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "model/config/Resolvers.h"
#include "patrol/cars/CarFactory.h"
#include "patrol/systems/BaseSimulationSystem.h"
#include "platform/random/Random.h"

namespace precinct::patrol {

class ITrafficFeature {
public:
    virtual ~ITrafficFeature() = default;
    virtual float CarSpeed() const = 0;
    virtual int MaxCarsCount() const = 0;
    virtual bool IsEnabled() const = 0;
};

// "TrafficCarSpeed", "TrafficCarCount" and the flag "TrafficCarsFeature", read once per day: the
// configuration does not change under a running day, and the traffic asks every tick.
class TrafficFeature final : public ITrafficFeature {
public:
    TrafficFeature(const framework::IConfigManager& config, const model::IFeatureConfigResolver& features);
    float CarSpeed() const override { return _carSpeed; }
    int MaxCarsCount() const override { return _maxCarsCount; }
    bool IsEnabled() const override { return _isEnabled; }

private:
    float _carSpeed;
    int _maxCarsCount;
    bool _isEnabled;
};

class ITrafficCarFactory {
public:
    virtual ~ITrafficCarFactory() = default;
    // A traffic car between two different traffic points; none when the city has fewer than two, when
    // every draw gave the start point again, or when no path joins the two.
    virtual std::optional<ecs::EntityId> Create(ecs::GameState& currentState) = 0;
};

class TrafficFactory final : public ITrafficCarFactory, public BaseCarEntityFactory {
public:
    static constexpr int EndPointDraws = 11;

    TrafficFactory(IPathCreator& paths, IViewProvider& views, ISceneInfo& sceneInfo, const ITrafficFeature& feature,
                   platform::IRandom& random, platform::ILog& log);
    std::optional<ecs::EntityId> Create(ecs::GameState& currentState) override;
    bool HasTraffic() const { return _hasPoints; }

private:
    ISceneInfo& _sceneInfo;
    const ITrafficFeature& _feature;
    platform::IRandom& _random;
    bool _hasPoints;
};

// Removes traffic cars at the end of their path and adds at most one a tick up to the limit.
class TrafficSystem final : public BaseSimulationSystem {
public:
    TrafficSystem(SimulationData& data, platform::ILog& log, ITrafficCarFactory& factory,
                  const ITrafficFeature& feature, IPathCreator& paths, IViewProvider& views)
        : BaseSimulationSystem(data, log), _factory(factory), _feature(feature), _paths(paths), _views(views) {}
    void Simulate(float delta) override;

private:
    ITrafficCarFactory& _factory;
    const ITrafficFeature& _feature;
    IPathCreator& _paths;
    IViewProvider& _views;
};

class ILightingSystem {
public:
    virtual ~ILightingSystem() = default;
    virtual void SetDayTime(platform::TimeSpan dayTime, float simulationSpeed) = 0;
    // The rig's per-frame step, on frame time (it runs while the day is paused too).
    virtual void Update(float frameTime) = 0;
};

// The day-and-night rig: where the day stands (progress 0 is 08:24, 0.65 midnight), the night blend of
// the materials, the sun and moon intensities, and the animator triggers it has set.
class DayNightCircle final : public ILightingSystem {
public:
    float SunIntensity = 0.8f;
    float MoonIntensity = 0.8f;
    float DayLightCircleSpeed = 0.1f;
    float SunMoonFadeSpeed = 0.4f;

    float DayNightProgress = 0.8f;
    float MaterialValue = 0.8f;
    bool ActivateLight = false;
    float SunLight = 0.8f;
    float MoonLight = 0.8f;
    float LightRotation = 0;  // degrees about the rig's axis
    // How often "Dusk" and "Day" were set, and the last one set ("" before any); a trigger held over
    // several frames counts once. Counts, not a list: a day in motion allocates nothing.
    int DuskTriggers = 0;
    int DayTriggers = 0;
    std::string_view LastTrigger;

    void SetDayTime(platform::TimeSpan dayTime, float simulationSpeed) override;
    void Update(float frameTime) override;

private:
    void Trigger(const char* name);
    const char* _heldTrigger = nullptr;
    bool _triggeredThisFrame = false;
};

class DayNightSystem final : public BaseSimulationSystem {
public:
    DayNightSystem(SimulationData& data, platform::ILog& log, ILightingSystem& lighting)
        : BaseSimulationSystem(data, log), _lighting(lighting) {}
    void Simulate(float delta) override;

private:
    ILightingSystem& _lighting;
};

// The city's three weather objects; an absent one is left alone.
class WeatherActivationController {
public:
    std::optional<bool> rain = false;
    std::optional<bool> cloudly = false;
    std::optional<bool> sunny = false;

    // Each present object is on exactly when the lower-cased id is its name; an unknown id switches
    // all of them off.
    void SetWeatherView(const std::string& id);
    // The name of the object that is on; empty when none is.
    std::string ActiveWeather() const;
};

class WeatherActivationSystem final : public BaseSimulationSystem {
public:
    WeatherActivationSystem(SimulationData& data, platform::ILog& log, WeatherActivationController& controller)
        : BaseSimulationSystem(data, log), _controller(controller) {}
    void Simulate(float delta) override;

private:
    WeatherActivationController& _controller;
};

}  // namespace precinct::patrol
