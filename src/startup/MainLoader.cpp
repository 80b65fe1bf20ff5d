/*
 * Runs the start-up chain as one coroutine task: startup loading, the tutorial, the remaining
 * loading when the tutorial reports no stage, then analytics data and the hash line. A step that
 * throws ends the chain there, and the error is logged and kept in the task for whoever waits on
 * it.
 */
#include "startup/MainLoader.h"

namespace precinct::startup {

void StartupSequence::Begin() {
    if (_task.IsValid()) return;
    _task = Run(_lifetime.Token());
}

platform::Task<> StartupSequence::Run(platform::CancellationToken) {
    std::exception_ptr error;
    try {
        _application.TrackTechEvent("01_start_loading");
        co_await _application.LoadStartup();
        const std::optional<std::string> stage = co_await _tutorial.Start();
        if (!stage) co_await _application.ContinueLoadingFlow();
        _analyticsData.Init();
        _application.TrackTechEvent("15_finish_loading");
        SendHash();
    } catch (const platform::TaskCanceledError&) {
        // Cancellation passes on without the error line below, because a run that was ended is not
        // a failed start.
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        _log.Error("[MainLoader] start-up stopped: " + platform::DescribeException(error));
        std::rethrow_exception(error);
    }
}

void StartupSequence::SendHash() {
    // The hash is only written down; a wrapper that fails leaves the start finished all the same.
    try {
        _log.Info(framework::PackageHashLogLine(_hash.GetHash()));
    } catch (const std::exception& error) {
        _log.Warning(std::string("[HashProvider] no package hash: ") + error.what());
    }
}

}  // namespace precinct::startup
