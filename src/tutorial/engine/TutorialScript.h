// One tutorial script: the runner of one configuration row. Started, it loads its canvas, opens its
// route, then runs the canvas's steps (show a window until it closes, wait for a named signal, wait
// wall-clock seconds, send a signal, wait for a call to appear) and marks itself completed in the
// chunk "TUTORIAL". The variants (TutorialVariants.h) decide where the steps begin.
//
// Every log line reads "[Tutor] <id>: <text>". Nothing waits for what cannot come: a call that has
// already appeared ends its ExistCall step at once, and Dispose ends every pending wait (the run is
// destroyed, never resumed) and clears the running state, so a script built again can start.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/routing/AppRouter.h"
#include "framework/save/DataSaver.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "model/config/Resolvers.h"
#include "model/signals/GenericSignal.h"
#include "model/tutorial/TutorialConfigs.h"
#include "platform/di/SignalBus.h"
#include "platform/log/Log.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"
#include "tutorial/ITutorialCanvas.h"
#include "tutorial/TutorialStepScript.h"
#include "tutorial/engine/TutorialSaveData.h"

namespace precinct::tutorial {

// What every script works with. CanvasLoader may be null: every script then runs without a canvas.
struct TutorialScriptServices {
    framework::IAnalyticsService* Analytics = nullptr;
    ITutorialData* Data = nullptr;
    framework::IAppRouter* Router = nullptr;
    ITutorialCanvasLoader* CanvasLoader = nullptr;
    framework::IDataSaver* Saver = nullptr;
    const model::IFeatureConfigResolver* Features = nullptr;
    platform::SignalBus* Signals = nullptr;
    // Ticked with the unscaled frame time: a wait here runs on through game speed and pause.
    platform::TaskScheduler* WallTime = nullptr;
    platform::ILog* Log = nullptr;
};

class TutorialScript {
public:
    // Listens to every GenericSignal from here on (and again from a Start after Dispose).
    explicit TutorialScript(TutorialScriptServices services);
    virtual ~TutorialScript();
    TutorialScript(const TutorialScript&) = delete;
    TutorialScript& operator=(const TutorialScript&) = delete;

    void SetConfig(const model::ITutorialConfig* config);
    const model::ITutorialConfig* Config() const { return _config; }
    // The row's id; empty without a row.
    std::string Id() const;

    // Started (canvas loaded, route opened) and not disposed since.
    bool IsRunning() const { return _running; }
    // The completed set holds the id.
    bool IsCompleted() const;
    // Adding logs "<id> completed" only when the id was not there.
    void SetIsCompleted(bool completed);
    // Has a row whose feature flag, if it names one, is on.
    bool IsAvailable() const;

    // Loads the canvas, opens the route, then runs the steps without waiting for them. Fails with an
    // InvalidOperationError "Already started" while running; a failing route fails it (not running).
    platform::Task<> Start();
    // Destroys the canvas, stops listening, ends the run and its pending waits; no longer running.
    virtual void Dispose();

    const ITutorialCanvas* Canvas() const { return _canvas.get(); }

protected:
    // The variants' decision before the steps; the base runs them all.
    virtual platform::Task<> Run(platform::CancellationToken token);
    // The step loop from first (past the end: no step), then Complete.
    platform::Task<> RunSteps(std::size_t first, platform::CancellationToken token);
    std::size_t StepCount() const;

    void Complete();

    const TutorialScriptServices& Services() const { return _services; }
    void LogInfo(const std::string& text) const;

private:
    platform::Task<> StartRun(platform::CancellationToken lifetime);
    void Listen();
    platform::Task<> RunLogged(platform::CancellationToken token);
    platform::Task<> RunStep(const TutorialStepScript& step, int index);
    platform::Task<> WaitForWindow(std::string window, int index);
    platform::Task<> WaitForEvent(std::string name, int index);
    platform::Task<> WaitTime(float seconds);
    void SendEvent(const std::string& name, int index);
    platform::Task<> WaitForCall(const std::string& callId, int index);
    // The pending completion of that name, made when there is none.
    platform::Task<> Pending(const std::string& name);
    void Track(int index, const std::string& text) const;
    void OnSignal(const model::GenericSignal& signal);

    TutorialScriptServices _services;
    const model::ITutorialConfig* _config = nullptr;
    std::unique_ptr<ITutorialCanvas> _canvas;
    std::set<std::string, std::less<>> _history;
    std::map<std::string, platform::TaskCompletionSource<>, std::less<>> _waiting;
    platform::SignalSubscription _subscription;
    // Canceled (and made anew) by Dispose: a Start still waiting on its route goes no further.
    std::unique_ptr<platform::CancellationSource> _lifetime;
    // Made by each Start; canceled by Dispose.
    std::unique_ptr<platform::CancellationSource> _runCancel;
    platform::Task<> _run;
    bool _running = false;
    bool _starting = false;  // a Start waits on its route
};

}  // namespace precinct::tutorial
