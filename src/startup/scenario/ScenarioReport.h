// What a scripted headless run reports: per patrol day its call records, totals, reward and the named
// signals in the order they fired; the error lines of the whole run; the model checksum at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace precinct::startup {

struct ScenarioCallRecord {
    std::string Index;  // the call's index in the day's list, as the day's record names it
    std::string CallId;
    std::string State;
    std::vector<std::string> Officers;  // ids of the officers sent, in order
};

struct ScenarioDayReport {
    int DayNumber = 0;
    std::string PoolId;
    std::vector<ScenarioCallRecord> Records;
    int Completed = 0;
    int Failed = 0;
    int Ignored = 0;
    int Fake = 0;
    std::int64_t Reward = 0;  // the soft currency the day pays, as the result shows it
    // The wallet's soft currency before the day and after its reward command ran.
    std::string SoftBefore = "0";
    std::string SoftAfter = "0";
    bool RewardGranted = false;
    int DayFinishedSignals = 0;
    std::vector<std::string> Signals;
    std::vector<float> SignalTimes;  // simulated seconds since the day's start, one per signal
    int Frames = 0;
};

// The soft currency of one stay at the station, by what moved it: what a claimed case paid and what
// the rooms, items, upgrades and hires cost (rests and the labour exchange's advert cost nothing).
struct StationVisitMoney {
    std::int64_t Start = 0;  // the balance when the stay began
    std::int64_t Cases = 0;
    std::int64_t Rooms = 0;
    std::int64_t Items = 0;
    std::int64_t Upgrades = 0;
    std::int64_t Hiring = 0;
    std::int64_t Other = 0;  // any change no step of the player explains
    std::int64_t End = 0;
};

// What the ten-day playthrough built and earned, as the station stands at its end.
struct PlaythroughFigures {
    std::string Soft = "0";  // the wallet's soft currency at the end
    std::string Hard = "0";
    std::string MinSoft = "0";       // the lowest soft balance seen at any step of the run
    int TutorialPresses = 0;         // what the tutorials' step windows asked to press, pressed
    std::vector<std::string> Rooms;  // "<id> <level>", in purchase order
    std::vector<std::string> Items;  // "<id> <level>", room by room
    int Officers = 0;
    int Hired = 0;
    int Rests = 0;
    int Stages = 0;
    std::vector<std::string> CasesFinished;
    std::vector<StationVisitMoney> Money;  // one per stay at the station, the last after the last day
    std::vector<std::string> Missing;      // rooms and items the configuration offers that were not bought
    int Waits = 0;                         // breaks taken for timers at the station
    double WaitedSeconds = 0;
    int ReloadChecks = 0;  // saves loaded in a fresh run and found equal
    int InspectedFrames = 0;
    std::vector<std::string> StationActions;
    double WallSeconds = 0;  // not part of what a seed reproduces
};

struct ScenarioReport {
    std::string Scenario;
    std::uint64_t Seed = 0;
    bool Finished = false;  // every asked day was played and the run came back to the station
    std::string Failure;    // why not, when not
    std::vector<ScenarioDayReport> Days;
    std::vector<std::string> Errors;   // error lines of the log, in order
    std::vector<std::string> Actions;  // what the player did, as a replay file holds it
    int Frames = 0;
    std::string Checksum;
    std::optional<PlaythroughFigures> Playthrough;  // the "playthrough" scenario only
    std::vector<std::string> Pictures;              // the names of the pictures kept, in order
    // The process's peak resident memory, filled in by the program at the end of its run (a figure of
    // the process, not of what a seed reproduces).
    std::optional<std::int64_t> PeakResidentKb;
};

nlohmann::ordered_json ToJson(const ScenarioReport& report);

}  // namespace precinct::startup
