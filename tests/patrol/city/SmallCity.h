// A small city map for the reader and the checks: an L of road from the station past one mission point, and
// an island of road that nothing reaches.
#pragma once

#include "platform/json/Json.h"

namespace precinct::patrol::test {

inline nlohmann::json SmallCity() {
    return nlohmann::json::parse(R"({
      "nodes": [{"id": "a", "x": 0, "z": 0}, {"id": "b", "x": 20, "z": 0}, {"id": "c", "x": 20, "z": 20},
                {"id": "i1", "x": 40, "z": 0}, {"id": "i2", "x": 50, "z": 0}],
      "edges": [{"from": "a", "to": "b", "width": 2}, {"from": "b", "to": "c", "width": 2},
                {"from": "i1", "to": "i2", "width": 2}],
      "station": {"spawn": [1, 0, 0], "light": [1, 0, -2]},
      "mission_points": [{"name": "M1", "position": [20, 0, 10]}],
      "traffic_points": [{"name": "T1", "position": [2, 0, 0]}, {"name": "T2", "position": [20, 0, 18]}],
      "camera": {"position": [10, 30, 10], "orthographic_size": 12, "include_points": [[0, 0, 0], [20, 0, 20]]},
      "cars": {"patrol": "Cars/Patrol", "traffic": "Cars/Traffic", "traffic_variants": ["Cars/Van"]},
      "decor": [{"kind": "park", "name": "Green", "rect": {"x": 2, "z": 2, "width": 16, "depth": 16}},
                {"kind": "water", "polygon": [[30, -5], [35, -5], [35, 5]]}]
    })");
}

}  // namespace precinct::patrol::test
