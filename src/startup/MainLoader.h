// The start-up object of the first scene and the chain it starts. The chain itself is owned by the
// application (StartupSequence), not by the scene object: it goes on after the first scene is replaced,
// and it ends canceled with the application's services, never touching anything of an unloaded scene.
#pragma once

#include <memory>

#include "framework/services/analytics/AnalyticsParameterProvider.h"
#include "framework/services/sdk/HashProvider.h"
#include "model/flow/IApplicationController.h"
#include "model/flow/ITutorialController.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"

namespace precinct::startup {

class StartupSequence {
public:
    StartupSequence(model::IApplicationController& application, model::ITutorialController& tutorial,
                    framework::IHashProvider& hash, framework::IAnalyticsDataProvider& analyticsData,
                    platform::ILog& log)
        : _application(application), _tutorial(tutorial), _hash(hash), _analyticsData(analyticsData), _log(log) {}

    // Starts the chain once; later calls do nothing.
    void Begin();
    bool IsStarted() const { return _task.IsValid(); }
    bool IsFinished() const { return _task.IsValid() && _task.IsCompleted(); }
    // The chain's task, for callers that wait on it (valid after Begin).
    const platform::Task<>& Chain() const { return _task; }

private:
    platform::Task<> Run(platform::CancellationToken lifetime);
    void SendHash();

    model::IApplicationController& _application;
    model::ITutorialController& _tutorial;
    framework::IHashProvider& _hash;
    framework::IAnalyticsDataProvider& _analyticsData;
    platform::ILog& _log;
    platform::CancellationSource _lifetime;
    platform::Task<> _task;
};

// Starts the application's start-up sequence when the first scene starts.
class MainLoader final : public platform::Component {
public:
    explicit MainLoader(std::weak_ptr<StartupSequence> sequence) : _sequence(std::move(sequence)) {}
    void Start() override {
        if (auto sequence = _sequence.lock()) sequence->Begin();
    }

private:
    std::weak_ptr<StartupSequence> _sequence;
};

}  // namespace precinct::startup
