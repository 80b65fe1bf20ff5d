// The shipped tutorials against the game they guide: every route, signal, window, call, case and
// feature they name exists; each canvas is played step by step by a scripted player who presses what
// the open window's highlight names; and every window's text fits its frame at phone size in English
// and Russian.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "framework/config/ConfigManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/routing/AppRouter.h"
#include "model/config/FeatureConfigs.h"
#include "model/investigations/InvestigationFeature.h"
#include "model/patrol/PatrolConfigs.h"
#include "model/signals/GenericSignal.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"
#include "patrol/SimulationData.h"
#include "platform/di/SignalBus.h"
#include "platform/json/Json.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/tasks/RunDetached.h"
#include "startup/ApplicationController.h"
#include "startup/LaunchFixture.h"
#include "startup/SceneHub.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "tutorial/views/TutorialCanvas.h"
#include "tutorial/views/TutorialEventBinding.h"
#include "tutorial/views/TutorialHighlight.h"
#include "tutorial/views/TutorialStepWindow.h"

#ifdef PRECINCT_HAVE_SDL_RENDER
#include "platform/render_sdl/Screenshot.h"
#include "startup/TextFit.h"
#endif

namespace precinct::startup {
namespace {

using testing::Launch;
using tutorial::ITutorialCanvas;
using tutorial::ITutorialCanvasLoader;
using tutorial::TutorialCanvas;
using tutorial::TutorialStepType;
using tutorial::TutorialStepWindow;

// One shipped tutorial as the tests need it, holding the names exactly as tutorial.json spells
// them, still unresolved. An empty RequiredFeature is accepted by the name check and means no
// feature has to exist for that tutorial.
struct Row {
    std::string Id, ClassName, ViewPath, Route, RequiredFeature;
    int Order = 0;
};

// The rows come back in file order, and the tests below rely on it: the first is the patrol,
// rows[1] the first build and rows[2] the first case. Reordering the file changes which canvas
// those tests play.
std::vector<Row> ShippedRows() {
    // Read straight from the source tree rather than through the game's config manager, so the
    // rows can be listed without asking the running game.
    std::ifstream in(precinct::testing::SourceDir() / "content/config/tutorial.json");
    const auto rows = platform::Json::parse(in);
    std::vector<Row> result;
    for (const auto& r : rows)
        result.push_back({r.at("Id"), r.at("ClassName"), r.at("ViewPath"), r.at("Route"), r.at("RequiredFeature"),
                          r.at("Order").get<int>()});
    return result;
}

// Brings a new launch past the questionnaire, then gives it three frames before a test uses the
// station.
void AnswerTheQuestionnaire(Launch& launch) {
    launch.AnswerTheQuestionnaire();
    launch.Frames(3);
}

// Every name some factory of GenericSignal makes for the shipped configuration.
std::set<std::string> KnownSignals(framework::IConfigManager& config) {
    using S = model::GenericSignal;
    // A set, so factories that yield the same name count once.
    std::set<std::string> names;
    // This list is kept by hand. A factory added to GenericSignal must be added here too, or a
    // tutorial that waits for its signal is reported as naming an unknown one.
    for (const S& s : {S::CallAppearGeneric(),
                       S::CallIgnoredGeneric(),
                       S::OnPointGeneric(),
                       S::CallReport(),
                       S::CallCompleteGeneric(),
                       S::CallFailedGeneric(),
                       S::CallFakeGeneric(),
                       S::OnCallDifficultyChangedGeneric(),
                       S::CallFakeGenericUI(),
                       S::OfficerOverestimationGeneric(),
                       S::HoverCopCardSignal(),
                       S::EndHoverCopCardSignal(),
                       S::EndOfTheDay(),
                       S::CallWindowOpen(),
                       S::CallReportOpen(),
                       S::OfficerSelected(),
                       S::CallSent(),
                       S::RoomItemSelected(),
                       S::RoomItemUpgraded(),
                       S::RoomWindowClosed(),
                       S::InvestigationActionSelected(),
                       S::InvestigationPickerOpen(),
                       S::InvestigationOfficerFilled(),
                       S::InvestigationStarted()})
        names.insert(s.Name());
    // These factories build their name from a call's configuration, so each configured call adds
    // its own names beside the generic ones above.
    for (const model::CallConfig* call : config.Get<model::CallConfig>())
        for (const S& s : {S::CallAppear(*call), S::CallIgnored(*call), S::OnPoint(*call), S::CallReport(*call),
                           S::CallComplete(*call), S::CallFailed(*call), S::CallFake(*call)})
            names.insert(s.Name());
    // Days 0 to 30 inclusive are covered. A tutorial that waits for the station entry of a later
    // day needs a higher limit here.
    for (int day = 0; day <= 30; ++day) names.insert(S::OnStationEnter(day).Name());
    return names;
}

// The route names a registered controller and exactly one of its routable actions.
std::string RouteProblem(framework::AppRouter& router, const std::string& route) {
    try {
        // Built inside the try, so a route that cannot be parsed comes back as a readable problem
        // instead of ending the whole test.
        const framework::AppPath path(route);
        const framework::BaseController* controller = router.FindController(path.Controller());
        if (!controller) return route + ": no controller " + path.Controller();
        int matches = 0;
        // Each action adds 1 only when it is both routable and a match. The sum therefore tells a
        // route that leads nowhere (0) from an ambiguous one (2 or more).
        for (const auto& action : controller->Methods()) matches += action.IsRoutable() && action.IsMatch(path);
        // The empty string means the route is good, which is why callers compare with "".
        // Otherwise the text carries the route and the count, such as "<route>: 0 matching
        // actions".
        return matches == 1 ? "" : route + ": " + std::to_string(matches) + " matching actions";
    } catch (const std::exception& e) {
        return route + ": " + e.what();
    }
}

// Checks names only and plays nothing: it gathers what the running game knows (signals, features,
// first-day calls, routes), then holds each row, window and step against those sets. Most checks
// are EXPECTs, so one run lists many wrong names at once.
TEST(TutorialContent, EveryNameTheShippedTutorialsUseExists) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    AnswerTheQuestionnaire(launch);  // the station is loaded: its controllers are registered
    auto& services = launch.game->Services();
    auto& config = *services.Resolve<framework::IConfigManager>();
    auto& router = *services.Resolve<framework::AppRouter>();
    auto& loader = *services.Resolve<ITutorialCanvasLoader>();
    const auto signals = KnownSignals(config);
    std::set<std::string> features;
    for (const auto* feature : config.Get<model::FeatureConfig>()) features.insert(feature->Id);
    // Only pools numbered 1 count. A step that waits for a call must name one that the first day
    // can bring, not merely one that is configured somewhere.
    std::set<std::string> firstDayCalls;
    for (const auto* pool : config.Get<model::PatrolPoolConfig>())
        if (pool->Number == 1) firstDayCalls.insert(pool->NewCallsList.begin(), pool->NewCallsList.end());
    // Stops here if no first-day pool was found, as otherwise each ExistCall step below would be
    // blamed for a name that may be right.
    ASSERT_FALSE(firstDayCalls.empty());

