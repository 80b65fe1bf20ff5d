#include "startup/scenario/ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "ecs/state/GameState.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/SavedLanguage.h"
#include "framework/routing/AppRouter.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "model/config/Constants.h"
#include "model/officers/CopsProvider.h"
#include "model/signals/GenericSignal.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"
#include "patrol/SimulationData.h"
#include "patrol/scripted/ScriptedPlayer.h"
#include "patrol/ui/DayScreens.h"
#include "platform/di/SignalBus.h"
#include "platform/tasks/RunDetached.h"
#include "platform/ui/UiDriver.h"
#include "startup/ApplicationController.h"
#include "startup/SceneHub.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "startup/scenario/PlaythroughChecks.h"
#include "startup/scenario/ReproducibleRun.h"
#include "startup/scenario/StationPlayer.h"
#include "startup/scenario/TutorialFollower.h"

namespace precinct::startup {
namespace {

constexpr float FrameStep = 1.0f / 60.0f;
// Frames the start-up, a scene switch or the reward may take before the run counts as stuck.
constexpr int LoadingFrameLimit = 60 * 30;
// The playthrough looks at one frame in this many of a patrol day for missing sprites and keys.
constexpr int DayInspectionPeriod = 600;
constexpr std::string_view Playthrough = "playthrough";
// The three tutorials take one patrol day and a few taps at the station.
constexpr int MaxTutorialFrames = 60 * 60 * 12;

// The display went away (its window was closed): the run stops where it is.
struct DisplayGone {};

// "city-day05": a picture's name.
std::string PictureName(std::string_view place, int day) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", day);
    return std::string(place) + "-day" + number;
}

// How much the city shows at a moment: calls waiting on the map and patrol cars out, a moment with
// both above any with only one of them.
int Busyness(const patrol::SimulationData& day) {
    const auto& snapshot = day.LastSimulated();
    int calls = 0, cars = 0;
    for (const auto [id, incident] : snapshot.GetAll(ecs::IncidentComponent::Default))
        if (snapshot.Has(id, ecs::ActiveIncidentComponent::Default)) ++calls;
    for ([[maybe_unused]] const auto [id, car] : snapshot.GetAll(ecs::CarComponent::Default)) ++cars;
    return (calls > 0 && cars > 0 ? 1000 : 0) + calls + cars;
}

// Passes every line on and keeps the error lines for the report.
class ErrorTap final : public platform::ILog {
public:
    explicit ErrorTap(platform::ILog& inner) : _inner(inner) {}
    void Write(platform::LogLevel level, std::string_view text) override {
        if (level == platform::LogLevel::Error) Errors.emplace_back(text);
        _inner.Write(level, text);
    }
    std::vector<std::string> Errors;

private:
    platform::ILog& _inner;
};

// Counts what the day reported to analytics that the report needs.
class EventTap final : public framework::IAnalyticsSender {
public:
    void ReportEvent(const std::string& message, const framework::AnalyticsParameters&, bool) override {
        if (message == "day_end") ++DayEndEvents;
    }
    int DayEndEvents = 0;
};

std::string SoftBalance(platform::Container& services) {
    auto wallet = services.TryResolve<model::IWallet>();
    return wallet ? wallet->GetCurrencyAmount(std::string(model::Constants::SoftCurrencyId)).str() : "0";
}

class Run {
public:
    Run(const ScenarioOptions& options, GameOptions game, ScenarioReport& report)
        : _options(options),
          _report(report),
          _errors(*game.Log),
          _clocks(options.Start),
          _playthrough(options.Scenario == Playthrough),
          _render(game.ResourcesDir),
          _display(options.Display),
          _preferences(*game.Preferences),
          _reload{game.ResourcesDir, game.RandomSeed, game.IdSeed.value_or(game.RandomSeed), {}} {
        // The playthrough's days are played by the greedy dispatcher.
        _player = patrol::scripted::MakeScriptedPlayer(_playthrough ? "greedy" : options.Scenario, options.ReplayText);
        if (_playthrough) {
            game.Renderer = &_render;
            if (_display) _render.ForwardTo(&_display->Backend());
        } else if (_display) {
            game.Renderer = &_display->Backend();
        }
        game.Log = &_errors;
        game.UtcClock = &_clocks.Utc();
        game.SteadyClock = &_clocks.Steady();
        game.FastThread = false;
        game.Overrides.AnalyticsSenders.push_back(_events);
        _game = std::make_unique<Game>(std::move(game));
        _clocks.Attach(_game->Listener());
    }

