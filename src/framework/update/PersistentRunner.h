// Turns the frame source's frame, late-frame, pause and quit calls into events, and owns the thread
// that raises the fast event every 10 ms while the application is not paused.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/frame/FrameListener.h"
#include "platform/log/Log.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

struct PersistentRunnerOptions {
    bool StartFastThread = true;
    std::chrono::milliseconds FastPeriod{10};
};

// Every event is raised with each handler's failure logged, so that neither the frame source nor the
// fast thread is ended by a handler.
class PersistentRunner final : public platform::IFrameListener {
public:
    explicit PersistentRunner(platform::ILog& log, PersistentRunnerOptions options = {});
    PersistentRunner(const PersistentRunner&) = delete;
    PersistentRunner& operator=(const PersistentRunner&) = delete;
    ~PersistentRunner() override;

    platform::Signal<> OnUpdate;
    platform::Signal<> OnLateUpdate;
    platform::Signal<> OnFastUpdate;
    platform::Signal<> OnPaused;
    platform::Signal<> OnResumed;
    platform::Signal<> OnApplicationQuitCalled;
    platform::Signal<> OnDestroyCalled;

    // Raises OnUpdate, then OnFastUpdate.
    void OnFrame(float deltaSeconds) override;
    void OnLateFrame(float deltaSeconds) override;
    // Raises OnPaused or OnResumed only when the state changes; a first report of "not paused" raises nothing.
    void OnPause(bool paused) override;
    void OnQuit() override;

    // The time of the frame being delivered, in seconds.
    float DeltaTime() const { return _deltaTime; }
    bool IsPaused() const { return _actualPauseStatus.load(); }

    // Stops the fast thread and waits for it to end, then raises OnDestroyCalled. Only the first call acts.
    // Call it before anything that the fast event reaches is destroyed.
    void Dispose();

    // Returns once every raise of OnFastUpdate that the fast thread began before the call has ended:
    // a handler removed before the call is never run by the fast thread after it.
    void WaitForFastCycle();

private:
    void FastLoop();

    platform::ILog& _log;
    PersistentRunnerOptions _options;
    float _deltaTime = 0.0f;
    std::atomic<bool> _actualPauseStatus{false};
    std::atomic<bool> _finished{false};
    bool _disposed = false;
    std::mutex _fastCycleMutex;  // held by the fast thread while it raises
    std::mutex _wakeMutex;
    std::condition_variable _wake;
    std::thread _fastThread;
};

}  // namespace precinct::framework
