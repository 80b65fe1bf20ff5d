// The running game's figures for the global analytics parameters: the scene, the officers on duty and
// the experience still free. Written by the scene loads and the patrol day's systems.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/services/analytics/GlobalParameters.h"

namespace precinct::model {

class GameStateAnalyticsProvider final : public framework::IGameStateAnalyticsProvider {
public:
    std::optional<std::string> GameState;  // "city" or "station"; none before the first scene load
    std::int32_t PoliceOnDuty = 0;         // day officers sitting in a patrol car
    std::int32_t SkillAvailable = 0;       // experience of the officers not in a car

    std::optional<std::string> GetGameState() const override { return GameState; }
    std::int32_t GetPoliceOnDuty() const override { return PoliceOnDuty; }
    std::int32_t GetSkillAvailable() const override { return SkillAvailable; }

    // A scene has loaded: nobody is on duty and all of totalSkillAvailable is free.
    void ResetToScene(std::string scene, std::int32_t totalSkillAvailable) {
        GameState = std::move(scene);
        PoliceOnDuty = 0;
        SkillAvailable = totalSkillAvailable;
    }
};

}  // namespace precinct::model
