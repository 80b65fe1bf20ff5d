// The whole start-up chain, headless: the loading steps, failures at each block and a second launch.
#include <gtest/gtest.h>

#include <map>

#include "LaunchFixture.h"
#include "fixtures/TestEnvironment.h"
#include "fixtures/game/Content.h"
#include "framework/abtests/ABTestConfigs.h"
#include "framework/abtests/ABTestProvider.h"
#include "framework/abtests/ResolveABGroupsCommand.h"
#include "framework/canvas/Camera.h"
#include "framework/input/ZoomHandlers.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/MigrationService.h"
#include "framework/save/SaveLayout.h"
#include "framework/services/ads/AdsService.h"
#include "framework/services/sound/SoundService.h"
#include "framework/update/UpdateService.h"
#include "framework/widgets/PlayerCurrencyViewModel.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/newplayer/CreateNewPlayer.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/wallet/IWallet.h"
#include "patrol/GameplaySimulationService.h"
#include "patrol/SimulationData.h"
#include "patrol/screens/UiWindowMainMenu.h"
#include "platform/audio/FakeAudio.h"
#include "platform/log/Log.h"
#include "platform/log/SimpleLogger.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Widgets.h"
#include "startup/ApplicationController.h"
#include "startup/Game.h"
#include "startup/popups/ErrorPopupViewModel.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"

