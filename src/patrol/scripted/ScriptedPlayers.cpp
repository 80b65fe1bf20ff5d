/*
 * Plays a patrol day without a person: one player decides from the day's state, another repeats
 * recorded steps, and MakeScriptedPlayer picks between them by name. Each frame enters through
 * PlayerBase::OnDayFrame, which counts days and lends the context to Act; Act then works through
 * Route and Answer, which record a step before performing it. Recorded steps have the form that
 * ParseReplay reads back, so one run's actions can drive a replay.
 */
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "patrol/scripted/ScriptedPlayer.h"
#include "patrol/ui/CallWindowModel.h"
#include "patrol/ui/ChoicePopupModel.h"
#include "platform/tasks/RunDetached.h"

namespace precinct::patrol::scripted {
namespace {

using ecs::ActiveIncidentComponent;
using ecs::IncidentComponent;

// One recorded step: at that frame of that day, a route or an answer to the question on screen.
struct Step {
    int Day = 0;
    int Frame = 0;
    std::string Verb;  // "route" or "answer"
    std::string Argument;
};

std::string FormatStep(const Step& step) {
    return std::to_string(step.Day) + " " + std::to_string(step.Frame) + " " + step.Verb + " " + step.Argument;
}

// The base of the players: runs and records routes and answers, and counts days.
class PlayerBase : public IScriptedPlayer {
public:
    void OnDayFrame(DayContext& context) final {
        // Frame 0 marks a new day, so _day is 1 during the first.
        if (context.Frame == 0) ++_day;
        _context = &context;
        Act(context);
        // The context is borrowed for this call; Route and Answer depend on it and so work only
        // from within Act.
        _context = nullptr;
    }
    const std::vector<std::string>& Actions() const final { return _actions; }

protected:
    virtual void Act(DayContext& context) = 0;

    void Route(const std::string& route) {
        // Recorded first, so a route that fails is in the list too.
        Record("route", route);
        platform::RunDetached(_context->Router.Run(framework::AppPath(route)), _context->Log);
    }
    void Answer(ChoicePopupModel& popup, int index) {
        Record("answer", std::to_string(index));
        popup.Answer(index);
    }
    int Day() const { return _day; }

private:
    void Record(const std::string& verb, const std::string& argument) {
        _actions.push_back(FormatStep({_day, _context->Frame, verb, argument}));
    }

    std::vector<std::string> _actions;
    DayContext* _context = nullptr;
    int _day = 0;
};

// The calls on the map in the newest snapshot, by index in the day's list.
std::vector<int> ActiveCalls(const SimulationData& day) {
    std::vector<int> calls;
    const auto& snapshot = day.LastSimulated();
    for (const auto [id, incident] : snapshot.GetAll(IncidentComponent::Default))
        if (snapshot.Has(id, ActiveIncidentComponent::Default)) calls.push_back(incident.Index);
    return calls;
}

// Opens each call that appears and sends the most experienced free officers until their experience
// covers what the call needs (all free officers when it never does); answers questions with the answer
// that asks the least experience. A call nobody is free for is closed and tried again later.
class DispatchingPlayer : public PlayerBase {
public:
    explicit DispatchingPlayer(bool dispatch, std::function<int(const model::ChoiceCallConfig&, int)> pickAnswer)
        : _dispatch(dispatch), _pickAnswer(std::move(pickAnswer)) {}

protected:
    void Act(DayContext& context) override {
        _frame = context.Frame;
        // Call indexes belong to one day's list, so what was noted under them is dropped; _answers
        // runs on, so a rotation of answers continues across days.
        if (context.Frame == 0) {
            _handled.clear();
            _retryAt.clear();
        }
        auto popup = context.CityScene.TryResolve<ChoicePopupModel>();
        // A visible question holds up everything else, even while it is waiting and takes no
        // answer.
        if (popup && popup->IsVisible()) {
            if (popup->Question() && !popup->IsWaiting()) Answer(*popup, _pickAnswer(*popup->Question(), _answers++));
            return;
        }
        if (!_dispatch) return;
        auto window = context.CityScene.TryResolve<CallWindowModel>();
        if (!window) return;
        // An open window is worked even in a paused day; the pause only holds back opening another
        // call.
        if (window->IsVisible()) {
            Pick(*window, context.Day);
            return;
        }
        if (context.Day.IsPaused()) return;
        for (const int call : ActiveCalls(context.Day)) {
            if (_handled.contains(call) || !Due(call, context.Frame)) continue;
            Route("Gameplay/ShowCall?callId=" + context.Day.Parameters().GetCallConfig(call).Id);
            // Pick, on a later frame, files the call under this index; the return keeps it to one
            // call opened per frame.
            _opened = call;
            return;
        }
    }

private:
    // A call closed for want of officers is tried again a second later.
    bool Due(int call, int frame) const {
        const auto retry = _retryAt.find(call);
        return retry == _retryAt.end() || frame >= retry->second;
    }

