// The scripted player between patrol days: at the station it builds rooms, buys and upgrades their
// items, hires applicants, rests tired officers and works investigation cases, acting only through
// the station's routes and windows (the room window, the staff window and its officer popup, the
// HUD, the case list and the case window) as a person's clicks would. It spends as money allows,
// in a fixed order, so a seed reproduces what it did.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/investigations/InvestigationConfigs.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "startup/scenario/ScenarioReport.h"

namespace precinct::startup {

// The case stage the player starts among those offered: the first whose room (when it needs one) is
// free. One whose results end the case badly is taken only when every offered one does; otherwise
// the player waits for the room of a better one. Empty when none is taken now.
std::string ChooseAction(const std::vector<const model::InvestigationActionConfig*>& offered,
                         const std::function<bool(const std::string& roomId)>& roomFree);

// What the player needs of the running game.
struct StationPlayerContext {
    platform::Container& Services;                  // the run's application container
    platform::Node& Windows;                        // the window manager's node: a child per window
    std::function<void(int)> Frames;                // plays that many frames
    std::function<void(const std::string&)> Route;  // runs a route as a button would
    std::function<void(platform::TimeSpan)> Wait;   // the game put away for a while and taken up again
};

// What the player has done so far, for the run's report.
struct StationPlayerFigures {
    std::vector<std::string> Actions;        // one line per step, in order
    std::vector<std::string> CasesFinished;  // claimed cases, in order
    std::vector<StationVisitMoney> Money;    // one per stay, in order
    int Hired = 0;
    int Rests = 0;
    int Stages = 0;
    int Waits = 0;
    double WaitedSeconds = 0;
};

class StationPlayer {
public:
    explicit StationPlayer(StationPlayerContext context) : _c(std::move(context)) {}

    // One stay at the station between days: a round of everything it can do, then, while a rest or a
    // case stage it started still runs, a break until the first of them ends and another round; last,
    // while an officer still rests, a break until every rest has ended and a final round.
    void Visit();
    // The HUD's patrol button can be pressed (some officer is not resting).
    bool CanPatrol();
    // Presses the HUD's patrol button.
    void StartPatrol();

    // Closes every shown window but the HUD through its own close; gives the names of those that
    // stayed open. Problems (a window left open, a step that did not take) are kept in Problems.
    std::vector<std::string> CloseWindows();

    const StationPlayerFigures& Figures() const { return _figures; }
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    void Round();
    void BuildRooms();
    void FurnishRooms(bool upgrade);
    void WorkStaff();
    void WorkCases();
    bool WorkCase(const std::string& caseId);
    void StartStage(const std::string& caseId);
    // The shortest remaining time of the rests and stages running; zero when none runs.
    platform::TimeSpan NextTimer();
    // The longest remaining rest; zero when nobody rests.
    platform::TimeSpan LongestRest();
    // The game put away until the span and a second have passed.
    void Break(platform::TimeSpan span);

    // Notes the step and books the money it moved.
    void Did(std::string action);
    std::int64_t Soft();
    void Problem(std::string problem) { _problems.push_back(std::move(problem)); }
    bool Shown(const std::string& window);
    void CloseWindow(const std::string& window);

    StationPlayerContext _c;
    StationPlayerFigures _figures;
    std::vector<std::string> _problems;
    std::set<std::string> _claimed;
    std::int64_t _booked = 0;  // the balance after the last booked step
};

}  // namespace precinct::startup