    void Play() {
        try {
            PlayScenario();
        } catch (const DisplayGone&) {
            _report.Finished = false;
            _report.Failure = "the window was closed";
        }
    }

    void PlayScenario() {
        if (_playthrough) return PlayThrough();
        if (!WaitFor([&] { return _game->IsStartupDone() && AtStation(); }, "the station after the start-up")) return;
        for (int day = 0; day < _options.Days; ++day) {
            if (day == 0 && !StationPicture(1)) return;
            if (day == 0) StartDayFromStation();
            if (!PlayDay()) return;
            const bool last = day + 1 == _options.Days;
            if (!LeaveDay(last)) return;
        }
        _report.Finished = true;
    }

    // A new player from the station through every asked day and back, managing the station between
    // days; any error line, window left open, missing sprite or key, or save that does not reload
    // equal stops the run with its reason.
    void PlayThrough() {
        _report.Playthrough.emplace();
        if (!FollowTutorials()) return;
        if (!WaitFor([&] { return _game->IsStartupDone() && AtStation(); }, "the station after the start-up")) return;
        AnswerQuestionnaire();
        StationPlayer station(StationContext());
        for (int day = 0; day < _options.Days; ++day) {
            if (!Visit(station, true)) return;
            if (!PlayDay() || !Clean("day " + std::to_string(day + 1))) return;
            if (!LeaveDay(true)) return;
        }
        // The last days' rewards and stages are claimed before the run ends.
        if (!Visit(station, false)) return;
        Figures(station);
        if (const auto& missing = _report.Playthrough->Missing;
            _options.Days >= DaysToFurnishTheStation && !missing.empty()) {
            _report.Failure = "after " + std::to_string(_options.Days) + " days the station still lacks";
            for (const auto& id : missing) _report.Failure += " " + id;
            return;
        }
        _report.Finished = true;
    }

    ~Run() {
        _signals.Unsubscribe();
        _game.reset();
        _report.Errors = std::move(_errors.Errors);
        _report.Actions = _player->Actions();
    }

private:
    // A new player first plays the tutorials, pressing only what their step windows ask (and answering
    // the questionnaire when the station first shows it); the first case's window, left open on its
    // running stage, is then closed as a player would.
    bool FollowTutorials() {
        if (!WaitFor([&] { return _game->IsStartupDone(); }, "the end of the start-up")) return false;
        TutorialFollower follower(*_game);
        auto left = follower.StagesLeft();
        for (int frame = 0; frame < MaxTutorialFrames && !left.empty(); ++frame) {
            AnswerQuestionnaire();
            follower.Step();
            Frame();
            left = follower.StagesLeft();
        }
        if (!left.empty()) {
            _report.Failure = "stuck in the tutorial " + left.front() + " after pressing " +
                              (follower.Pressed().empty() ? "nothing" : follower.Pressed().back());
            return false;
        }
        _report.Playthrough->TutorialPresses = static_cast<int>(follower.Pressed().size());
        if (const platform::Node* open = _game->Windows().GetNode().Find("InvestigationStagesViewModel");
            open && open->ActiveSelf()) {
            platform::UiDriver(_game->World(), _game->Ui(), _game->Events())
                .Click("AppUi/Windows/InvestigationStagesViewModel/Panel/CloseButton");
            Frame();
        }
        return Clean("the tutorials");
    }

    // The questionnaire a new player meets at the station, answered as a person would.
    void AnswerQuestionnaire() {
        const platform::Node* node = _game->Windows().GetNode().Find("PlayerAnalyticsWindowViewModel");
        if (!node || !node->ActiveSelf()) return;
        auto form = _game->Services().Resolve<PlayerAnalyticsWindowViewModel>();
        form->SetMale(true);
        form->ButtonPlayerAnalytics();
        StationFrames(2);
    }

    StationPlayerContext StationContext() {
        return {_game->Services(), _game->Windows().GetNode(), [this](int frames) { StationFrames(frames); },
                [this](const std::string& route) { Route(route); }, [this](platform::TimeSpan span) { Wait(span); }};
    }

