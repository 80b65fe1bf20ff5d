// The running tutorial: the stages, one after another in their order, and the triggers beside them.
// Each frame (general update queue, from Begin) it ticks the tutorial's wall-time waits, disposes and
// drops every completed script and, when a stage went, starts the next available one.
#pragma once

#include <memory>
#include <vector>

#include "framework/update/UpdatableService.h"
#include "platform/di/Disposable.h"
#include "platform/log/Log.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"
#include "tutorial/engine/TutorialScript.h"

namespace precinct::tutorial {

// The scheduler of the scripts' WaitSeconds steps, ticked by the service with the frame time the
// frame source delivers: neither the day's speed nor its pause reaches it (headless: 1/60 s a frame).
struct TutorialWallTime {
    platform::TaskScheduler Scheduler;
};

using TutorialScriptList = std::vector<std::shared_ptr<TutorialScript>>;

class TutorialService final : public framework::UpdatableService, public platform::IDisposable {
public:
    TutorialService(framework::IUpdateService& update, TutorialWallTime& wallTime, platform::ILog& log)
        : UpdatableService(update), _wallTime(wallTime), _log(log) {}

    TutorialScriptList Stages;
    TutorialScriptList Triggers;

    // Appends the stages; starts every available trigger (one that is unavailable or fails to start is
    // dropped with a warning); then starts the first available stage.
    platform::Task<> FillCollections(TutorialScriptList stages, TutorialScriptList triggers);
    // Starts the first available stage; a completed task when there is none.
    platform::Task<> StartNextTutorialStage();
    // An unavailable script is not started (logged as an error).
    static platform::Task<> StartStage(TutorialScript& stage, platform::ILog& log);

    void DoUpdate(float delta) override;
    // Leaves the queue and disposes every script.
    void Dispose() override;

private:
    TutorialWallTime& _wallTime;
    platform::ILog& _log;
};

}  // namespace precinct::tutorial