    const auto rows = ShippedRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Id);
        // The class names a row may use, listed by hand; a new tutorial class has to be added
        // here.
        const std::set<std::string> classes{"Tutorial.TutorialScript", "Tutorial.FirstPatrolTutorial",
                                            "Tutorial.TutorialBuildStep", "Tutorial.TutorialInvestigationStep"};
        EXPECT_TRUE(classes.contains(row.ClassName)) << row.ClassName;
        EXPECT_TRUE(row.RequiredFeature.empty() || features.contains(row.RequiredFeature)) << row.RequiredFeature;
        EXPECT_EQ(RouteProblem(router, row.Route), "");
        ASSERT_TRUE(loader.Exists(row.ViewPath)) << row.ViewPath;
        // The canvas belongs to this loop pass. The root, windows and steps read below are used
        // only while it is alive.
        auto canvas = loader.Create(row.ViewPath);
        launch.Frames(1);
        ASSERT_FALSE(canvas->Steps().empty());
        // The canvas node sits under AppUi by its view path without the first three characters;
        // for rows[1] what remains is TutorialFirstBuild, giving "AppUi/TutorialFirstBuild".
        auto& root = *launch.game->World().Find("AppUi/" + row.ViewPath.substr(3));
        const auto& windows = root.RequireComponent<TutorialCanvas>().Windows();
        std::set<std::string> windowNames;
        for (const auto& window : windows) {
            const TutorialStepWindow& w = *window.Get();
            windowNames.insert(w.GetNode().Name());
            // An empty name means the window waits for no signal to close, so there is nothing to
            // look up.
            if (!w.WaitForGenericSignalToClose().empty()) {
                EXPECT_TRUE(signals.contains(w.WaitForGenericSignalToClose())) << w.WaitForGenericSignalToClose();
            }
            for (auto* binding : w.GetNode().GetComponentsInChildren<tutorial::TutorialEventBinding>(true))
                EXPECT_EQ(RouteProblem(router, binding->Path()), "");
        }
        for (const auto& step : canvas->Steps()) {
            switch (step.type) {
                case TutorialStepType::Window:
                    EXPECT_TRUE(windowNames.contains(step.window)) << step.window;
                    break;
                case TutorialStepType::WaitEvent:
                    EXPECT_TRUE(signals.contains(step.eventTriggerName)) << step.eventTriggerName;
                    break;
                // Here eventTriggerName holds a call's id, not a signal name, so it is looked up
                // among the first day's calls. CanvasPlayer later turns the same id into the
                // call's "_appear" signal.
                case TutorialStepType::ExistCall:
                    EXPECT_TRUE(firstDayCalls.contains(step.eventTriggerName)) << step.eventTriggerName;
                    break;
                // Neither kind has a name that this test looks up.
                case TutorialStepType::WaitSeconds:
                case TutorialStepType::SendEvent:
                    break;
                case TutorialStepType::Undefined:
                    ADD_FAILURE() << "an undefined step";
            }
        }
    }
    // The first-case test below looks up its state under this id, so the configuration has to
    // contain it.
    EXPECT_NE(config.GetAll().Find("TutorialInvestigation"), nullptr);
    EXPECT_TRUE(launch.BindingsClean());
}