namespace precinct::startup {
namespace {

using testing::FailingAbHandler;
using testing::Launch;

// Makes the earliest failure in the table of AFailingBlockShowsThePopupAndStops. Init throws while
// the services are being set up, and that case expects no delivered step at all, so its LastStep
// is empty.
class ThrowingCrashReport final : public framework::ICrashReportService {
public:
    void Init() override { throw std::runtime_error("crash client refused"); }
};

// Passed in through GameOverrides::Handlers to take the place of the real creation of a player.
// The exception falls between "10_save_not_exist" and "11_new_save_created", so the first of these
// is the last step its case expects.
class FailingNewPlayer final : public framework::CommandHandler<model::CreateNewPlayerCommand> {
public:
    void Process(model::CreateNewPlayerCommand&, framework::CommandContext&) override {
        throw std::runtime_error("no start currencies");
    }
};

// The steps every successful start begins with. The lists are compared whole and in order, so a
// renamed, added or moved step must be changed here too. The failure cases repeat some of these
// names as their last step.
const std::vector<std::string> kServices = {"01_start_loading",
                                            "02_start_startup_loading",
                                            "03_crashlog_service_loaded",
                                            "04_local_localization_loaded",
                                            "05_analytics_service_loaded",
                                            "06_local_config_loaded",
                                            "07_pubnet_service_loaded",
                                            "08_tracklink_service_loaded"};

// The shipped configuration with some feature flags switched, and two A/B tests: one for new players
// and one for players with a save, so the groups rolled show which kind of start the chain saw.
GameOverrides WithContent(const std::map<std::string, bool>& flags) {
    using precinct::testing::Row;
    auto content = precinct::testing::Content::Shipped();
    // Only the flags named in the map are switched; an empty map leaves the shipped values as they
    // are.
    for (const auto& [flag, on] : flags) content.Set(flag, "IsEnabled", on);
    // The two tests are mirror images: IsOnlyOldPlayers is the negation of IsOnlyNewPlayers, so a
    // given start qualifies for exactly one of them. A new player should get a group in ab_new and
    // none in ab_old, and a player with a save the reverse.
    for (const auto& [test, onlyNew] : {std::pair{"ab_new", true}, std::pair{"ab_old", false}}) {
        content.Add(Row<framework::ABTestConfig>(
            test, {{"Name", test}, {"IsActive", true}, {"IsOnlyNewPlayers", onlyNew}, {"IsOnlyOldPlayers", !onlyNew}}));
        // Each test gets a single group, for example "ab_new_a" for "ab_new", tied to it by
        // ABTestId. With one group to choose from, the roll has no random outcome and the test can
        // simply ask whether a group exists.
        content.Add(Row<framework::ABTestGroupConfig>(std::string(test) + "_a",
                                                      {{"Weight", 1}, {"ABTestId", test}, {"Name", "A"}}));
    }
    GameOverrides overrides;
    overrides.Resources = std::make_shared<precinct::testing::ContentResources>(content);
    return overrides;
}

// Stands for a tutorial that has a stage to run. Returning a stage id instead of an empty optional
// is what makes the chain finish without loading the station or the patrol.
class RunningStage final : public model::ITutorialController {
public:
    platform::Task<std::optional<std::string>> Start() override { co_return std::string("stage_1"); }
};

// A start that finds a save has "09_save_data_loaded" in place of these two steps.
const std::vector<std::string> kNewPlayer = {"10_save_not_exist", "11_new_save_created"};
const std::vector<std::string> kStartupEnd = {"12_ab_groups_resolved", "13_cheats_initialized",
                                              "14_finish_startup_loading"};
// The numbering starts again at 01 because the station load is a flow of its own, which also runs
// without the start-up around it. The last entry is the one the first test looks for to tell a
// station start from the others.
const std::vector<std::string> kStation = {"01_start_station_loading", "02_scene_station_loaded", "03_ui_hud_loaded",
                                           "04_finish_station_loading"};

// Flattens the parts in the order given, so a case reads as a sequence of blocks. The plain new
// player case gives 8 + 2 + 3 + 4 + 1 = 18 steps.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each case prepares the preferences and the overrides, launches once and compares the full list
// of steps, so an extra step fails as surely as a missing one. The checks after that compare the
// windows and the analytics parameters with the same case.
TEST(StartupChain, TheLoadingStepsFollowTheSaveTheFlagsAndTheTutorial) {
    struct Case {
        const char* Name;
        // True runs an ordinary launch on the same preferences beforehand, so the save is one the
        // game wrote itself and not a hand-made text.
        bool ExistingSave;
        std::map<std::string, bool> Flags;
        bool TutorialRunning;
        std::vector<std::string> Steps;
    };
    // The flags change the list in small ways. Labour exchange off adds a step between 11 and 12.
    // In the patrol, 04 and 05 are alternatives: the menu is either loaded or skipped, so one of
    // the two numbers is missing. The new UI flag changes only the name of step 03.
    const Case cases[] = {
        {"new player, station",
         false,
         {},
         false,
         Join({kServices, kNewPlayer, kStartupEnd, kStation, {"15_finish_loading"}})},
        {"existing save, station",
         true,
         {},
         false,
         Join({kServices, {"09_save_data_loaded"}, kStartupEnd, kStation, {"15_finish_loading"}})},
        {"labour exchange off",
         false,
         {{"LaborExchange", false}},
         false,
         Join({kServices, kNewPlayer, {"labor_exchange_disabled"}, kStartupEnd, kStation, {"15_finish_loading"}})},
        {"patrol, main screen skipped",
         false,
         {{"StationFeature", false}, {"MainScreenFeature", true}},
         false,
         Join({kServices,
               kNewPlayer,
               kStartupEnd,
               {"01_start_patrol_loading", "02_scene_city_loaded", "03_scene_gameplay_ui_loaded",
                "05_ui_main_menu_skipped", "06_finish_patrol_loading", "15_finish_loading"}})},
        {"patrol behind the main menu, new UI",
         false,
         {{"StationFeature", false}, {"MainScreenFeature", false}, {"NewUiDesignFeature", true}},
         false,
         Join({kServices,
               kNewPlayer,
               kStartupEnd,
               {"01_start_patrol_loading", "02_scene_city_loaded", "03_scene_gameplay_ui_new_loaded",
                "04_ui_main_menu_loaded", "06_finish_patrol_loading", "15_finish_loading"}})},
        {"tutorial stage running", false, {}, true, Join({kServices, kNewPlayer, kStartupEnd, {"15_finish_loading"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh preferences for each case, so a save written by one case cannot turn the next into
        // a start with an existing save.
        platform::MemoryPreferences prefs;
        // This launch is destroyed at the end of the statement, before the one under test is
        // built; only what it stored in prefs remains. It runs with default overrides, not with
        // the flags of the case.
        if (c.ExistingSave) Launch first(prefs);
        GameOverrides overrides = WithContent(c.Flags);
        if (c.TutorialRunning) overrides.Tutorial = std::make_shared<RunningStage>();
        Launch launch(prefs, overrides);
        EXPECT_EQ(launch.Steps(), c.Steps);
        // The roll was told whether this start found a save.
        auto& groups = *launch.game->Services().Resolve<framework::IABTestProvider>();
        EXPECT_EQ(groups.TryGetGroup("ab_new") != nullptr, !c.ExistingSave);
        EXPECT_EQ(groups.TryGetGroup("ab_old") != nullptr, c.ExistingSave);
        EXPECT_TRUE(launch.game->Session().PlayerReady);
        EXPECT_TRUE(launch.log.Contains("[HashProvider] PackageHash: "));
        EXPECT_TRUE(prefs.HasKey(framework::SaveKeys::LocalSaveDataKey));
        EXPECT_FALSE(launch.Shown("ErrorPopupViewModel"));
        EXPECT_FALSE(launch.Shown("LoadingScreenViewModel"));
        // The last step is the same in all cases, so the one before it tells where the player
        // ended: "04_finish_station_loading" for the station, "06_finish_patrol_loading" for the
        // city, "14_finish_startup_loading" for the tutorial. The size check keeps the index from
        // wrapping below zero on a short list.
        const bool station = c.Steps.size() > 4 && c.Steps[c.Steps.size() - 2] == "04_finish_station_loading";
        EXPECT_EQ(launch.Shown("StationHudViewModel"), station);
        // Every event carries the player's state: the last step knows the profile and the scene.
        const auto* last = launch.Step("15_finish_loading");
        // ASSERT and not EXPECT, because the pointer is dereferenced next. A failure here ends the
        // whole test, so the remaining cases do not run.
        ASSERT_NE(last, nullptr);
        const auto* days = last->Parameters.Find("days");
        ASSERT_NE(days, nullptr);
        EXPECT_EQ(*days, framework::AnalyticsValue(std::int32_t{0}));
        EXPECT_NE(last->Parameters.Find("soft_currency_balance"), nullptr);
        const auto* mode = last->Parameters.Find("game_mode");
        ASSERT_NE(mode, nullptr);
        // With a tutorial running no scene is loaded, and the parameter is expected to be present
        // with a null value, which differs from being absent; the assertion before has already
        // ruled out absence.
        EXPECT_EQ(*mode, c.TutorialRunning ? framework::AnalyticsValue(nullptr)
                                           : framework::AnalyticsValue(std::string(station ? "station" : "city")));
    }
}

TEST(StartupChain, ANewPlayerStartsWithTheShippedModelAndASecondLaunchLoadsIt) {
    platform::MemoryPreferences prefs;
    // Declared outside the block because it has to outlive the first launch. The id is copied into
    // it as text, since the officer it comes from belongs to that launch.
    std::string officers;
    {
        Launch first(prefs);
        auto& cops = *first.game->Services().Resolve<model::ICopsProvider>();
        ASSERT_FALSE(cops.Cops().empty());
        officers = cops.Cops().front()->Id;
        // Checks only that there is some money, so a change to the starting amount in the shipped
        // configuration does not break the test.
        EXPECT_GT(first.game->Services().Resolve<model::IWallet>()->GetCurrencyAmount("SoftCurrency"), 0);
        EXPECT_FALSE(first.game->Services().Resolve<model::ILaborExchangeProvider>()->Applicants().empty());
    }
    // Built after the first launch has been destroyed, so the preferences are the one thing the
    // two share, and the matching officer id must have come through them.
    Launch second(prefs);
    auto& cops = *second.game->Services().Resolve<model::ICopsProvider>();
    ASSERT_FALSE(cops.Cops().empty());
    EXPECT_EQ(cops.Cops().front()->Id, officers);
    EXPECT_NE(second.game->Services().Resolve<model::IPlayerGlobalParameters>()->Data(), nullptr);
}

// One way to break the start and what must be seen afterwards. BlockText is the part of the
// popup's message that names the failed block, and LastStep is the last step delivered before it,
// empty when none was.
struct FailureCase {
    const char* Name;
    // Runs before the launch is built, and can spoil either the overrides or the stored data. Each
    // case uses one of the two and leaves the other parameter unnamed.
    std::function<void(GameOverrides&, platform::IPreferences&)> Inject;
    const char* BlockText;
    const char* LastStep;
};

TEST(StartupChain, TheApplicationContainerBindsWhatTheScreensAndRoutesNeed) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto& c = launch.game->Services();
    // Comparing the raw pointers checks that both types lead to one and the same object, and not
    // to two of a kind.
    EXPECT_EQ(c.Resolve<framework::UpdateService>().get(), c.Resolve<framework::GeneralUpdateService>().get());
    // The cast gives null for any other implementation, so this pins the dummy ads service as the
    // one bound by default.
    EXPECT_NE(std::dynamic_pointer_cast<framework::DummyAdsService>(c.Resolve<framework::IAdsService>()), nullptr);
    EXPECT_EQ(c.Resolve<platform::IAssetsFactory>().get(), &launch.game->Assets());
    EXPECT_NE(c.Resolve<framework::IZoomHandler>(), nullptr);
    EXPECT_NE(c.Resolve<framework::ISoundService>(), nullptr);
    EXPECT_EQ(c.Resolve<framework::UiCamera>()->GetNode().Path(), launch.game->Windows().GetNode().Path());
    EXPECT_EQ(c.ResolveAll<framework::IMigrationStrategy>().size(), 2u);
    // Logs through the container's logger and looks for the tag in the launch's own log, which
    // shows that the two are connected.
    c.Resolve<platform::ISimpleLogger>()->Error(std::runtime_error("boom"));
    EXPECT_TRUE(launch.log.Contains("[QYX]"));

    // The application's own routes answer from the container's start.
    auto settings = c.Resolve<framework::IAppRouter>()->Run(framework::AppPath("App/Settings"));
    // The route's task and the popup get one frame to complete before they are checked.
    launch.Frames(1);
    EXPECT_EQ(settings.Status(), platform::TaskStatus::Succeeded);
    EXPECT_TRUE(launch.Shown("SettingsPopupViewModel"));
}

// The windows are made at the container's start in the installers' order, and a later sibling draws
// on top and takes the pointer first: the error popup must lie over the loading window.
TEST(StartupChain, TheWindowsLieUnderTheManagerInTheInstallersOrder) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    std::vector<std::string> names;
    for (const platform::Node* window : launch.game->Windows().GetNode().Children()) names.push_back(window->Name());
    // The list is exact, so a new window has to be added here at the place where its installer
    // creates it. Children are listed from the bottom up: LoadingScreenViewModel comes first and
    // lies under ErrorPopupViewModel.
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "LoadingScreenViewModel", "ErrorPopupViewModel", "PlayerAnalyticsWindowViewModel",
                  "SettingsPopupViewModel", "StationHudViewModel", "RoomWindowViewModel", "StaffWindowViewModel",
                  "StaffPopupViewModel", "InvestigationStagesViewModel", "InvestigationViewModel", "GangViewModel",
                  "OfficersHotbarViewModel", "UiWindowMainMenu", "GameplayCallFullInfoViewModel",
                  "GameplayCallPopupViewModel", "GameplayIncidentMatchResultViewModel"}));
}

TEST(StartupChain, CommonWidgetsFollowTheModelOfTheCurrentRun) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    // Parsed with the game's own component registry, which is how the type name
    // "PlayerCurrencyViewModel" is turned into the real widget.
    const auto counter = platform::Template::Parse("Counter", R"({"name": "Counter", "components": [
        {"type": "RectTransform"}, {"type": "PlayerCurrencyViewModel", "currencyId": "SoftCurrency"}]})",
                                                   launch.game->Components());
    // Each call creates a new widget under the windows' node, so it can be used once before the
    // reload and once after it. The pointer returned does not own the widget.
    auto make = [&] {
        return &platform::Instantiator::Instantiate(counter, launch.game->Windows().GetNode())
                    .RequireComponent<framework::PlayerCurrencyViewModel>();
    };
    auto* first = make();
    auto& wallet = *launch.game->Services().Resolve<model::IWallet>();
    // Read from the wallet instead of written as a number, so the test holds for any starting
    // amount.
    const auto start = wallet.GetCurrencyAmount("SoftCurrency");
    EXPECT_EQ(first->Count(), start);
    // The widget already exists at this point, so it must react to the change; reading the amount
    // once at creation would leave it 7 short.
    wallet.AddCurrency("SoftCurrency", 7);
    EXPECT_EQ(first->Count(), start + 7);

    // A reload builds a new model from the save; a widget made then follows the new wallet.
    launch.game->RequestReload();
    // RequestReload only asks for the reload; these frames carry it out. IsStartupDone is asserted
    // before the services are resolved again, so that the new run's wallet is the one found.
    launch.Frames(6);
    ASSERT_TRUE(launch.game->IsStartupDone());
    auto* second = make();
    auto& reloaded = *launch.game->Services().Resolve<model::IWallet>();
    // The old wallet belongs to the run that ended, so only its address is used here. Were both
    // the same object, the check below would prove nothing about which one the widget follows.
    ASSERT_NE(&reloaded, &wallet);
    reloaded.AddCurrency("SoftCurrency", 1);
    EXPECT_EQ(second->Count(), reloaded.GetCurrencyAmount("SoftCurrency"));
}

