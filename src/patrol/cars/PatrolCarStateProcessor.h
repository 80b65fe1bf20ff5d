// The patrol car's trip (tick step 13): out to the call, its time at the point, back to the station,
// and the report of the outcome when it is back. A leg that cannot be driven never strands a car: the
// way back is skipped and the car returns at once.
#pragma once

#include "model/patrol/MatchParameters.h"
#include "patrol/IGameplayController.h"
#include "patrol/movement/PathCreator.h"
#include "patrol/movement/Views.h"
#include "patrol/scene/ISceneInfo.h"
#include "patrol/systems/BaseSimulationSystem.h"
#include "platform/di/SignalBus.h"

namespace precinct::patrol {

// Fires the outcome signals of a decided call and gives its officers the pool's experience for a
// completed one. Nothing for a call still open.
void ReportCallOutcome(const model::CallResult& record, const model::PatrolPoolConfig& pool,
                       platform::SignalBus& signals, platform::ILog& log);

class PatrolCarStateProcessor final : public BaseSimulationSystem {
public:
    PatrolCarStateProcessor(SimulationData& data, platform::ILog& log, ISceneInfo& sceneInfo, IPathCreator& paths,
                            const IMoveSpeedOnPathEvaluator& speed, IViewProvider& views,
                            GameplayControllerRef controller, platform::SignalBus& signals,
                            bool useOldNotificationsTime)
        : BaseSimulationSystem(data, log),
          _sceneInfo(sceneInfo),
          _paths(paths),
          _speed(speed),
          _views(views),
          _controller(std::move(controller)),
          _signals(signals),
          _useOldNotificationsTime(useOldNotificationsTime) {}

    void Simulate(float delta) override;

private:
    void Arrive(ecs::GameState& state, ecs::EntityId car, int callIndex);
    void Depart(ecs::GameState& state, ecs::EntityId car, int callIndex);
    void Return(ecs::GameState& state, ecs::EntityId car, int callIndex);

    ISceneInfo& _sceneInfo;
    IPathCreator& _paths;
    const IMoveSpeedOnPathEvaluator& _speed;
    IViewProvider& _views;
    GameplayControllerRef _controller;
    platform::SignalBus& _signals;
    bool _useOldNotificationsTime;
};

}  // namespace precinct::patrol