// Plays a canvas's steps the way its script would, pressing what each open window asks for: the
// element its highlight names, or the window's own button. `between` runs every frame (the rest of
// the player's day); a step that does not end within `frames` fails the test.
class CanvasPlayer {
public:
    // Subscribes before the canvas is created, so signals sent during creation are recorded too.
    // The handler keeps this pointer, so a player must stay where it was constructed.
    CanvasPlayer(Launch& launch, const std::string& viewPath) : _launch(launch) {
        auto& bus = *launch.game->Services().Resolve<platform::SignalBus>();
        _signals =
            bus.Subscribe<model::GenericSignal>([this](const model::GenericSignal& s) { Fired.insert(s.Name()); });
        _canvas = launch.game->Services().Resolve<ITutorialCanvasLoader>()->Create(viewPath);
        _root = &launch.game->World().Require("AppUi/" + viewPath.substr(3)).RequireComponent<TutorialCanvas>();
    }

    // Plays steps up to (not including) the window named stop; empty: to the end.
    void Play(const std::function<void()>& between = {}, int frames = 60 * 60, const std::string& stop = "") {
        // _next is a member, so each Play goes on where the last one ended. Stopping at a window
        // does not step past it: after a stop at "SendOfficer", the next call begins by showing
        // that window. WaitSeconds and SendEvent steps match no branch and are passed at once.
        for (; _next < _canvas->Steps().size(); ++_next) {
            const auto& step = _canvas->Steps()[_next];
            if (step.type == TutorialStepType::Window && step.window == stop) return;
            SCOPED_TRACE(std::string(ToString(step.type)) + " " + step.window + step.eventTriggerName);
            if (step.type == TutorialStepType::Window) {
                // The frame limit applies to each step afresh, not to the whole call; the default
                // is 60 * 60 = 3600 frames. A failed ASSERT leaves Play only, and the calling test
                // runs on.
                ASSERT_TRUE(ShowAndPress(step.window, between, frames));
            } else if (step.type == TutorialStepType::ExistCall) {
                // Names are not erased here, so a call that appeared during an earlier step
                // satisfies this one at once.
                const std::string name = model::CallSignalName(step.eventTriggerName, "_appear");
                ASSERT_TRUE(Until([&] { return Fired.contains(name); }, between, frames));
            } else if (step.type == TutorialStepType::WaitEvent) {
                // Unlike a call's appearance, an awaited event must happen anew. Forgetting the
                // earlier one keeps a signal from a previous step from ending this wait before the
                // player has done anything.
                Fired.erase(step.eventTriggerName);
                ASSERT_TRUE(Until([&] { return Fired.contains(step.eventTriggerName); }, between, frames));
            }
        }
    }
    TutorialCanvas& Canvas() { return *_root; }
    // Names of the signals seen since construction, less those a WaitEvent step erased and has not
    // seen again. Tests read it afterwards to learn what happened during play.
    std::set<std::string> Fired;
    std::vector<std::string> Pressed;  // what the player pressed, by node path

private:
    // Asks done before each frame and once more at the end, so a condition met on the very last
    // frame still counts. On success done is called twice in a row, so it must keep answering true
    // and do no harm when repeated.
    bool Until(const std::function<bool()>& done, const std::function<void()>& between, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            if (between) between();
            _launch.Frames(1);
        }
        return done();
    }
    bool ShowAndPress(const std::string& window, const std::function<void()>& between, int frames) {
        // The task stays pending while the window is open, and its end is what finishes the step,
        // not the click itself.
        auto shown = _canvas->ShowWindow(window);
        bool pressed = false;
        return Until(
            [&] {
                if (shown.Status() != platform::TaskStatus::Pending) return true;
                TutorialStepWindow* open = _root->OpenWindow();
                // One press per window: after it the predicate only waits for the task to end, so
                // a slow close cannot draw a second click.
                if (!open || pressed) return false;
                // A highlight takes precedence over the window's own button. Its element may not
                // exist yet, for instance while another window is opening, so a null target just
                // means trying again next frame.
                platform::Node* target =
                    open->Highlight() ? open->Highlight()->FindTarget() : open->GetNode().Find("Panel/Ok");
                if (!target) return false;
                _launch.Frames(1);  // the highlight follows it
                // The path is copied before the click, since the click may close the window the
                // node belongs to.
                Pressed.push_back(target->Path());
                _launch.Driver().Click(*target);
                pressed = true;
                return false;
            },
            between, frames);
    }

    Launch& _launch;
    platform::SignalSubscription _signals;
    // Members are destroyed in reverse order, so the canvas goes first, then the subscription, and
    // Fired, which the handler writes to, outlives both.
    std::unique_ptr<ITutorialCanvas> _canvas;
    // Borrowed from the canvas that _canvas owns; not to be used after it.
    TutorialCanvas* _root = nullptr;
    std::size_t _next = 0;
};

