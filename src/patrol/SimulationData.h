// The patrol day's shared state, one per day in the city scene's container: the day's parameters, its
// world, its result, the mission points by name, the screens' scratch values and the set of reasons for
// which the day is paused. Screens read the day from here and from the world's newest snapshot.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ecs/World.h"
#include "ecs/state/GameState.h"
#include "model/patrol/MatchParameters.h"
#include "patrol/SimulationSpeed.h"
#include "patrol/scene/ISceneInfo.h"

namespace precinct::patrol {

// Why the day stands still. Each pauser adds and removes only its own reason; the day runs while none
// is set.
enum class PauseReason : std::uint8_t {
    Loading,         // the day's start is not decided yet (menu or straight into the day)
    Menu,            // the pre-patrol window
    CallWindow,      // the call window is open
    ChoicePopup,     // a call's questions are being asked
    TutorialWindow,  // a tutorial step holds the day
};

std::string_view ToString(PauseReason reason);

// Screen scratch values.
struct TempData {
    int draggedCopIndex = -1;  // -1: no officer card is being dragged
};

using IncidentPointMap = std::map<std::string, MissionPointBehaviour*, std::less<>>;

class SimulationData {
public:
    // Starts paused for Loading; sizes the newest snapshot's entity spaces.
    SimulationData(std::shared_ptr<ecs::World> world, std::shared_ptr<const model::MatchParameters> parameters,
                   IncidentPointMap incidentPoints, SimulationSpeed& speed);

    static constexpr int EntitiesPerSpace = 1024;

    float GetSimulationSpeed() const { return _speed.Value(); }
    SimulationSpeed& Speed() { return _speed; }

    void Pause(PauseReason reason) { _pauseReasons |= Bit(reason); }
    void Resume(PauseReason reason) { _pauseReasons &= static_cast<std::uint8_t>(~Bit(reason)); }
    bool IsPaused() const { return _pauseReasons != 0; }
    bool IsPausedBy(PauseReason reason) const { return (_pauseReasons & Bit(reason)) != 0; }

    bool IsHudVisible = true;
    TempData Temp;

    const model::MatchParameters& Parameters() const { return *_parameters; }
    const std::shared_ptr<const model::MatchParameters>& SharedParameters() const { return _parameters; }
    const IncidentPointMap& IncidentPoints() const { return _incidentPoints; }
    ecs::World& World() { return *_world; }
    model::MatchResult& Result() { return *_result; }
    const std::shared_ptr<model::MatchResult>& SharedResult() const { return _result; }
    // The newest published snapshot, as the screens read it.
    const ecs::GameState& LastSimulated() const;

    // The mission point of call pointIndex; switches its light on (a car is on its way). An index
    // outside the day's calls is an argument-out-of-range error naming "pointIndex"; a point the
    // scene does not have, a missing-value error naming it.
    MissionPointBehaviour& GetCallPosition(int pointIndex);
    // The mission point under that name; a missing-value error when there is none.
    MissionPointBehaviour& GetPointByName(std::string_view name) const;
    MissionPointBehaviour* FindPoint(std::string_view name) const;

private:
    static std::uint8_t Bit(PauseReason reason) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(reason));
    }

    std::shared_ptr<ecs::World> _world;
    std::shared_ptr<const model::MatchParameters> _parameters;
    std::shared_ptr<model::MatchResult> _result;
    IncidentPointMap _incidentPoints;
    SimulationSpeed& _speed;
    std::uint8_t _pauseReasons = 0;
};

}  // namespace precinct::patrol