TEST(StartupChain, AFailingBlockShowsThePopupAndStops) {
    const FailureCase cases[] = {
        {"sdk throws", [](GameOverrides& o, auto&) { o.CrashReport = std::make_shared<ThrowingCrashReport>(); },
         // The pipeline never started, so the held-back steps were never delivered.
         ". Services and resources error: ", ""},
        {"bad config bytes",
         [](GameOverrides& o, auto&) {
             // The array is never closed, so the text cannot be parsed. The failure comes after
             // the analytics step and before "06_local_config_loaded".
             o.Resources = std::make_shared<precinct::testing::ContentResources>("[{\"$type\": 42}");
         },
         ". Services and resources error: ", "05_analytics_service_loaded"},
        {"bad version text",
         [](GameOverrides&, platform::IPreferences& p) {
             // The save itself is valid, if empty, so the version that is not a number is the only
             // thing wrong.
             p.SetString(framework::SaveKeys::LocalSaveDataKey, "{}");
             p.SetString(framework::SaveKeys::ProfileVersionDataKey, "two");
         },
         ". Load Data Error: ", "08_tracklink_service_loaded"},
        {"a provider refuses its chunk",
         [](GameOverrides&, platform::IPreferences& p) {
             // The outer text is valid JSON and the version is a number; only the string stored
             // under WALLET is broken. The failure therefore comes when that chunk is read, later
             // than in the case above, but is reported under the same block.
             p.SetString(framework::SaveKeys::LocalSaveDataKey, R"({"WALLET": "{broken"})");
             p.SetString(framework::SaveKeys::ProfileVersionDataKey, "2");
         },
         ". Load Data Error: ", "08_tracklink_service_loaded"},
        {"failing new player",
         [](GameOverrides& o, auto&) { o.Handlers.push_back(std::make_shared<FailingNewPlayer>()); },
         ". New player error: ", "10_save_not_exist"},
        {"failing A/B roll",
         [](GameOverrides& o, auto&) { o.Handlers.push_back(std::make_shared<FailingAbHandler>()); },
         ". AB Groups error: ", "11_new_save_created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::MemoryPreferences prefs;
        GameOverrides overrides;
        c.Inject(overrides, prefs);
        // Taken after Inject, so a broken save put there by the case counts as the original. Cases
        // that store nothing get an empty optional, and the later comparison then demands that
        // there is still no save.
        const auto storedBefore = prefs.TryGetString(framework::SaveKeys::LocalSaveDataKey);
        {
            // The launch lives in its own block so that the stored save is compared after it is
            // gone, which also catches a write made during shutdown.
            Launch launch(prefs, overrides);
            const auto steps = launch.Steps();
            // Calling back() on an empty vector is undefined, and the case with the throwing crash
            // report does deliver no steps.
            EXPECT_EQ(steps.empty() ? std::string() : steps.back(), c.LastStep);
            EXPECT_NE(launch.ErrorText().find(c.BlockText), std::string::npos) << launch.ErrorText();
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            EXPECT_EQ(launch.ErrorText().rfind("Message: ", 0), 0u);
            EXPECT_TRUE(launch.Shown("ErrorPopupViewModel"));
            // The loading window stays up beneath the popup, because the start did not finish.
            EXPECT_TRUE(launch.Shown("LoadingScreenViewModel"));
            // Only a save that cannot be loaded offers to clear the data.
            EXPECT_EQ(launch.Driver().IsInteractable("AppUi/Windows/ErrorPopupViewModel/Panel/ClearData"),
                      std::string(c.BlockText) == ". Load Data Error: ");
        }
        if (std::string(c.Name) != "failing A/B roll") {  // a created player is saved by its own command
            EXPECT_EQ(prefs.TryGetString(framework::SaveKeys::LocalSaveDataKey), storedBefore);
        }
    }
}

TEST(StartupChain, ASecondFlowWhileOneRunsIsRefusedAndTheFirstFinishes) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto& controller = *launch.game->Services().Resolve<ApplicationController>();
    // No frame runs between this call and the next, so the first flow is still waiting when the
    // second is asked for.
    auto first = controller.LoadPatrol(std::nullopt, true);  // waits for the city scene
    auto second = controller.LoadPatrol(std::string("pool_2"), false);
    // The refusal is there at once, without a frame. It arrives through the returned task, and
    // Result throws it to whoever asks.
    EXPECT_EQ(second.Status(), platform::TaskStatus::Failed);
    EXPECT_THROW(second.Result(), FlowInProgressError);
    // Two frames stepped by hand, each an update followed by its late update, are enough for the
    // first flow to end.
    launch.game->Listener().OnFrame(1.0f / 60);
    launch.game->Listener().OnLateFrame(1.0f / 60);
    launch.game->Listener().OnFrame(1.0f / 60);
    launch.game->Listener().OnLateFrame(1.0f / 60);
    EXPECT_EQ(first.Status(), platform::TaskStatus::Succeeded);
    EXPECT_FALSE(controller.IsFlowRunning());
    EXPECT_EQ(launch.Steps().back(), "06_finish_patrol_loading");
    // The first flow passed no pool, so a value here could only have leaked from the refused call
    // with "pool_2". A refused flow must not change the player's parameters.
    EXPECT_FALSE(launch.game->Services().Resolve<model::IPlayerGlobalParameters>()->Data()->OverridePool.has_value());
}

TEST(StartupChain, AReloadDuringAPatrolLoadStartsCleanInTheStation) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    // No frame has run when the reload is requested, so the patrol load is cut off half-way. Its
    // outcome is not checked; what counts is what it leaves behind.
    auto flow = launch.game->Services().Resolve<ApplicationController>()->LoadPatrol(std::nullopt, true);
    launch.game->RequestReload();
    // Cleared before the frames run, so the checks below see only what happens from the reload on.
    launch.log.Clear();
    launch.analytics->Events.clear();
    launch.Frames(8);
    ASSERT_TRUE(launch.game->IsStartupDone());
    std::vector<std::string> loaded;
    for (platform::Scene* scene : launch.game->World().LoadedScenes()) loaded.push_back(scene->Name());
    EXPECT_EQ(loaded, std::vector<std::string>{"Station"});
    // The abandoned flow must not wake up later and go on to load its next scene over the new
    // start.
    EXPECT_FALSE(launch.log.Contains("[Scene]: loaded 'GameplayUi'"));
    EXPECT_EQ(launch.Steps().back(), "15_finish_loading");
}