TEST(TutorialContent, TheFirstPatrolIsPlayedThroughItsHighlightsAndHoldsTheDayOnlyWithItsOwnReason) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    AnswerTheQuestionnaire(launch);
    auto& services = launch.game->Services();
    // Copies the row, as the vector it comes from is gone after this statement.
    const auto row = ShippedRows().front();
    ASSERT_EQ(row.Id, "FirstPatrol");
    platform::RunDetached(services.Resolve<framework::IAppRouter>()->Run(framework::AppPath(row.Route)), launch.log);
    launch.Frames(8);
    // The day's data is asked of the scene hub, not of the game's services, and may be absent,
    // hence the assertion before its first use.
    auto day = services.Resolve<ISceneHub>()->TryToResolve<patrol::SimulationData>();
    ASSERT_TRUE(day);
    ASSERT_FALSE(day->IsPaused());

    // Windows shown directly through Canvas() do not move the player's step counter, so the Play
    // calls below still start from the first step.
    CanvasPlayer player(launch, row.ViewPath);
    // The welcome holds the running day and lets it go again.
    auto welcome = player.Canvas().ShowWindow("Welcome");
    EXPECT_TRUE(day->IsPausedBy(patrol::PauseReason::TutorialWindow));
    player.Canvas().OpenWindow()->Close();
    launch.Frames(1);
    EXPECT_FALSE(day->IsPaused());
    // Over a day another pauser holds, the window's close leaves that reason set.
    day->Pause(patrol::PauseReason::Menu);
    // Pause reasons are held side by side: with Menu already set, opening and closing the window
    // may add and remove only TutorialWindow.
    auto again = player.Canvas().ShowWindow("Welcome");
    player.Canvas().OpenWindow()->Close();
    EXPECT_TRUE(day->IsPausedBy(patrol::PauseReason::Menu));
    EXPECT_FALSE(day->IsPausedBy(patrol::PauseReason::TutorialWindow));
    // The test takes back its own reason, so the steps below meet a running day.
    day->Resume(patrol::PauseReason::Menu);

    player.Play({}, 60 * 120, "SendOfficer");
    EXPECT_TRUE(day->IsPausedBy(patrol::PauseReason::CallWindow));  // the call window holds it, not the tutorial
    EXPECT_FALSE(day->IsPausedBy(patrol::PauseReason::TutorialWindow));
    // Starts with the "SendOfficer" window the previous call stopped at, with up to 36000 frames
    // for each step.
    player.Play({}, 60 * 600, "FinishDay");
    EXPECT_TRUE(player.Fired.contains("call_sent"));
    EXPECT_TRUE(player.Fired.contains("call_report_open"));
    // The rest of the day: the player leaves the report and lets the other calls run out.
    auto close = [&] {
        if (launch.Shown("GameplayCallFullInfoViewModel"))
            launch.Driver().Click("AppUi/Windows/GameplayCallFullInfoViewModel/Panel/CloseButton");
    };
    // No stop name is given, so this plays "FinishDay" and all that follows; close runs before
    // each waiting frame and does nothing unless the report is open.
    player.Play(close, 60 * 1200);
    EXPECT_TRUE(launch.Shown("GameplayIncidentMatchResultViewModel"));
    EXPECT_EQ(player.Pressed.back(), "AppUi/TutorialFirstPatrol/DayResult/Panel/Ok");
    EXPECT_TRUE(launch.BindingsClean());
}

