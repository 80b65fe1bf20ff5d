// The city scene's ISceneInfo, made from the city map: its lights start switched off.
#pragma once

#include <vector>

#include "patrol/city/CityMap.h"
#include "patrol/scene/ISceneInfo.h"

namespace precinct::patrol {

// Answers from its own members, which the constructor fills from the map. The spans and string
// references it returns point into those members and must not outlive the object.
class SceneInfoBehaviour final : public ISceneInfo {
public:
    explicit SceneInfoBehaviour(const CityMap& map);

    const std::string& CarTemplate() const override { return _cars.Patrol; }
    const std::string& TrafficCarTemplate() const override { return _cars.Traffic; }
    platform::Vec3 SpawnPoint() const override { return _spawnPoint; }
    // Not const, as callers can switch each point's light in place through the span; the elements
    // are the stored points, not copies.
    std::span<MissionPointBehaviour> MissionPoints() override { return _missionPoints; }
    std::span<const platform::Vec3> TrafficPoints() const override { return _trafficPoints; }
    std::span<const std::string> TrafficCars() const override { return _cars.TrafficVariants; }
    std::span<const platform::Vec3> CameraIncludePoints() const override { return _cameraIncludePoints; }
    void SetLightVisibility(bool visible) override { _lightVisible = visible; }
    bool IsLightVisible() const override { return _lightVisible; }

    // Not part of ISceneInfo, so it is reachable only through this type.
    platform::Vec3 LightPosition() const { return _lightPosition; }

private:
    CarTemplates _cars;
    platform::Vec3 _spawnPoint;
    platform::Vec3 _lightPosition;
    std::vector<MissionPointBehaviour> _missionPoints;
    std::vector<platform::Vec3> _trafficPoints;
    std::vector<platform::Vec3> _cameraIncludePoints;
    // The station's light alone; each mission point holds its own flag.
    bool _lightVisible = false;
};

}  // namespace precinct::patrol
