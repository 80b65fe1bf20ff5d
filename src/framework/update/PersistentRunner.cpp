/*
 * Raises the runner's events from two places: the frame source's calls and a thread that loops in
 * FastLoop. The two share the atomic pause and finish flags, and Dispose sets the latter to end
 * the loop. Without the fast thread, OnFastUpdate comes from OnFrame alone.
 */
#include "framework/update/PersistentRunner.h"

#include <pthread.h>

namespace precinct::framework {

PersistentRunner::PersistentRunner(platform::ILog& log, PersistentRunnerOptions options)
    : _log(log), _options(options) {
    if (!_options.StartFastThread) return;
    _fastThread = std::thread([this] { FastLoop(); });
    // Thread names are limited to 15 characters.
    pthread_setname_np(_fastThread.native_handle(), "PersistentRunne");
}

PersistentRunner::~PersistentRunner() { Dispose(); }

void PersistentRunner::OnFrame(float deltaSeconds) {
    _deltaTime = deltaSeconds;
    OnUpdate.RaiseLogged(_log);
    // FastLoop may be raising this event on its own thread at the same moment, so handlers must
    // tolerate both callers.
    OnFastUpdate.RaiseLogged(_log);
}

void PersistentRunner::OnLateFrame(float deltaSeconds) {
    _deltaTime = deltaSeconds;
    OnLateUpdate.RaiseLogged(_log);
}

void PersistentRunner::OnPause(bool paused) {
    if (paused == _actualPauseStatus.load()) return;
    _actualPauseStatus.store(paused);
    (paused ? OnPaused : OnResumed).RaiseLogged(_log);
}

void PersistentRunner::OnQuit() { OnApplicationQuitCalled.RaiseLogged(_log); }

void PersistentRunner::Dispose() {
    if (_disposed) return;
    _disposed = true;
    {
        // Storing under the lock keeps the wake-up from falling between the loop's test of the
        // flag and its sleep.
        std::lock_guard lock(_wakeMutex);
        _finished.store(true);
    }
    _wake.notify_all();
    if (_fastThread.joinable()) _fastThread.join();
    OnDestroyCalled.RaiseLogged(_log);
}

void PersistentRunner::WaitForFastCycle() {
    // On the fast thread itself, locking would deadlock, because FastLoop already holds this mutex
    // while it raises.
    if (!_fastThread.joinable() || std::this_thread::get_id() == _fastThread.get_id()) return;
    std::lock_guard lock(_fastCycleMutex);
}

void PersistentRunner::FastLoop() {
    while (!_finished.load()) {
        if (!_actualPauseStatus.load()) {
            std::lock_guard lock(_fastCycleMutex);
            OnFastUpdate.RaiseLogged(_log);
        }
        std::unique_lock lock(_wakeMutex);
        // The period follows the handlers: 3 ms of work plus 10 ms of waiting gives a 13 ms cycle.
        _wake.wait_for(lock, _options.FastPeriod, [this] { return _finished.load(); });
    }
}

}  // namespace precinct::framework