// No screen without a way out: the city, while the day has no screens of its own, offers the way back.
TEST(StartupChain, ThePatrolButtonLeadsToTheCityAndItsBackButtonToTheStation) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    // This window is open after the start, so it is closed before the HUD beneath it is clicked.
    launch.game->Services().Resolve<PlayerAnalyticsWindowViewModel>()->Close();
    auto loadedScenes = [&] {
        std::vector<std::string> names;
        for (platform::Scene* scene : launch.game->World().LoadedScenes()) names.push_back(scene->Name());
        return names;
    };
    auto driver = launch.Driver();
    driver.Click("AppUi/Windows/StationHudViewModel/TopBar/Patrol");
    launch.Frames(6);
    // "rror" matches both "Error" and "error". This comes before the scene check, which would end
    // the test, so a failed load shows its log lines as well.
    for (const auto& line : launch.log.Lines())
        if (line.Text.find("rror") != std::string::npos) ADD_FAILURE() << line.Text;
    ASSERT_EQ(loadedScenes(), (std::vector<std::string>{"City", "GameplayUi"}));
    EXPECT_FALSE(launch.Shown("StationHudViewModel"));

    const std::string back = "GameplayUi/GameplayUi/TopBar/Station";
    ASSERT_TRUE(driver.IsClickable(back));
    EXPECT_EQ(driver.ReadText(back + "/Label"), "Back to station");
    driver.Click(back);
    launch.Frames(6);
    EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Station"});
    EXPECT_TRUE(launch.Shown("StationHudViewModel"));
    // Going back runs only the station flow, so the list ends with its last step and not with
    // "15_finish_loading".
    EXPECT_EQ(launch.Steps().back(), "04_finish_station_loading");
}

