/*
 * Turns a run's report into JSON by copying its fields under fixed keys; the count of days is the
 * one value worked out here. ToJson builds the days first, each with its own array of call
 * records, then the top-level object around them, and last adds the parts that only some runs
 * have. The ordered JSON type keeps keys as inserted, so the order of the entries in this code is
 * their order in the written text.
 */
#include "startup/scenario/ScenarioReport.h"

namespace precinct::startup {
namespace {

nlohmann::ordered_json Money(const std::vector<StationVisitMoney>& visits) {
    // Made an array explicitly, so that no visits give [] where a default-made value would give
    // null.
    nlohmann::ordered_json money = nlohmann::ordered_json::array();
    for (const auto& v : visits)
        money.push_back({{"start", v.Start},
                         {"cases", v.Cases},
                         {"rooms", v.Rooms},
                         {"items", v.Items},
                         {"upgrades", v.Upgrades},
                         {"hiring", v.Hiring},
                         {"other", v.Other},
                         {"end", v.End}});
    return money;
}

}  // namespace

nlohmann::ordered_json ToJson(const ScenarioReport& report) {
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    for (const auto& day : report.Days) {
        // Made afresh for each day, because it is moved into that day's object below.
        nlohmann::ordered_json records = nlohmann::ordered_json::array();
        for (const auto& record : day.Records)
            records.push_back({{"index", record.Index},
                               {"call", record.CallId},
                               {"state", record.State},
                               {"officers", record.Officers}});
        // The entries of signals and signal_times pair up by position. The balances are strings
        // but the reward is a number, as in "soft_before": "0" beside "reward": 0.
        days.push_back({{"day", day.DayNumber},
                        {"pool", day.PoolId},
                        {"records", std::move(records)},
                        {"completed", day.Completed},
                        {"failed", day.Failed},
                        {"ignored", day.Ignored},
                        {"fake", day.Fake},
                        {"reward", day.Reward},
                        {"reward_granted", day.RewardGranted},
                        {"soft_before", day.SoftBefore},
                        {"soft_after", day.SoftAfter},
                        {"day_finished_signals", day.DayFinishedSignals},
                        {"signals", day.Signals},
                        {"signal_times", day.SignalTimes},
                        {"frames", day.Frames}});
    }
    // These keys are written whatever the outcome: a run without trouble still has "failure": ""
    // and "errors": [].
    nlohmann::ordered_json json = {
        {"scenario", report.Scenario}, {"seed", report.Seed},     {"finished", report.Finished},
        {"failure", report.Failure},   {"days", std::move(days)}, {"errors", report.Errors},
        {"actions", report.Actions},   {"frames", report.Frames}, {"model_checksum", report.Checksum}};
    // Tests whether the optional holds figures; without them the key is left out, not written as
    // null. The move above emptied only the local days, so report.Days still gives the right
    // count.
    if (const auto& p = report.Playthrough) {
        json["playthrough"] = {{"days_played", report.Days.size()},
                               {"soft", p->Soft},
                               {"hard", p->Hard},
                               {"min_soft", p->MinSoft},
                               {"rooms", p->Rooms},
                               {"items", p->Items},
                               {"tutorial_presses", p->TutorialPresses},
                               {"officers", p->Officers},
                               {"hired", p->Hired},
                               {"rests", p->Rests},
                               {"stages", p->Stages},
                               {"cases_finished", p->CasesFinished},
                               {"money", Money(p->Money)},
                               {"missing", p->Missing},
                               {"waits", p->Waits},
                               {"waited_seconds", p->WaitedSeconds},
                               {"reload_checks", p->ReloadChecks},
                               {"inspected_frames", p->InspectedFrames},
                               {"station_actions", p->StationActions},
                               {"wall_seconds", p->WallSeconds}};
    }
    // Left out when empty, as the peak memory is when unset, so a reader must check that the key
    // exists.
    if (!report.Pictures.empty()) json["pictures"] = report.Pictures;
    if (report.PeakResidentKb) json["peak_resident_kb"] = *report.PeakResidentKb;
    return json;
}

}  // namespace precinct::startup
