/*
 * Builds one day's shared state and answers the lookups made through it. The constructor checks
 * its inputs, derives an empty result record from the parameters and leaves the day paused. The
 * lookups then go from call index to the call's configuration, from there to a point name, and
 * from the name to the scene object.
 */
#include "patrol/SimulationData.h"

#include "ecs/EcsErrors.h"
#include "ecs/state/GameState.h"

namespace precinct::patrol {

std::string_view ToString(PauseReason reason) {
    switch (reason) {
        case PauseReason::Loading:
            return "Loading";
        case PauseReason::Menu:
            return "Menu";
        case PauseReason::CallWindow:
            return "CallWindow";
        case PauseReason::ChoicePopup:
            return "ChoicePopup";
        case PauseReason::TutorialWindow:
            return "TutorialWindow";
    }
    // Reached only by a value outside the enumerators; each named reason returns above.
    return "Unknown";
}

SimulationData::SimulationData(std::shared_ptr<ecs::World> world,
                               std::shared_ptr<const model::MatchParameters> parameters,
                               IncidentPointMap incidentPoints, SimulationSpeed& speed)
    : _world(std::move(world)),
      _parameters(std::move(parameters)),
      _incidentPoints(std::move(incidentPoints)),
      _speed(speed) {
    // The checks read the members, because the arguments have already been moved from; they must
    // precede the first dereference below.
    if (!_world) throw ecs::ArgumentError("world", "is missing");
    if (!_parameters) throw ecs::ArgumentError("parameters", "is missing");
    _result = std::make_shared<model::MatchResult>(_parameters->Config(), _parameters->RewardMultiplier());
    Pause(PauseReason::Loading);
    _world->LastSimulated().Setup(EntitiesPerSpace);
}

const ecs::GameState& SimulationData::LastSimulated() const {
    return ecs::AsGameState(std::as_const(*_world).LastSimulated());
}

MissionPointBehaviour& SimulationData::GetCallPosition(int pointIndex) {
    // Checked before the configuration is read: with 3 calls, 0 to 2 pass while -1 and 3 throw.
    if (pointIndex < 0 || pointIndex >= _parameters->CallsCount())
        throw ecs::ArgumentOutOfRangeError("pointIndex", "is " + std::to_string(pointIndex) + ", the day has " +
                                                             std::to_string(_parameters->CallsCount()) + " calls");
    MissionPointBehaviour& point = GetPointByName(_parameters->GetCallConfig(pointIndex).Point);
    // Lit only after the lookup succeeded, so a missing point throws without switching anything.
    point.SetLightVisibility(true);
    return point;
}

MissionPointBehaviour& SimulationData::GetPointByName(std::string_view name) const {
    MissionPointBehaviour* point = FindPoint(name);
    // A name mapped to a null pointer counts as missing too.
    if (!point) throw ecs::MissingValueError("The city has no mission point " + std::string(name));
    return *point;
}

MissionPointBehaviour* SimulationData::FindPoint(std::string_view name) const {
    const auto it = _incidentPoints.find(name);
    return it == _incidentPoints.end() ? nullptr : it->second;
}

}  // namespace precinct::patrol
