// The testers' control of the patrol day's speed: a slider from 0.2x to 50x, and a reset to 1x. The
// slider follows every change, its own and the reset's.
#pragma once

#include "framework/cheats/CheatClass.h"
#include "patrol/SimulationSpeed.h"

namespace precinct::patrol {

class GameplaySimulationCheats {
public:
    static constexpr float MinSpeed = 0.2f;
    static constexpr float MaxSpeed = 50.0f;

    explicit GameplaySimulationCheats(SimulationSpeed& speed) : _speed(speed) {}
    static framework::CheatClass<GameplaySimulationCheats> DescribeCheats();

    // 0.2 + 49.8 * value, value clamped to [0, 1]; the refresh callbacks run after the change.
    void SetCurrentSimulationSpeed(float value);
    // The slider position of the current speed.
    float GetCurrentSimulationSpeed_Range() const { return (_speed.Value() - MinSpeed) / (MaxSpeed - MinSpeed); }
    void UpdateCurrentSimulationSpeed(framework::CheatRefresh callback, bool subscribe) {
        _onSliderChange.Subscribe(callback, subscribe);
    }
    void ResetSimulationSpeed();

private:
    SimulationSpeed& _speed;
    framework::CheatRefreshList _onSliderChange;
};

}  // namespace precinct::patrol
