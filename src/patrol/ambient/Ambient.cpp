/*
 * Runs the day's traffic, lighting and weather. The traffic system clears cars that have finished
 * and asks the factory for another, the lighting system hands the day's clock to the rig, and the
 * weather system switches the weather objects once an entry's timer has run out. The rig works in
 * two steps: SetDayTime only stores where the day stands, and Update, on frame time, turns that
 * into rotation, material blend, triggers and light levels.
 */
#include "patrol/ambient/Ambient.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "patrol/movement/MovementSystems.h"

namespace precinct::patrol {

using namespace ecs;

TrafficFeature::TrafficFeature(const framework::IConfigManager& config, const model::IFeatureConfigResolver& features)
    : _carSpeed(model::DesignValues::TrafficCarSpeed(config)),
      _maxCarsCount(model::DesignValues::TrafficCarCount(config)),
      _isEnabled(features.IsEnabled(model::Constants::Features::TrafficFeature)) {}

TrafficFactory::TrafficFactory(IPathCreator& paths, IViewProvider& views, ISceneInfo& sceneInfo,
                               const ITrafficFeature& feature, platform::IRandom& random, platform::ILog& log)
    : BaseCarEntityFactory(paths, views, log),
      _sceneInfo(sceneInfo),
      _feature(feature),
      _random(random),
      _hasPoints(sceneInfo.TrafficPoints().size() >= 2) {
    // A city without two traffic points has a day without traffic, not a broken day.
    if (!_hasPoints && feature.IsEnabled()) log.Info("There are no traffic spawn points: the day has no traffic");
}

std::optional<EntityId> TrafficFactory::Create(GameState& currentState) {
    if (!_hasPoints) return std::nullopt;
    const auto points = _sceneInfo.TrafficPoints();
    const int count = static_cast<int>(points.size());
    const int start = _random.Range(0, count);
    int end = start;
    // Redraws only while the end equals the start, so the loop is bounded even with few points.
    // With two points and even draws, all eleven repeat the start about once in 2048 calls, and
    // that call gives no car.
    for (int draw = 0; draw < EndPointDraws && end == start; ++draw) end = _random.Range(0, count);
    if (end == start) return std::nullopt;

    // The entity is made only after both points are settled, so the early returns above leave
    // nothing to clean up.
    const EntityId car = currentState.CreateEntity(0);
    currentState.Add(car, TrafficCarComponent{});
    const auto templates = _sceneInfo.TrafficCars();
    const std::string& templateName =
        templates.empty() ? _sceneInfo.TrafficCarTemplate()
                          : templates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(templates.size())))];
    const float speed = _feature.CarSpeed();
    const bool drives =
        Fill(currentState, car, points[static_cast<std::size_t>(start)], points[static_cast<std::size_t>(end)],
             templateName, [speed](const NavPath&) { return speed; });
    // Fill has already given the car a position and a view, so a car without a path is removed
    // again. Left in place, it would count towards the limit in TrafficSystem.
    if (!drives) {
        RemoveVehicle(currentState, car, _paths, _views);
        return std::nullopt;
    }
    return car;
}

// Cars are counted after the finished ones are dropped, so a place freed in this tick can be
// filled in the same tick. A failed Create is simply tried again on the next tick. With the
// feature off no car is added, but those already driving are still removed at the end of their
// path.
void TrafficSystem::Simulate(float) {
    GameState& state = Current();
    int count = 0;
    for (const auto [car, tag] : state.GetAll(TrafficCarComponent::Default)) {
        static_cast<void>(tag);
        if (state.Has(car, MovementCompletedComponent::Default))
            RemoveVehicle(state, car, _paths, _views);
        else
            ++count;
    }
    if (_feature.IsEnabled() && count < _feature.MaxCarsCount()) _factory.Create(state);
}

