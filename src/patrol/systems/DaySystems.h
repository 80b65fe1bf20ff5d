// The call life cycle and the day's clocks, in their tick order: filling the day (once), the
// countdowns, the match clock, scheduling and activating calls, asking questions, expiring calls,
// clearing one-tick notices, the analytics globals and the end of the day.
#pragma once

#include <vector>

#include "framework/commands/CommandsProcessor.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "model/analytics/GameStateAnalyticsProvider.h"
#include "model/patrol/CallResultEvaluator.h"
#include "patrol/IGameplayController.h"
#include "patrol/systems/BaseSimulationSystem.h"
#include "platform/di/SignalBus.h"

namespace precinct::patrol {

// "call" with the record's outcome and one "police_sent" per officer sent.
void SendCallResult(framework::IAnalyticsService& analytics, const model::PatrolPoolConfig& pool,
                    const model::CallResult& record, const model::CallResultEvaluator* evaluator, float timeFromStart);

// Runs once, before the first tick's systems: the match, one entity per officer, call and weather.
class StateCreateSystem final : public ecs::IEcsRunOnceSystem {
public:
    static constexpr int EntitySpace = 0;

    StateCreateSystem(SimulationData& data, framework::IAnalyticsService& analytics, platform::ILog& log)
        : _data(data), _analytics(analytics), _log(log) {}
    void Run() override;

private:
    SimulationData& _data;
    framework::IAnalyticsService& _analytics;
    platform::ILog& _log;
};

class UpdateTimersSystem final : public BaseSimulationSystem {
public:
    using BaseSimulationSystem::BaseSimulationSystem;
    void Simulate(float delta) override;
};

class UpdateMissionTimerSystem final : public BaseSimulationSystem {
public:
    using BaseSimulationSystem::BaseSimulationSystem;
    void Simulate(float delta) override;
};

class IncidentStartSystem final : public BaseSimulationSystem {
public:
    using BaseSimulationSystem::BaseSimulationSystem;
    void Simulate(float delta) override;
};

class IncidentChoiceSystem final : public BaseSimulationSystem {
public:
    IncidentChoiceSystem(SimulationData& data, platform::ILog& log, GameplayControllerRef controller)
        : BaseSimulationSystem(data, log), _controller(std::move(controller)) {}
    void Simulate(float delta) override;

private:
    GameplayControllerRef _controller;
};

// A call whose point the city lacks stays waiting; the warning is written once per call.
class IncidentActivationSystem final : public BaseSimulationSystem {
public:
    IncidentActivationSystem(SimulationData& data, platform::ILog& log, framework::IAnalyticsService& analytics,
                             platform::SignalBus& signals)
        : BaseSimulationSystem(data, log), _analytics(analytics), _signals(signals) {}
    void Simulate(float delta) override;

private:
    framework::IAnalyticsService& _analytics;
    platform::SignalBus& _signals;
    std::vector<bool> _warned;
};

class IncidentDestroySystem final : public BaseSimulationSystem {
public:
    IncidentDestroySystem(SimulationData& data, platform::ILog& log, framework::IAnalyticsService& analytics,
                          GameplayControllerRef controller, platform::SignalBus& signals)
        : BaseSimulationSystem(data, log),
          _analytics(analytics),
          _controller(std::move(controller)),
          _signals(signals) {}
    void Simulate(float delta) override;

private:
    framework::IAnalyticsService& _analytics;
    GameplayControllerRef _controller;
    platform::SignalBus& _signals;
};

class NotifiersDestroySystem final : public BaseSimulationSystem {
public:
    using BaseSimulationSystem::BaseSimulationSystem;
    void Simulate(float delta) override;
};

class UpdateGlobalAnalyticsParameterSystem final : public BaseSimulationSystem {
public:
    UpdateGlobalAnalyticsParameterSystem(SimulationData& data, platform::ILog& log,
                                         model::GameStateAnalyticsProvider& provider)
        : BaseSimulationSystem(data, log), _provider(provider) {}
    void Simulate(float delta) override;

private:
    model::GameStateAnalyticsProvider& _provider;
};

// The day ends once, after more than a simulated second, when no call, no patrol car, no question and
// no undecided call is left: then the reward command runs and the result is shown with its outcome.
class PatrolFinishSystem final : public BaseSimulationSystem {
public:
    static constexpr float MinimumDayLength = 1.0f;

    PatrolFinishSystem(SimulationData& data, platform::ILog& log, framework::ICommandsProcessor& commands,
                       GameplayControllerRef controller, platform::SignalBus& signals)
        : BaseSimulationSystem(data, log), _commands(commands), _controller(std::move(controller)), _signals(signals) {}
    void Simulate(float delta) override;

private:
    bool AnythingLeft(const ecs::GameState& state);

    framework::ICommandsProcessor& _commands;
    GameplayControllerRef _controller;
    platform::SignalBus& _signals;
};

}  // namespace precinct::patrol
