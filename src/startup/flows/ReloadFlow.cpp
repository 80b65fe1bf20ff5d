/*
 * Carries out a requested restart between frames and remembers failures across runs, so that a
 * reload that did not help can be recognised.
 */
#include "startup/flows/ReloadFlow.h"

#include <utility>

namespace precinct::startup {

bool ReloadFlow::NoteFailure(const std::string& text) {
    // True only when a plain reload came between two failures with the same text; clearing data
    // empties the remembered text.
    const bool repeated = _reloadedSinceFailure && text == _lastFailure;
    _lastFailure = text;
    _reloadedSinceFailure = false;
    return repeated;
}

void ReloadFlow::ApplyPending() {
    // The request is taken before the run is torn down, so one made during the rebuild waits for
    // the next call.
    const Restart restart = std::exchange(_pending, Restart::None);
    if (restart == Restart::None) return;
    _log.Info(restart == Restart::Reload ? "[App] reload" : "[App] clear data and reload");
    if (restart == Restart::ClearData) {
        // Nothing of this run is saved over the data being cleared.
        _run.Session().PlayerReady = false;
        _run.TearDown();
        _clearData.Run();
        _lastFailure.clear();
    } else {
        _run.TearDown();
        _reloadedSinceFailure = true;
    }
    _run.Build();
}

}  // namespace precinct::startup
