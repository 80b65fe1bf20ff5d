// How many simulated seconds one second of frame time is worth. One value for the whole run, shared by
// every patrol day (a new day keeps it); only debug tools change it.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace precinct::patrol {

class SimulationSpeed {
public:
    float Value() const { return _value; }
    // A speed must be a positive finite number: 0 would freeze the day without pausing it.
    void Set(float value) {
        if (!(value > 0) || !std::isfinite(value))
            throw std::invalid_argument("The simulation speed must be positive, was " + std::to_string(value));
        _value = value;
    }

private:
    float _value = 1.0f;
};

}  // namespace precinct::patrol
