// The places of the city map that the patrol day uses: the station's spawn point and light, the
// mission points where calls happen (keyed by name), the traffic points, the points the camera
// must show and the car templates. Built from the city map when the city scene loads.
#pragma once

#include <span>
#include <string>

#include "platform/scene/Transform.h"

namespace precinct::patrol {

// A place where calls happen; its name is what a call's Point names. Its light is on while a car
// is on its way there.
class MissionPointBehaviour {
public:
    MissionPointBehaviour(std::string name, platform::Vec3 position) : _name(std::move(name)), _position(position) {}

    const std::string& Name() const { return _name; }
    platform::Vec3 Position() const { return _position; }
    bool IsLightVisible() const { return _lightVisible; }
    void SetLightVisibility(bool visible) { _lightVisible = visible; }

private:
    std::string _name;
    platform::Vec3 _position;
    bool _lightVisible = false;
};

class ISceneInfo {
public:
    virtual ~ISceneInfo() = default;
    // Template names of the car views.
    virtual const std::string& CarTemplate() const = 0;
    virtual const std::string& TrafficCarTemplate() const = 0;
    // The station's spawn point, in world coordinates (y up).
    virtual platform::Vec3 SpawnPoint() const = 0;
    virtual std::span<MissionPointBehaviour> MissionPoints() = 0;
    virtual std::span<const platform::Vec3> TrafficPoints() const = 0;
    // Further traffic car templates; empty: every traffic car uses TrafficCarTemplate.
    virtual std::span<const std::string> TrafficCars() const = 0;
    virtual std::span<const platform::Vec3> CameraIncludePoints() const = 0;
    // The station light; off when the scene starts.
    virtual void SetLightVisibility(bool visible) = 0;
    virtual bool IsLightVisible() const = 0;
};

}  // namespace precinct::patrol