TEST(TutorialContent, TheFirstBuildAndTheFirstCaseArePlayedThroughTheirHighlights) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    AnswerTheQuestionnaire(launch);
    auto& services = launch.game->Services();
    // A new player starts with 100 of this currency, so the build begins with 600 and the upgrade
    // it asks for should not fail for want of money.
    services.Resolve<model::IWallet>()->AddCurrency("SoftCurrency", framework::CurrencyAmount(500));
    auto& station = *services.Resolve<model::IPoliceStation>();
    const auto rows = ShippedRows();
    {
        // The inner block ends this player's life, and its canvas with it, before the check that
        // the canvas node has left the world.
        CanvasPlayer build(launch, rows[1].ViewPath);
        build.Play();
        EXPECT_EQ(build.Pressed.front(), "AppUi/TutorialFirstBuild/OpenRoom/Panel/Ok");
        EXPECT_EQ(station.GetItem("item_reception_desk")->Level, 2);
        EXPECT_FALSE(launch.Shown("RoomWindowViewModel"));
    }
    launch.Frames(1);
    EXPECT_EQ(launch.game->World().Find("AppUi/TutorialFirstBuild"), nullptr);  // dropped with its player
    // Played in the same launch, so the case starts from the station as the build tutorial left
    // it.
    CanvasPlayer firstCase(launch, rows[2].ViewPath);
    firstCase.Play();
    auto& feature = *services.Resolve<model::IInvestigationFeature>();
    EXPECT_TRUE(feature.FindState("TutorialInvestigation")->isTaken);
    EXPECT_TRUE(feature.HasActiveStage("TutorialInvestigation"));
    EXPECT_TRUE(firstCase.Fired.contains("investigation_started"));
    EXPECT_TRUE(launch.BindingsClean());
}

#ifdef PRECINCT_HAVE_SDL_RENDER

TEST(TutorialContent, EveryWindowsTextFitsItsFrameAtPhoneSizeInBothLanguages) {
    // TTF_Init returns 0 on success and is called only if the font library is not already running.
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    // Declared before the launch so that it is destroyed after it: the launch is given pointers to
    // this screen and backend.
    testing::SoftwareScreen drawn;
    ASSERT_TRUE(drawn.renderer);
    platform::MemoryPreferences prefs;
    Launch launch(prefs, {}, &drawn.screen, {}, &drawn.backend);
    AnswerTheQuestionnaire(launch);
    auto& services = launch.game->Services();
    precinct::testing::TempDir scratch;
    const char* wanted = std::getenv("PRECINCT_SCREENSHOT_DIR");
    // Pictures go to the directory named by the environment variable when it is set, otherwise to
    // a scratch one.
    const std::filesystem::path dir = wanted ? std::filesystem::path(wanted) : scratch.Path();
    for (const Row& row : ShippedRows()) {
        auto canvas = services.Resolve<ITutorialCanvasLoader>()->Create(row.ViewPath);
        auto& root = launch.game->World().Require("AppUi/" + row.ViewPath.substr(3)).RequireComponent<TutorialCanvas>();
        for (const auto& window : root.Windows()) {
            const std::string name = window.Get()->GetNode().Name();
            // The window is opened once and stays open through both languages, so its text has to
            // follow a locale change while shown.
            auto shown = canvas->ShowWindow(name);
            for (const char* locale : {"English", "Russian"}) {
                SCOPED_TRACE(row.Id + " " + name + " " + locale);
                services.Resolve<framework::ILocalizationManager>()->SetLocale(locale);
                launch.Frames(2);
                drawn.backend.Invalidate();
                // The text check reads the last drawn frame. Without a successful new draw it
                // would judge the previous language or window.
                ASSERT_TRUE(drawn.backend.Draw());
                // Saved before the check, so a failing text has its picture as well; a name looks
                // like FirstPatrol_Welcome_English.png.
                platform::SaveScreenshot(*drawn.renderer, dir / (row.Id + "_" + name + "_" + locale + ".png"));
                // Compared with an empty list rather than tested for emptiness, so a failure
                // prints the offending texts.
                EXPECT_EQ(testing::TextsOutsideTheirRects(drawn.backend.LastFrame()), std::vector<std::string>{});
            }
            // Closed, and given a frame, before the next window opens, so each picture shows one
            // tutorial window.
            window.Get()->Close();
            launch.Frames(1);
        }
    }
}

#endif

}  // namespace
}  // namespace precinct::startup