    // Station frames are all looked at: the windows show their texts and pictures there.
    void StationFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _render.InspectNextFrame();
            Frame();
        }
        NoteBalance();
    }

    // The game put away for a while: paused, the clocks moved on, resumed.
    void Wait(platform::TimeSpan span) {
        _clocks.OnPause(true);
        _clocks.Pass(span);
        _clocks.OnPause(false);
        StationFrames(3);
    }

    void NoteBalance() {
        auto wallet = _game->Services().TryResolve<model::IWallet>();
        if (!wallet) return;
        const auto soft = wallet->GetCurrencyAmount(std::string(model::Constants::SoftCurrencyId));
        if (!_minSoft || soft < *_minSoft) _minSoft = soft;
    }

    // A stay at the station, then the checks of what it left behind; then the next day, when asked.
    bool Visit(StationPlayer& station, bool thenPatrol) {
        station.Visit();
        station.CloseWindows();
        _report.Playthrough->StationActions = station.Figures().Actions;
        if (!station.Problems().empty()) {
            _report.Failure = station.Problems().front();
            return false;
        }
        const int day = static_cast<int>(_report.Days.size()) + 1;
        const std::string where = "the station before day " + std::to_string(day);
        if (!Clean(where)) return false;
        if (thenPatrol && !StationPicture(day)) return false;
        if (!ReloadsEqual(where)) return false;
        if (!thenPatrol) return true;
        if (!station.CanPatrol()) {
            _report.Failure = "no officer could go on patrol at " + where;
            return false;
        }
        station.StartPatrol();
        return true;
    }

    // No error line and nothing missing on screen so far.
    bool Clean(const std::string& where) {
        if (!_errors.Errors.empty()) {
            _report.Failure = "an error line by " + where + ": " + _errors.Errors.front();
            return false;
        }
        if (!_render.Problems().empty()) {
            _report.Failure = "missing on screen by " + where + ": " + _render.Problems().front();
            return false;
        }
        return true;
    }

    bool ReloadsEqual(const std::string& where) {
        _reload.Now = _clocks.Utc().UtcNow();
        const auto outcome = ReloadAndCompare(_preferences, _reload);
        std::string why;
        if (!outcome.Loaded) why = "the save did not load in a fresh run";
        if (!outcome.Errors.empty()) why = "the fresh run logged: " + outcome.Errors.front();
        for (const auto& chunk : outcome.Differ) why += (why.empty() ? "chunks saved differently: " : " ") + chunk;
        if (!why.empty()) {
            _report.Failure = "at " + where + ": " + why;
            return false;
        }
        ++_report.Playthrough->ReloadChecks;
        return true;
    }

    void Figures(const StationPlayer& station) {
        auto& figures = *_report.Playthrough;
        auto& services = _game->Services();
        const auto& wallet = *services.Resolve<model::IWallet>();
        figures.Soft = wallet.GetCurrencyAmount(std::string(model::Constants::SoftCurrencyId)).str();
        figures.Hard = wallet.GetCurrencyAmount(std::string(model::Constants::HardCurrencyId)).str();
        figures.MinSoft = _minSoft ? _minSoft->str() : figures.Soft;
        for (const auto& room : services.Resolve<model::IPoliceStation>()->Rooms()) {
            figures.Rooms.push_back(room->Id + " " + std::to_string(room->Level));
            for (const auto& item : room->Items) figures.Items.push_back(item->Id + " " + std::to_string(item->Level));
        }
        figures.Officers = static_cast<int>(services.Resolve<model::ICopsProvider>()->Cops().size());
        const auto& played = station.Figures();
        figures.Hired = played.Hired;
        figures.Rests = played.Rests;
        figures.Stages = played.Stages;
        figures.CasesFinished = played.CasesFinished;
        figures.Money = played.Money;
        figures.Missing =
            Unbought(*services.Resolve<framework::IConfigManager>(), *services.Resolve<model::IPoliceStation>());
        figures.Waits = played.Waits;
        figures.WaitedSeconds = played.WaitedSeconds;
        figures.InspectedFrames = _render.InspectedFrames();
    }

    void Frame() {
        _clocks.OnFrame(FrameStep);
        _clocks.OnLateFrame(FrameStep);
        ++_report.Frames;
        if (_display && !_display->Show()) throw DisplayGone{};
    }

    // The screen as it stands: the UI laid out and drawn once more without a frame, so nothing of the
    // game moves. (The last frame's picture may predate the step that ended it: the start-up's last
    // steps run after their frame was laid out.)
    const platform::DrawList& ScreenNow() {
        _game->Ui().Render();
        return _game->Ui().LastFrame();
    }

    bool PictureDay(int day) const {
        return _options.Pictures &&
               std::find(_options.PictureDays.begin(), _options.PictureDays.end(), day) != _options.PictureDays.end();
    }

    bool StationPicture(int day) { return !PictureDay(day) || Picture("station", day, ScreenNow()); }

    // Keeps the picture of `place` on that day of the run; a bad picture stops the run.
    bool Picture(std::string_view place, int day, const platform::DrawList& frame) {
        const std::string name = PictureName(place, day);
        const auto problems = _options.Pictures->Keep(name, frame);
        _report.Pictures.push_back(name);
        if (problems.empty()) return true;
        _report.Failure = "the picture " + name + ": " + problems.front();
        return false;
    }

    template <class Condition>
    bool WaitFor(Condition condition, const std::string& what, int limit = LoadingFrameLimit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (condition()) return true;
            Frame();
        }
        if (condition()) return true;
        _report.Failure = "did not reach " + what + " within " + std::to_string(limit) + " frames";
        return false;
    }

    ISceneHub& Scenes() { return *_game->Services().Resolve<ISceneHub>(); }
    bool FlowRunning() { return _game->Services().Resolve<ApplicationController>()->IsFlowRunning(); }
    bool AtStation() { return !FlowRunning() && _game->World().FindScene("Station") != nullptr; }

    void Route(const std::string& route) {
        platform::RunDetached(_game->Services().Resolve<framework::IAppRouter>()->Run(framework::AppPath(route)),
                              _errors);
    }

    void StartDayFromStation() { Route("Application/LoadPatrol?poolId=&skipMainScreen=true"); }

    bool PlayDay() {
        // A new day's own data: the last day's goes with its scene.
        const auto fresh = [&] {
            auto found = Scenes().TryToResolve<patrol::SimulationData>();
            return !FlowRunning() && found && found != _lastDay.lock();
        };
        if (!WaitFor(fresh, "a loaded patrol day")) return false;
        auto day = Scenes().TryToResolve<patrol::SimulationData>();
        _lastDay = day;
        auto* city = static_cast<SceneHub&>(Scenes()).ContainerOf("City");
        auto router = _game->Services().Resolve<framework::IAppRouter>();
        ScenarioDayReport dayReport;
        dayReport.DayNumber = day->Parameters().DayNumber();
        dayReport.PoolId = day->Parameters().Config().Id;
        dayReport.SoftBefore = SoftBalance(_game->Services());
        SubscribeSignals(dayReport, *day);
        const int finishEventsBefore = _events->DayEndEvents;

        patrol::scripted::DayContext context{*day, *city, *router, _errors};
        // The day's picture: its busiest frame with nothing over the map, kept as drawn.
        const int runDay = static_cast<int>(_report.Days.size()) + 1;
        const bool picture = PictureDay(runDay);
        std::optional<platform::DrawList> busiest;
        int busiestScore = -1;
        bool ended = false;
        for (int frame = 0; frame < _options.MaxFramesPerDay && !ended; ++frame) {
            Frame();
            if (picture && !day->IsPaused()) {
                auto shown = city->TryResolve<patrol::MatchResultModel>();
                if (const int score = Busyness(*day); score > busiestScore && !(shown && shown->IsVisible)) {
                    busiestScore = score;
                    busiest = _game->Ui().LastFrame();
                }
            }
            context.Frame = frame;
            _player->OnDayFrame(context);
            ++dayReport.Frames;
            if (_playthrough && frame % DayInspectionPeriod == 0) _render.InspectNextFrame();
            auto result = city->TryResolve<patrol::MatchResultModel>();
            ended = result && result->IsVisible;
        }
        if (!ended) {
            _report.Failure = "day " + std::to_string(dayReport.DayNumber) + " did not end within " +
                              std::to_string(_options.MaxFramesPerDay) + " frames";
        }
        // The reward command runs on the bus; a few frames let it finish and save.
        for (int frame = 0; frame < 10; ++frame) Frame();
        Summarize(*day, dayReport);
        auto result = city->TryResolve<patrol::MatchResultModel>();
        dayReport.RewardGranted = result && result->RewardGranted && _events->DayEndEvents == finishEventsBefore + 1;
        dayReport.SoftAfter = SoftBalance(_game->Services());
        _signals.Unsubscribe();
        _report.Days.push_back(std::move(dayReport));
        if (!ended) return false;
        if (picture && !busiest) {
            _report.Failure = "day " + std::to_string(runDay) + " of the run had no frame without a window";
            return false;
        }
        return !picture || Picture("city", runDay, *busiest);
    }

    void SubscribeSignals(ScenarioDayReport& dayReport, patrol::SimulationData& day) {
        _signals.Unsubscribe();
        _signals = _game->Services().Resolve<platform::SignalBus>()->Subscribe<model::GenericSignal>(
            [&dayReport, &day](const model::GenericSignal& signal) {
                dayReport.Signals.push_back(signal.Name());
                dayReport.SignalTimes.push_back(day.Result().TotalDayLength);
                if (signal.Name() == "day_finished") ++dayReport.DayFinishedSignals;
            });
    }

    static void Summarize(patrol::SimulationData& day, ScenarioDayReport& dayReport) {
        const auto& result = day.Result();
        for (const auto& record : result.FinishedMissions) {
            ScenarioCallRecord entry{
                record->IdCall(), record->Config().Id, std::string(model::ToString(record->State)), {}};
            for (const auto& cop : record->PatrolCops) entry.Officers.push_back(cop->Id);
            dayReport.Records.push_back(std::move(entry));
        }
        dayReport.Completed = result.CompletedCallsCount();
        dayReport.Failed = result.FailedCallsCount();
        dayReport.Ignored = result.IgnoredCallsCount();
        dayReport.Fake = result.FakeCallsCount();
        dayReport.Reward = result.TotalReward();
    }

    // From the result window, as its buttons do: on to the next day, or back to the station after the last.
    bool LeaveDay(bool last) {
        auto* city = static_cast<SceneHub&>(Scenes()).ContainerOf("City");
        auto result = city ? city->TryResolve<patrol::MatchResultModel>() : nullptr;
        if (!result || !result->IsVisible) {
            _report.Failure = "the day ended without its result window";
            return false;
        }
        platform::RunDetached(last ? result->ReturnToStation() : result->NextDay(), _errors);
        if (last) return WaitFor([&] { return AtStation(); }, "the station after the last day");
        // The next day's scene replaces this one; PlayDay waits for it.
        return true;
    }

    const ScenarioOptions& _options;
    ScenarioReport& _report;
    ErrorTap _errors;
    FrameSteppedClocks _clocks;
    std::shared_ptr<EventTap> _events = std::make_shared<EventTap>();
    std::unique_ptr<patrol::scripted::IScriptedPlayer> _player;
    std::unique_ptr<Game> _game;
    platform::SignalSubscription _signals;
    std::weak_ptr<patrol::SimulationData> _lastDay;
    bool _playthrough;
    CheckingRenderBackend _render;
    IScenarioDisplay* _display;
    platform::IPreferences& _preferences;
    ReloadSetup _reload;
    std::optional<framework::CurrencyAmount> _minSoft;
};

}  // namespace

ScenarioReport RunScenario(const ScenarioOptions& options, GameOptions game) {
    ScenarioReport report;
    report.Scenario = options.Scenario;
    report.Seed = game.RandomSeed;
    platform::IPreferences& preferences = *game.Preferences;
    if (!options.Locale.empty())
        preferences.SetString(framework::SavedLanguage::PreferenceKey,
                              framework::SavedLanguage{options.Locale}.ToJson());
    // The playthrough's new player plays the tutorials; the other scripted players begin past them.
    if (!game.Overrides.Tutorials) game.Overrides.Tutorials = options.Scenario == Playthrough;
    const auto started = std::chrono::steady_clock::now();
    try {
        Run run(options, std::move(game), report);
        run.Play();
    } catch (const patrol::scripted::UnknownPlayerError& error) {
        throw ScenarioError(error.what());
    }
    report.Checksum = ModelChecksum(preferences);
    if (report.Playthrough)
        report.Playthrough->WallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace precinct::startup
