#include "app/GameHost.h"

namespace precinct::app {

GameHost::GameHost(platform::ILog& log, const platform::IUtcClock& clock)
    : _log(log),
      _runner(log),
      _general(_runner, log),
      _late(_runner, log),
      _fast(_runner, log),
      _simulation(log),
      _gTime(_general, clock),
      _timers(_general, _gTime) {
    _quitToken = _runner.OnApplicationQuitCalled.Add([this] { _log.Info("[App] quit"); });
}

GameHost::~GameHost() {
    _runner.OnApplicationQuitCalled.Remove(_quitToken);
    _runner.Dispose();
}

}  // namespace precinct::app
