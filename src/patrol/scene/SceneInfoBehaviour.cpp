/*
 * Fills the scene's places from the city map. Mission points keep their names, since calls refer
 * to them by name, while traffic points are reduced to their positions.
 */
#include "patrol/scene/SceneInfoBehaviour.h"

namespace precinct::patrol {

SceneInfoBehaviour::SceneInfoBehaviour(const CityMap& map)
    : _cars(map.Cars),
      _spawnPoint(map.Station.SpawnPoint),
      _lightPosition(map.Station.LightPosition),
      _cameraIncludePoints(map.Camera.IncludePoints) {
    _missionPoints.reserve(map.MissionPoints.size());
    for (const NamedPoint& point : map.MissionPoints) _missionPoints.emplace_back(point.Name, point.Position);
    _trafficPoints.reserve(map.TrafficPoints.size());
    for (const NamedPoint& point : map.TrafficPoints) _trafficPoints.push_back(point.Position);
}

}  // namespace precinct::patrol
