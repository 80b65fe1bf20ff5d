// The player's decisions as actions: queued between ticks, run at the start of the next tick inside it
// (tick step 2). Sending officers puts them into a patrol car and decides the call, or leaves it to its
// questions; marking an officer records a dropped card. Each action checks everything before it
// changes anything, so a refused one leaves the state as it was.
#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "framework/services/analytics/AnalyticsService.h"
#include "model/config/Resolvers.h"
#include "model/patrol/CallResultEvaluator.h"
#include "patrol/cars/CarFactory.h"
#include "patrol/systems/BaseSimulationSystem.h"

namespace precinct::patrol {

struct SelectForPatrolActionDTO {
    std::string CallId;
    std::vector<int> CopsIndices;  // into MatchParameters::Cops, in the order chosen
};

class SelectForPatrolAction {
public:
    SelectForPatrolAction(ICarFactory& carFactory, SimulationData& data, framework::IAnalyticsService& analytics,
                          model::ICallResultEvaluator& evaluator, const model::CallResultEvaluator* chanceEvaluator,
                          bool isChoicesEnabled, platform::ILog& log)
        : _carFactory(carFactory),
          _data(data),
          _analytics(analytics),
          _evaluator(evaluator),
          _chanceEvaluator(chanceEvaluator),
          _isChoicesEnabled(isChoicesEnabled),
          _log(log) {}

    bool IsChoicesEnabled() const { return _isChoicesEnabled; }
    // Refused (the state untouched) for an unknown call, a call that is not on the map (expired, or
    // already dispatched: a second dispatch never re-rolls), no officers, an unknown or repeated
    // officer, or one already in a car.
    void Execute(ecs::GameState& currentState, const model::MatchParameters& parameters, float timeFromStart,
                 const SelectForPatrolActionDTO& dto);

private:
    ICarFactory& _carFactory;
    SimulationData& _data;
    framework::IAnalyticsService& _analytics;
    model::ICallResultEvaluator& _evaluator;
    const model::CallResultEvaluator* _chanceEvaluator;
    bool _isChoicesEnabled;
    platform::ILog& _log;
};

class SelectCopForPatrolAction {
public:
    struct Dto {
        int CopIndex = 0;
        int IncidentIndex = 0;
    };

    explicit SelectCopForPatrolAction(platform::ILog& log) : _log(log) {}
    void Execute(ecs::GameState& currentState, const model::MatchParameters& parameters, float timeFromStart,
                 const Dto& dto);

private:
    platform::ILog& _log;
};

using EcsActionDto = std::variant<SelectForPatrolActionDTO, SelectCopForPatrolAction::Dto>;

class IEcsActionSystem {
public:
    virtual ~IEcsActionSystem() = default;
    virtual void EnqueueActionDto(EcsActionDto command) = 0;
    // The oldest record; an invalid-operation error "Queue Is Empty" on an empty queue.
    virtual EcsActionDto DequeueActionDto() = 0;
    virtual bool IsEmpty() const = 0;
    // The records waiting for the next tick, oldest first.
    virtual const std::deque<EcsActionDto>& Pending() const = 0;
};

class EcsActionSystem final : public BaseSimulationSystem, public IEcsActionSystem {
public:
    EcsActionSystem(SimulationData& data, platform::ILog& log, SelectForPatrolAction& sendAction,
                    SelectCopForPatrolAction& markAction)
        : BaseSimulationSystem(data, log), _sendAction(sendAction), _markAction(markAction) {}

    void EnqueueActionDto(EcsActionDto command) override { _queue.push_back(std::move(command)); }
    EcsActionDto DequeueActionDto() override;
    bool IsEmpty() const override { return _queue.empty(); }
    const std::deque<EcsActionDto>& Pending() const override { return _queue; }

    // Runs every queued record; a refused one is logged and dropped, the ones behind it still run.
    void Simulate(float delta) override;

private:
    SelectForPatrolAction& _sendAction;
    SelectCopForPatrolAction& _markAction;
    std::deque<EcsActionDto> _queue;
};

}  // namespace precinct::patrol
