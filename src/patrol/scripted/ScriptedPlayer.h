// Scripted players of a patrol day, for headless runs and tests: each acts as a person would, only
// through routes and the day's screen models, once per frame while the day runs.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/routing/AppRouter.h"
#include "patrol/SimulationData.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"

namespace precinct::patrol::scripted {

// What a player sees and touches of the running day.
struct DayContext {
    SimulationData& Day;
    platform::Container& CityScene;  // the day's scene container: its screen models
    framework::IAppRouter& Router;
    platform::ILog& Log;
    int Frame = 0;  // frames since the day's scene was ready
};

class IScriptedPlayer {
public:
    virtual ~IScriptedPlayer() = default;
    // After every frame of a running day (also while it is paused: a popup waits for its answer).
    virtual void OnDayFrame(DayContext& context) = 0;
    // Routes and actions taken so far, one per line, as a replay file holds them.
    virtual const std::vector<std::string>& Actions() const = 0;
};

class UnknownPlayerError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "greedy", "idle", "choice", or "replay" with the recorded actions; an unknown name or a malformed
// replay line is an UnknownPlayerError naming it.
std::unique_ptr<IScriptedPlayer> MakeScriptedPlayer(std::string_view name, std::string_view replayText);

}  // namespace precinct::patrol::scripted
