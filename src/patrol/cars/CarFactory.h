// How car entities are built: the shared filling of every car (position, rotation, path, speed,
// view), and the patrol car of a dispatched call. A leg without a drivable path leaves the car whole
// but standing: it gets no path and the factory says so.
#pragma once

#include <optional>
#include <string>

#include "ecs/state/GameState.h"
#include "patrol/SimulationData.h"
#include "patrol/movement/PathCreator.h"
#include "patrol/movement/Views.h"
#include "patrol/scene/ISceneInfo.h"
#include "platform/log/Log.h"

namespace precinct::patrol {

class BaseCarEntityFactory {
public:
    static constexpr float AngularSpeed = 2880;

protected:
    BaseCarEntityFactory(IPathCreator& paths, IViewProvider& views, platform::ILog& log)
        : _paths(paths), _views(views), _log(log) {}

    // Adds position, rotation, the path from start to end with the speed the rule gives for it, the
    // movement parameters and the view. False when no path can be driven (a point off the mesh or no
    // route): the car then stands at start without a path, the failure logged.
    template <class SpeedRule>
    bool Fill(ecs::GameState& state, ecs::EntityId car, platform::Vec3 start, platform::Vec3 end,
              const std::string& templateName, SpeedRule&& speedRule) {
        state.Add(car, ecs::PositionComponent{.x = start.X, .y = start.Y, .z = start.Z});
        state.Add(car, ecs::RotationComponent{.w = 1});
        const NavPath* path = TryCreatePath(static_cast<int>(car), start, end);
        const float speed = path ? speedRule(*path) : 0.0f;
        if (path) state.Add(car, ecs::FollowPathComponent{.PathIndex = static_cast<int>(car), .CurrentSegment = 0});
        state.Add(car, ecs::MovementParametersComponent{.MoveSpeed = speed, .AngularSpeed = AngularSpeed});
        _views.CreateView(static_cast<int>(car), templateName, start);
        state.Add(car, ecs::ViewComponent{.ViewIndex = static_cast<int>(car)});
        return path != nullptr;
    }

public:
    // The stored path of the leg, or null when it cannot be driven (nothing stays stored then).
    const NavPath* TryCreatePath(int pathId, platform::Vec3 from, platform::Vec3 to);

protected:
    IPathCreator& _paths;
    IViewProvider& _views;
    platform::ILog& _log;
};

class ICarFactory {
public:
    virtual ~ICarFactory() = default;
    // The patrol car of the call at callIndex, set off from the station.
    virtual ecs::EntityId Create(ecs::GameState& currentState, int callIndex) = 0;
};

// A car whose way out cannot be driven is sent home at once: it starts on its way back with its
// movement already completed, so that the state machine returns it in the same tick.
class CarFactory final : public ICarFactory, public BaseCarEntityFactory {
public:
    CarFactory(IPathCreator& paths, IViewProvider& views, ISceneInfo& sceneInfo, const IMoveSpeedOnPathEvaluator& speed,
               SimulationData& data, platform::ILog& log)
        : BaseCarEntityFactory(paths, views, log), _sceneInfo(sceneInfo), _speed(speed), _data(data) {}

    ecs::EntityId Create(ecs::GameState& currentState, int callIndex) override;

private:
    ISceneInfo& _sceneInfo;
    const IMoveSpeedOnPathEvaluator& _speed;
    SimulationData& _data;
};

}  // namespace precinct::patrol
