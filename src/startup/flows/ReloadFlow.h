// Reload and clear data, the error popup's ways on: either rebuilds the whole run (its container and
// its scenes) after the frame it was asked in, since tearing the run down inside a frame would destroy
// what that frame runs. Clear data first drops the run's player data, so its final save is not
// written, and clears the preferences between the old run and the new one.
#pragma once

#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "startup/IApplicationRestart.h"
#include "startup/SessionState.h"
#include "startup/flows/ClearDataFlow.h"

namespace precinct::startup {

class ReloadFlow final : public IApplicationRestart {
public:
    // The application's current run, as the flow rebuilds it.
    struct Run {
        std::function<SessionState&()> Session;
        std::function<void()> TearDown;
        std::function<void()> Build;
    };

    ReloadFlow(Run run, ClearDataFlow& clearData, platform::ILog& log)
        : _run(std::move(run)), _clearData(clearData), _log(log) {}

    void RequestReload() override { _pending = Restart::Reload; }
    void RequestClearDataAndReload() override { _pending = Restart::ClearData; }
    bool NoteFailure(const std::string& text) override;
    // After each frame: carries out what was asked during it, if anything.
    void ApplyPending();

private:
    enum class Restart { None, Reload, ClearData };

    Run _run;
    ClearDataFlow& _clearData;
    platform::ILog& _log;
    Restart _pending = Restart::None;
    // The last failure shown, and whether a plain reload followed it.
    std::string _lastFailure;
    bool _reloadedSinceFailure = false;
};

}  // namespace precinct::startup