// The patrol day waits until the load decides how it starts: held behind the pre-patrol menu until its
// start button, or running at once.
TEST(StartupChain, APatrolDayStartsBehindTheMenuOrAtOnceAndNeverBeforeTheLoadDecides) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto& controller = *launch.game->Services().Resolve<ApplicationController>();
    auto& scenes = *launch.game->Services().Resolve<ISceneHub>();
    // Both passes use the same launch, so the second load starts while the first pass's patrol is
    // still open. The day and the simulation are resolved again in each pass, to read what the
    // latest load made.
    for (const bool skipMainScreen : {false, true}) {
        SCOPED_TRACE(skipMainScreen ? "skipped menu" : "menu");
        auto flow = controller.LoadPatrol(std::nullopt, skipMainScreen);
        launch.Frames(6);
        ASSERT_EQ(flow.Status(), platform::TaskStatus::Succeeded);
        auto day = scenes.TryToResolve<patrol::SimulationData>();
        ASSERT_TRUE(day);
        EXPECT_FALSE(day->IsPausedBy(patrol::PauseReason::Loading));
        // The day can be held for several reasons at once, each set and released separately.
        // Loading must be gone in both passes, while Menu must remain exactly when the menu is
        // shown.
        EXPECT_EQ(day->IsPausedBy(patrol::PauseReason::Menu), !skipMainScreen);
        auto simulation = scenes.TryToResolve<patrol::GameplaySimulationService>();
        const int ticks = simulation->Ticks();
        launch.Frames(3);
        // The simulation ticks once per frame when it runs, so three frames give 3 ticks, or 0
        // while the menu holds the day.
        EXPECT_EQ(simulation->Ticks() - ticks, skipMainScreen ? 3 : 0);
        if (!skipMainScreen) {
            launch.game->Services().Resolve<patrol::UiWindowMainMenu>()->StartPatrol();
            launch.Frames(2);
            EXPECT_FALSE(day->IsPaused());
            // Still counted from the value taken before the three held frames. Those added
            // nothing, so the total is the 2 frames since StartPatrol.
            EXPECT_EQ(simulation->Ticks() - ticks, 2);
        }
    }
}

