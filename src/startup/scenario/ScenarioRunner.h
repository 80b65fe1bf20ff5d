// Plays whole patrol days headless with a scripted player: the game starts as it would for a person,
// the player starts each day from the station by route, acts in the day only through routes and the
// day's screen models, goes on to the next day from the result window and comes back to the station
// after the last. Game time moves with the frames (1/60 s each), so a seed reproduces the run.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/time/Clock.h"
#include "startup/Game.h"
#include "startup/scenario/ScenarioDisplay.h"
#include "startup/scenario/ScenarioReport.h"

namespace precinct::startup {

struct ScenarioOptions {
    std::string Scenario;    // a scripted player's name: greedy, idle, choice, replay, playthrough
    std::string ReplayText;  // the recorded actions of "replay"
    int Days = 1;
    platform::UtcTime Start{};           // the game clock's start
    int MaxFramesPerDay = 60 * 60 * 15;  // a day that does not end in 15 simulated minutes is stuck
    // The run's language ("English", "Russian"), stored as the player's choice before the game starts;
    // empty: whatever the preferences or the device say.
    std::string Locale;
    // Pictures of the station and of the city on these days of the run (counted from 1): the station
    // once its work before the day is done with no window open ("station-day01"), the city at the
    // day's busiest moment with no window open ("city-day01"). A bad picture fails the run.
    IScenarioPictures* Pictures = nullptr;
    std::vector<int> PictureDays{1, 5, 10};
    // Shows every frame (the desktop window); a display that goes away stops the run.
    IScenarioDisplay* Display = nullptr;
};

// Thrown for options no run could start with (an unknown scenario, a malformed replay).
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the scenario with a game made from `game` (its clocks are replaced by frame-stepped ones and it
// runs without the fast thread); the save found in its preferences is loaded, else a new player is
// made. The checksum is taken after the game is gone, so its final save is in.
ScenarioReport RunScenario(const ScenarioOptions& options, GameOptions game);

}  // namespace precinct::startup