    void Pick(CallWindowModel& window, const SimulationData& day) {
        if (window.IsCallFinished || window.SelectedCount() > 0) {
            // A report, or a pick the send refused: nothing more to do with this call.
            if (window.SelectedCount() > 0 && !window.IsCallFinished) _handled.insert(_opened);
            Route("Gameplay/ReadResult");
            return;
        }
        const auto& cards = window.Officers();
        std::vector<int> free;
        for (int i = 0; i < static_cast<int>(cards.size()); ++i)
            if (cards[static_cast<std::size_t>(i)].IsVisible && cards[static_cast<std::size_t>(i)].IsAvailable &&
                !cards[static_cast<std::size_t>(i)].IsBusy)
                free.push_back(i);
        std::stable_sort(free.begin(), free.end(), [&](int a, int b) {
            return cards[static_cast<std::size_t>(a)].Experience > cards[static_cast<std::size_t>(b)].Experience;
        });
        if (free.empty()) {
            // Closed at frame 120, the call comes due again at frame 180; it stays out of _handled
            // so that Act can reopen it.
            _retryAt[_opened] = _frame + 60;
            Route("Gameplay/ReadResult");
            return;
        }
        const int needed = day.Parameters().GetCallConfig(window.CallIndex()).RequiredExpSum;
        int sum = 0;
        // The test follows the addition, so at least one officer is selected. Needing 7 from 5, 3
        // and 2, the loop stops at 8 and leaves the third.
        for (const int index : free) {
            Route("Gameplay/SelectOfficer?index=" + std::to_string(index));
            sum += cards[static_cast<std::size_t>(index)].Experience;
            if (sum >= needed) break;
        }
        Route("Gameplay/SendSelected");
        // Marked at once, without waiting to learn whether the send succeeded, so Act will not
        // open the call again this day.
        _handled.insert(_opened);
    }

    bool _dispatch;
    std::function<int(const model::ChoiceCallConfig&, int)> _pickAnswer;
    std::set<int> _handled;
    std::map<int, int> _retryAt;
    int _opened = -1;
    int _frame = 0;
    int _answers = 0;
};

// The strict comparison keeps the lowest index on a tie: needs of 4, 2 and 2 give 1.
int LeastDemandingAnswer(const model::ChoiceCallConfig& question, int) {
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (question.GetAnswerExp(i) < question.GetAnswerExp(best)) best = i;
    return best;
}

// Plays the recorded steps at their frames; the day and frame of each are those of the run that
// recorded them.
class ReplayPlayer final : public PlayerBase {
public:
    explicit ReplayPlayer(std::vector<Step> steps) : _steps(std::move(steps)) {}

protected:
    void Act(DayContext& context) override {
        // Overdue steps run as well: a step for day 1, frame 900, still unplayed when day 2
        // begins, runs at day 2, frame 0. Several steps due in one frame run in order.
        while (_next < _steps.size() &&
               (_steps[_next].Day < Day() || (_steps[_next].Day == Day() && _steps[_next].Frame <= context.Frame))) {
            // The index moves on before the step acts, so an answer that finds no popup is passed
            // over and not retried.
            const Step& step = _steps[_next++];
            if (step.Verb == "route") {
                Route(step.Argument);
            } else if (auto popup = context.CityScene.TryResolve<ChoicePopupModel>()) {
                int index = 0;
                std::from_chars(step.Argument.data(), step.Argument.data() + step.Argument.size(), index);
                Answer(*popup, index);
            }
        }
    }

private:
    std::vector<Step> _steps;
    std::size_t _next = 0;
};

bool ParseInt(std::string_view text, int& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" stops early, and an empty text is an error.
    return error == std::errc() && ptr == end;
}

std::vector<Step> ParseReplay(std::string_view text) {
    std::vector<Step> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line has its own case because npos + 1 wraps to 0 and would take the same text
        // again, without end.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Counted before blank and # lines are skipped, so the number in an error matches the
        // text.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields;
        // The first three fields end at a space and the fourth takes the rest of the line, spaces
        // included. Two spaces in a row before the verb make an empty field, which fails the
        // checks below.
        for (std::size_t start = 0; fields.size() < 4;) {
            const auto space = fields.size() < 3 ? line.find(' ', start) : std::string_view::npos;
            fields.push_back(
                line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
            if (space == std::string_view::npos) break;
            start = space + 1;
        }
        Step step;
        const bool ok = fields.size() == 4 && ParseInt(fields[0], step.Day) && ParseInt(fields[1], step.Frame) &&
                        step.Day >= 1 && step.Frame >= 0 && (fields[2] == "route" || fields[2] == "answer") &&
                        !fields[3].empty();
        int answer = 0;
        if (!ok || (fields[2] == "answer" && (!ParseInt(fields[3], answer) || answer < 0 || answer > 2)))
            throw UnknownPlayerError(
                "replay line " + std::to_string(lineNumber) +
                " is not \"<day> <frame> route <route>\" or \"<day> <frame> answer <0-2>\": " + std::string(line));
        step.Verb = std::string(fields[2]);
        step.Argument = std::string(fields[3]);
        steps.push_back(std::move(step));
    }
    // ReplayPlayer looks only at its next step, so the order matters; stability keeps the text's
    // order within a frame, where officers are selected before they are sent.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.Day != b.Day ? a.Day < b.Day : a.Frame < b.Frame; });
    return steps;
}

}  // namespace

std::unique_ptr<IScriptedPlayer> MakeScriptedPlayer(std::string_view name, std::string_view replayText) {
    if (name == "greedy") return std::make_unique<DispatchingPlayer>(true, LeastDemandingAnswer);
    if (name == "idle") return std::make_unique<DispatchingPlayer>(false, LeastDemandingAnswer);
    // Every answer in turn, so each of the three is given.
    if (name == "choice")
        return std::make_unique<DispatchingPlayer>(true, [](const model::ChoiceCallConfig&, int n) { return n % 3; });
    // Parsed here, so a malformed line throws before the player exists; the other names ignore
    // replayText.
    if (name == "replay") return std::make_unique<ReplayPlayer>(ParseReplay(replayText));
    throw UnknownPlayerError("unknown scenario '" + std::string(name) + "' (greedy, idle, choice, replay FILE)");
}

}  // namespace precinct::patrol::scripted