// A save that no longer loads, over a good backup: clear data starts a new player and keeps the
// unreadable save, its version and the good backup under numbered names, and a second clear keeps
// the first one's copies too.
TEST(StartupChain, ClearDataKeepsTheUnreadableSaveAndTheGoodBackupAndStartsANewPlayer) {
    using framework::SaveKeys::BackupDataKey;
    using framework::SaveKeys::LocalSaveDataKey;
    using framework::SaveKeys::ProfileVersionDataKey;
    platform::MemoryPreferences prefs;
    { Launch created(prefs); }
    { Launch migrated(prefs); }  // the unversioned save runs the chain, which keeps a backup per version
    const auto goodBackup = prefs.TryGetString(BackupDataKey);
    // Without this, two missing backups would compare equal further down and the test would pass
    // with nothing kept.
    ASSERT_TRUE(goodBackup);
    const std::string broken = R"({"WALLET": "{broken"})";
    // Goes through one clear as the player would, where number is the one the kept copies should
    // get. A failed ASSERT inside leaves only this lambda, and it is also the reason the lambda
    // has to return void.
    auto clearThroughThePopup = [&](int number) {
        // Only the save is replaced. The version and the backup stay as the earlier launches left
        // them, so all three have something to keep.
        prefs.SetString(LocalSaveDataKey, broken);
        Launch launch(prefs);
        const std::string error = "AppUi/Windows/ErrorPopupViewModel";
        auto driver = launch.Driver();
        ASSERT_TRUE(driver.IsInteractable(error + "/Panel/ClearData"));
        driver.Click(error + "/Panel/ClearData");
        launch.Frames(1);
        const auto question = driver.ReadText(error + "/Confirm/Panel/Question");
        EXPECT_NE(question.find(launch.game->ClearData().Location()), std::string::npos) << question;
        // The underscore after the number matters: without it "cleared_1" would also be found in a
        // name with the number 10.
        EXPECT_NE(question.find("cleared_" + std::to_string(number) + "_"), std::string::npos) << question;
        driver.Click(error + "/Confirm/Panel/Yes");
        // Drops the steps of the failed start, so those read below come from the start that
        // follows the clear.
        launch.analytics->Events.clear();
        launch.Frames(6);
        const auto steps = launch.Steps();
        EXPECT_NE(std::find(steps.begin(), steps.end(), "10_save_not_exist"), steps.end());
        EXPECT_TRUE(launch.game->IsStartupDone());
        EXPECT_TRUE(launch.log.Contains(ClearDataFlow::KeptKey(number, LocalSaveDataKey)));
    };

    clearThroughThePopup(1);
    EXPECT_EQ(prefs.TryGetString(ClearDataFlow::KeptKey(1, LocalSaveDataKey)), broken);
    // The version is kept next to the save because the one cannot be read properly without the
    // other.
    EXPECT_EQ(prefs.TryGetString(ClearDataFlow::KeptKey(1, ProfileVersionDataKey)), "2");
    EXPECT_EQ(prefs.TryGetString(ClearDataFlow::KeptKey(1, BackupDataKey)), goodBackup);
    EXPECT_NE(prefs.TryGetString(LocalSaveDataKey), broken);  // the new player's own save

    clearThroughThePopup(2);
    // The second clear has to take the next free number. The two checks after this one look at
    // number 1 again, to show that its copies were not overwritten.
    EXPECT_EQ(prefs.TryGetString(ClearDataFlow::KeptKey(2, LocalSaveDataKey)), broken);
    EXPECT_EQ(prefs.TryGetString(ClearDataFlow::KeptKey(1, BackupDataKey)), goodBackup);
    EXPECT_EQ(prefs.TryGetString(ClearDataFlow::KeptKey(1, LocalSaveDataKey)), broken);
}

}  // namespace
}  // namespace precinct::startup
