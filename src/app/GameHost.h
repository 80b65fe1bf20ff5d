// The services that run every frame, wired by hand until the composition root takes this over: the
// persistent runner, the four update services, the game clock and the timers.
#pragma once

#include "framework/update/GTime.h"
#include "framework/update/PersistentRunner.h"
#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "platform/frame/FrameListener.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace precinct::app {

class GameHost {
public:
    GameHost(platform::ILog& log, const platform::IUtcClock& clock);
    // Stops the fast thread before any service it could reach goes.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // What a frame source drives.
    platform::IFrameListener& Listener() { return _runner; }
    framework::TimerService& Timers() { return _timers; }

private:
    platform::ILog& _log;
    framework::PersistentRunner _runner;
    framework::GeneralUpdateService _general;
    framework::LateUpdateService _late;
    framework::FastUpdateService _fast;
    framework::SimulationUpdateService _simulation;
    framework::GTime _gTime;  // before the timers: it must sample first in queue 0
    framework::TimerService _timers;
    framework::EventToken _quitToken = 0;
};

}  // namespace precinct::app