void DayNightCircle::SetDayTime(platform::TimeSpan dayTime, float) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(dayTime).count();
    // The second modulo brings a negative time into the day: -30 minutes gives -30, then 1410,
    // which is 23:30.
    const auto inDay = ((minutes % (24 * 60)) + 24 * 60) % (24 * 60);
    const float hours = static_cast<float>(inDay / 60) + static_cast<float>(inDay % 60) / 60.0f;
    // The offset moves the zero point and floor wraps the sum into one turn: 18:00 is 0.75 + 0.65
    // = 1.4, stored as 0.4.
    float progress = hours / 24.0f + 0.65f;
    progress -= std::floor(progress);
    DayNightProgress = std::clamp(progress, 0.0f, 1.0f);
}

void DayNightCircle::Trigger(const char* name) {
    _triggeredThisFrame = true;
    // Compares addresses, not text. This works because each trigger name is passed from one place
    // in Update, whose literal keeps its address from frame to frame.
    if (_heldTrigger == name) return;
    _heldTrigger = name;
    LastTrigger = name;
    ++(LastTrigger == "Dusk" ? DuskTriggers : DayTriggers);
}

void DayNightCircle::Update(float frameTime) {
    const float progress = DayNightProgress;
    _triggeredThisFrame = false;
    LightRotation = std::clamp(progress, 0.0f, 1.0f) * 360.0f;
    // This window runs from 18:00 to 01:12. At the default speed of 0.1 a second, a full blend
    // from 0 to 1 takes ten seconds of frame time.
    if (progress > 0.4f && progress < 0.7f)
        MaterialValue = std::clamp(MaterialValue + DayLightCircleSpeed * frameTime, 0.0f, 1.0f);
    // Progress moves in whole minutes, about 0.0007 each, so this narrow window holds just 17:17
    // and 17:18. A clock that jumps over both minutes sets no trigger.
    if (progress > 0.37f && progress < 0.371f) {
        ActivateLight = true;
        Trigger("Dusk");
    } else {
        ActivateLight = false;
    }
    if (progress > 0.89f && progress < 0.891f) Trigger("Day");
    if (progress < 0.1f && MaterialValue >= 0) MaterialValue -= DayLightCircleSpeed * frameTime;
    // A frame without a trigger releases the held one, so that the next day's dusk counts again.
    if (!_triggeredThisFrame) _heldTrigger = nullptr;
    if (ActivateLight) {
        if (SunLight > 0) SunLight -= SunMoonFadeSpeed * frameTime;
        if (MoonLight < MoonIntensity) MoonLight += SunMoonFadeSpeed * frameTime;
    } else {
        if (SunLight < SunIntensity) SunLight += SunMoonFadeSpeed * frameTime;
        if (MoonLight > 0) MoonLight -= SunMoonFadeSpeed * frameTime;
    }
}

void DayNightSystem::Simulate(float) {
    _lighting.SetDayTime(EcsExtension::GetDayTime(Data()), Data().GetSimulationSpeed());
}

void WeatherActivationController::SetWeatherView(const std::string& id) {
    std::string lower = id;
    // The cast to unsigned char matters: tolower is undefined for negative char values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The condition tests whether the object is present, not whether it is on, so an object that
    // is off can be switched on again.
    if (rain) rain = lower == "rain";
    if (cloudly) cloudly = lower == "cloudly";
    if (sunny) sunny = lower == "sunny";
}

std::string WeatherActivationController::ActiveWeather() const {
    if (rain.value_or(false)) return "rain";
    if (cloudly.value_or(false)) return "cloudly";
    if (sunny.value_or(false)) return "sunny";
    return {};
}

void WeatherActivationSystem::Simulate(float) {
    GameState& state = Current();
    for (const auto [entity, weather] : state.GetAll(WeatherSetComponent::Default)) {
        const model::WeatherConfig& config = Parameters().GetWeatherConfig(weather.Index);
        const auto* timer = state.TryGet(entity, TimerComponent::Default);
        // An entry without a timer is left waiting, as is one whose time has not run out.
        if (!timer || timer->TimeLeft > 0) continue;
        _controller.SetWeatherView(config.Id);
        Log().Info("Weather " + config.Id + " activated");
        // Removing the entry makes the switch happen once. When several run out in one tick, the
        // last one visited decides the weather.
        state.RemoveEntity(entity);
    }
}

}  // namespace precinct::patrol
