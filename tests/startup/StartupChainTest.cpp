// The whole start-up chain, headless: the loading steps, failures at each block and a second launch.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "fixtures/TestEnvironment.h"
#include "framework/abtests/ResolveABGroupsCommand.h"
#include "framework/save/SaveLayout.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/newplayer/CreateNewPlayer.h"
#include "model/officers/CopsProvider.h"
#include "model/wallet/IWallet.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "platform/audio/FakeAudio.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "framework/canvas/Camera.h"
#include "framework/helpers/SimpleLogger.h"
#include "framework/input/ZoomHandlers.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/MigrationService.h"
#include "framework/services/ads/AdsService.h"
#include "framework/update/UpdateService.h"
#include "framework/widgets/PlayerCurrencyViewModel.h"
#include "platform/scene/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Widgets.h"
#include "startup/Game.h"

namespace precinct::startup {
namespace {

class ThrowingCrashReport final : public framework::ICrashReportService {
public:
    void Init() override { throw std::runtime_error("crash client refused"); }
};

class BadConfigReader final : public framework::IResourceReader {
public:
    std::string ReadBytes(std::string_view path) const override {
        if (path == "BinConfigs/config") return "[{\"$type\": 42}";
        return framework::FileResourceReader(testing::BinaryDir() / "resources").ReadBytes(path);
    }
};

class FailingAbHandler final : public framework::CommandHandler<framework::ResolveABGroupsCommand> {
public:
    void Process(framework::ResolveABGroupsCommand&, framework::CommandContext&) override {
        throw std::runtime_error("Can't Roll Group For Test: t1");
    }
};

class FailingNewPlayer final : public framework::CommandHandler<model::CreateNewPlayerCommand> {
public:
    void Process(model::CreateNewPlayerCommand&, framework::CommandContext&) override {
        throw std::runtime_error("no start currencies");
    }
};

class Launch {
public:
    explicit Launch(platform::IPreferences& prefs, GameOverrides overrides = {},
                    const platform::IScreen* screen = nullptr) {
        GameOptions options;
        options.Log = &log;
        options.Preferences = &prefs;
        options.ResourcesDir = testing::BinaryDir() / "resources";
        options.UtcClock = &utc;
        options.SteadyClock = &steady;
        options.FastThread = false;
        options.Screen = screen;
        options.Audio = &audio;
        options.Overrides = std::move(overrides);
        game = std::make_unique<Game>(std::move(options));
        for (int frame = 0; frame < 10 && !game->IsStartupDone(); ++frame) {
            game->Listener().OnFrame(1.0f / 60);
            game->Listener().OnLateFrame(1.0f / 60);
            steady.Advance(std::chrono::milliseconds(16));
        }
    }

    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        const std::string marker = "[ANALYTIC] loading_step ";
        for (const auto& line : log.Lines()) {
            const auto at = line.Text.find(marker);
            if (at == std::string::npos) continue;
            steps.push_back(nlohmann::json::parse(line.Text.substr(at + marker.size())).at("step_name"));
        }
        return steps;
    }
    // The log line of the "loading_step" event with this step name; empty when none.
    std::string EventLine(const std::string& step) const {
        for (const auto& line : log.Lines())
            if (line.Text.find("[ANALYTIC] loading_step ") != std::string::npos &&
                line.Text.find("\"step_name\":\"" + step + "\"") != std::string::npos)
                return line.Text;
        return {};
    }
    std::string ErrorText() { return game->Services().Resolve<ErrorPopupViewModel>()->ErrorText(); }
    // The window's node under the manager is active.
    bool Shown(const char* window) const {
        const platform::Node* node = game->Windows().GetNode().Find(window);
        return node && node->ActiveSelf();
    }

    // Every window template loaded and bound without a logged failure.
    bool BindingsClean() const {
        for (const auto& line : log.Lines())
            if (line.Text.find("[Binding]") != std::string::npos || line.Text.find("binding error") != std::string::npos)
                return ADD_FAILURE() << line.Text, false;
        return true;
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            game->Listener().OnFrame(1.0f / 60);
            game->Listener().OnLateFrame(1.0f / 60);
        }
    }
    platform::UiDriver Driver() { return platform::UiDriver(game->World(), game->Ui(), game->Events()); }

    platform::CaptureLog log;
    platform::FakeUtcClock utc;
    platform::FakeSteadyClock steady;
    platform::FakeAudioBackend audio{steady};
    std::unique_ptr<Game> game;
};

const std::vector<std::string> kServices = {"01_start_loading",           "02_start_startup_loading",
                                            "03_crashlog_service_loaded", "04_local_localization_loaded",
                                            "05_analytics_service_loaded", "06_local_config_loaded",
                                            "07_pubnet_service_loaded",   "08_tracklink_service_loaded"};

// The shipped configuration with some feature flags switched.
class FlagsReader final : public framework::IResourceReader {
public:
    explicit FlagsReader(std::map<std::string, bool> flags) : _flags(std::move(flags)) {}
    std::string ReadBytes(std::string_view path) const override {
        const framework::FileResourceReader shipped(testing::BinaryDir() / "resources");
        if (path != "BinConfigs/config") return shipped.ReadBytes(path);
        auto rows = nlohmann::ordered_json::parse(shipped.ReadBytes(path));
        for (auto& row : rows) {
            const auto flag = row.contains("Id") ? _flags.find(row["Id"].get<std::string>()) : _flags.end();
            if (flag != _flags.end() && row.at("$type").get<std::string>().ends_with(".FeatureConfig"))
                row["IsEnabled"] = flag->second;
        }
        return rows.dump();
    }

private:
    std::map<std::string, bool> _flags;
};

class RunningStage final : public ITutorialController {
public:
    platform::Task<std::optional<std::string>> Start() override { co_return std::string("stage_1"); }
};

const std::vector<std::string> kNewPlayer = {"10_save_not_exist", "11_new_save_created"};
const std::vector<std::string> kStartupEnd = {"12_ab_groups_resolved", "13_cheats_initialized",
                                              "14_finish_startup_loading"};
const std::vector<std::string> kStation = {"01_start_station_loading", "02_scene_station_loaded", "03_ui_hud_loaded",
                                           "04_finish_station_loading"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(StartupChain, TheLoadingStepsFollowTheSaveTheFlagsAndTheTutorial) {
    struct Case {
        const char* Name;
        bool ExistingSave;
        std::map<std::string, bool> Flags;
        bool TutorialRunning;
        std::vector<std::string> Steps;
    };
    const Case cases[] = {
        {"new player, station", false, {}, false,
         Join({kServices, kNewPlayer, kStartupEnd, kStation, {"15_finish_loading"}})},
        {"existing save, station", true, {}, false,
         Join({kServices, {"09_save_data_loaded"}, kStartupEnd, kStation, {"15_finish_loading"}})},
        {"labour exchange off", false, {{"LaborExchange", false}}, false,
         Join({kServices, kNewPlayer, {"labor_exchange_disabled"}, kStartupEnd, kStation, {"15_finish_loading"}})},
        {"patrol, main screen skipped", false, {{"StationFeature", false}, {"MainScreenFeature", true}}, false,
         Join({kServices, kNewPlayer, kStartupEnd,
               {"01_start_patrol_loading", "02_scene_city_loaded", "03_scene_gameplay_ui_loaded",
                "05_ui_main_menu_skipped", "06_finish_patrol_loading", "15_finish_loading"}})},
        {"patrol behind the main menu, new UI", false,
         {{"StationFeature", false}, {"MainScreenFeature", false}, {"NewUiDesignFeature", true}}, false,
         Join({kServices, kNewPlayer, kStartupEnd,
               {"01_start_patrol_loading", "02_scene_city_loaded", "03_scene_gameplay_ui_new_loaded",
                "04_ui_main_menu_loaded", "06_finish_patrol_loading", "15_finish_loading"}})},
        {"tutorial stage running", false, {}, true, Join({kServices, kNewPlayer, kStartupEnd, {"15_finish_loading"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::MemoryPreferences prefs;
        if (c.ExistingSave) Launch first(prefs);
        GameOverrides overrides;
        overrides.Resources = std::make_shared<FlagsReader>(c.Flags);
        if (c.TutorialRunning) overrides.Tutorial = std::make_shared<RunningStage>();
        Launch launch(prefs, overrides);
        EXPECT_EQ(launch.Steps(), c.Steps);
        EXPECT_TRUE(launch.log.Contains(std::string("ResolveABGroupsCommand {\"IsNewPlayer\":") +
                                        (c.ExistingSave ? "false" : "true") + "}"));
        EXPECT_TRUE(launch.game->Session().PlayerReady);
        EXPECT_TRUE(launch.log.Contains("[HashProvider] PackageHash: "));
        EXPECT_TRUE(prefs.HasKey(framework::SaveKeys::LocalSaveDataKey));
        EXPECT_FALSE(launch.Shown("ErrorPopupViewModel"));
        EXPECT_FALSE(launch.Shown("LoadingScreenViewModel"));
        const bool station = c.Steps.size() > 4 && c.Steps[c.Steps.size() - 2] == "04_finish_station_loading";
        EXPECT_EQ(launch.Shown("StationHudViewModel"), station);
        // Every event carries the player's state: the last step knows the profile and the scene.
        const auto last = launch.EventLine("15_finish_loading");
        EXPECT_NE(last.find("\"days\":0"), std::string::npos) << last;
        EXPECT_NE(last.find("\"soft_currency_balance\":"), std::string::npos) << last;
        const char* mode = c.TutorialRunning ? "\"game_mode\":null" : station ? "\"game_mode\":\"station\"" : "\"game_mode\":\"city\"";
        EXPECT_NE(last.find(mode), std::string::npos) << last;
    }
}

TEST(StartupChain, ANewPlayerStartsWithTheShippedModelAndASecondLaunchLoadsIt) {
    platform::MemoryPreferences prefs;
    std::string officers;
    {
        Launch first(prefs);
        auto& cops = *first.game->Services().Resolve<model::ICopsProvider>();
        ASSERT_FALSE(cops.Cops().empty());
        officers = cops.Cops().front()->Id;
        EXPECT_GT(first.game->Services().Resolve<model::IWallet>()->GetCurrencyAmount("SoftCurrency"), 0);
        EXPECT_FALSE(first.game->Services().Resolve<model::ILaborExchangeProvider>()->Applicants().empty());
    }
    Launch second(prefs);
    auto& cops = *second.game->Services().Resolve<model::ICopsProvider>();
    ASSERT_FALSE(cops.Cops().empty());
    EXPECT_EQ(cops.Cops().front()->Id, officers);
    EXPECT_NE(second.game->Services().Resolve<model::IPlayerGlobalParameters>()->Data(), nullptr);
}

struct FailureCase {
    const char* Name;
    std::function<void(GameOverrides&, platform::IPreferences&)> Inject;
    const char* BlockText;
    const char* LastStep;
};

TEST(StartupChain, TheApplicationContainerBindsWhatTheScreensAndRoutesNeed) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto& c = launch.game->Services();
    EXPECT_EQ(c.Resolve<framework::UpdateService>().get(), c.Resolve<framework::GeneralUpdateService>().get());
    EXPECT_NE(std::dynamic_pointer_cast<framework::DummyAdsService>(c.Resolve<framework::IAdsService>()), nullptr);
    EXPECT_EQ(c.Resolve<platform::IAssetsFactory>().get(), &launch.game->Assets());
    EXPECT_NE(c.Resolve<framework::IZoomHandler>(), nullptr);
    EXPECT_NE(c.Resolve<framework::ISoundService>(), nullptr);
    EXPECT_EQ(c.Resolve<framework::UiCamera>()->GetNode().Path(), launch.game->Windows().GetNode().Path());
    EXPECT_EQ(c.ResolveAll<framework::IMigrationStrategy>().size(), 2u);
    c.Resolve<framework::ISimpleLogger>()->Error(std::runtime_error("boom"));
    EXPECT_TRUE(launch.log.Contains("[QYX]"));

    // The application's own routes answer from the container's start.
    auto settings = c.Resolve<framework::IAppRouter>()->Run(framework::AppPath("App/Settings"));
    launch.Frames(1);
    EXPECT_EQ(settings.Status(), platform::TaskStatus::Succeeded);
    EXPECT_TRUE(launch.Shown("SettingsPopupViewModel"));
}

TEST(StartupChain, CommonWidgetsFollowTheModelOfTheCurrentRun) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    const auto counter = platform::Template::Parse("Counter", R"({"name": "Counter", "components": [
        {"type": "RectTransform"}, {"type": "PlayerCurrencyViewModel", "currencyId": "SoftCurrency"}]})",
                                                   launch.game->Components());
    auto make = [&] {
        return &platform::Instantiator::Instantiate(counter, launch.game->Windows().GetNode())
                    .RequireComponent<framework::PlayerCurrencyViewModel>();
    };
    auto* first = make();
    auto& wallet = *launch.game->Services().Resolve<model::IWallet>();
    const auto start = wallet.GetCurrencyAmount("SoftCurrency");
    EXPECT_EQ(first->Count(), start);
    wallet.AddCurrency("SoftCurrency", 7);
    EXPECT_EQ(first->Count(), start + 7);

    // A reload builds a new model from the save; a widget made then follows the new wallet.
    launch.game->RequestReload();
    launch.Frames(6);
    ASSERT_TRUE(launch.game->IsStartupDone());
    auto* second = make();
    auto& reloaded = *launch.game->Services().Resolve<model::IWallet>();
    ASSERT_NE(&reloaded, &wallet);
    reloaded.AddCurrency("SoftCurrency", 1);
    EXPECT_EQ(second->Count(), reloaded.GetCurrencyAmount("SoftCurrency"));
}

TEST(StartupChain, AFailingBlockShowsThePopupAndStops) {
    const FailureCase cases[] = {
        {"sdk throws", [](GameOverrides& o, auto&) { o.CrashReport = std::make_shared<ThrowingCrashReport>(); },
         // The pipeline never started, so the held-back steps were never delivered.
         ". Services and resources error: ", ""},
        {"bad config bytes", [](GameOverrides& o, auto&) { o.Resources = std::make_shared<BadConfigReader>(); },
         ". Services and resources error: ", "05_analytics_service_loaded"},
        {"bad version text",
         [](GameOverrides&, platform::IPreferences& p) {
             p.SetString(framework::SaveKeys::LocalSaveDataKey, "{}");
             p.SetString(framework::SaveKeys::ProfileVersionDataKey, "two");
         },
         ". Load Data Error: ", "08_tracklink_service_loaded"},
        {"a provider refuses its chunk",
         [](GameOverrides&, platform::IPreferences& p) {
             p.SetString(framework::SaveKeys::LocalSaveDataKey, R"({"WALLET": "{broken"})");
             p.SetString(framework::SaveKeys::ProfileVersionDataKey, "2");
         },
         ". Load Data Error: ", "08_tracklink_service_loaded"},
        {"failing new player", [](GameOverrides& o, auto&) { o.Handlers.push_back(std::make_shared<FailingNewPlayer>()); },
         ". New player error: ", "10_save_not_exist"},
        {"failing A/B roll", [](GameOverrides& o, auto&) { o.Handlers.push_back(std::make_shared<FailingAbHandler>()); },
         ". AB Groups error: ", "11_new_save_created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::MemoryPreferences prefs;
        GameOverrides overrides;
        c.Inject(overrides, prefs);
        const auto storedBefore = prefs.TryGetString(framework::SaveKeys::LocalSaveDataKey);
        {
            Launch launch(prefs, overrides);
            const auto steps = launch.Steps();
            EXPECT_EQ(steps.empty() ? std::string() : steps.back(), c.LastStep);
            EXPECT_NE(launch.ErrorText().find(c.BlockText), std::string::npos) << launch.ErrorText();
            EXPECT_EQ(launch.ErrorText().rfind("Message: ", 0), 0u);
            EXPECT_TRUE(launch.Shown("ErrorPopupViewModel"));
            EXPECT_TRUE(launch.Shown("LoadingScreenViewModel"));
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
    auto first = controller.LoadPatrol(std::nullopt, true);  // waits for the city scene
    auto second = controller.LoadPatrol(std::string("pool_2"), false);
    EXPECT_EQ(second.Status(), platform::TaskStatus::Failed);
    EXPECT_THROW(second.Result(), FlowInProgressError);
    launch.game->Listener().OnFrame(1.0f / 60);
    launch.game->Listener().OnLateFrame(1.0f / 60);
    launch.game->Listener().OnFrame(1.0f / 60);
    launch.game->Listener().OnLateFrame(1.0f / 60);
    EXPECT_EQ(first.Status(), platform::TaskStatus::Succeeded);
    EXPECT_FALSE(controller.IsFlowRunning());
    EXPECT_EQ(launch.Steps().back(), "06_finish_patrol_loading");
    EXPECT_FALSE(launch.game->Services().Resolve<model::IPlayerGlobalParameters>()->Data()->OverridePool.has_value());
}

TEST(StartupChain, AReloadDuringAPatrolLoadStartsCleanInTheStation) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto flow = launch.game->Services().Resolve<ApplicationController>()->LoadPatrol(std::nullopt, true);
    launch.game->RequestReload();
    launch.log.Clear();
    launch.Frames(8);
    ASSERT_TRUE(launch.game->IsStartupDone());
    std::vector<std::string> loaded;
    for (platform::Scene* scene : launch.game->World().LoadedScenes()) loaded.push_back(scene->Name());
    EXPECT_EQ(loaded, std::vector<std::string>{"Station"});
    EXPECT_FALSE(launch.log.Contains("[Scene]: loaded 'GameplayUi'"));
    EXPECT_EQ(launch.Steps().back(), "15_finish_loading");
}

TEST(StartupChain, ClearDataKeepsABackupAndRebuildsAsANewPlayer) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    const auto save = prefs.TryGetString(framework::SaveKeys::LocalSaveDataKey);
    ASSERT_TRUE(save);
    auto popup = launch.game->Services().Resolve<ErrorPopupViewModel>();
    popup->OnClearCashConfirmed();  // without the confirmation step nothing happens
    popup->OnClearCashClicked();
    EXPECT_TRUE(popup->IsConfirmingClear());
    popup->OnClearCashConfirmed();
    launch.log.Clear();
    for (int frame = 0; frame < 6; ++frame) {
        launch.game->Listener().OnFrame(1.0f / 60);
        launch.game->Listener().OnLateFrame(1.0f / 60);
    }
    EXPECT_EQ(prefs.TryGetString(Game::ClearedSaveBackupKey), save);
    const auto steps = launch.Steps();
    EXPECT_NE(std::find(steps.begin(), steps.end(), "10_save_not_exist"), steps.end());
    EXPECT_TRUE(launch.game->IsStartupDone());
}

constexpr const char* kError = "AppUi/Windows/ErrorPopupViewModel";

GameOverrides FailingAbRoll() {
    GameOverrides overrides;
    overrides.Handlers.push_back(std::make_shared<FailingAbHandler>());
    return overrides;
}

TEST(StartupPopups, TheWindowsFollowTheScreenWhenItIsResized) {
    platform::MemoryPreferences prefs;
    platform::FixedScreen screen(540, 960);
    Launch launch(prefs, {}, &screen);
    const auto& hud = launch.game->Windows().GetNode().Require("StationHudViewModel").RequireComponent<platform::RectTransform>();
    ASSERT_FLOAT_EQ(hud.ScreenRect().Width, 540);
    screen.Set({1080, 1920, {0, 0, 1080, 1920}, 0});
    launch.Frames(1);
    EXPECT_FLOAT_EQ(hud.ScreenRect().Width, 1080);
    EXPECT_FLOAT_EQ(hud.ScreenRect().Height, 1920);
}

TEST(StartupPopups, TheErrorPopupShowsItsTitleAndTheMessageWithTheBlockText) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs, FailingAbRoll());
    auto driver = launch.Driver();
    ASSERT_TRUE(driver.IsActive(kError));
    EXPECT_EQ(driver.ReadText(std::string(kError) + "/Panel/Title"), "Something went wrong");
    const auto message = driver.ReadText(std::string(kError) + "/Panel/Message");
    EXPECT_EQ(message.rfind("Message: ResolveABGroupsCommand failed: Can't Roll Group For Test: t1. AB Groups error: ", 0), 0u) << message;
    EXPECT_TRUE(launch.BindingsClean());
}

TEST(StartupPopups, ClearDataAsksForConfirmationBeforeAnythingIsDeleted) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs, FailingAbRoll());
    auto driver = launch.Driver();
    const std::string error = kError;
    // Nothing enables the button on its own: it is unavailable until the flag is set.
    EXPECT_FALSE(driver.IsInteractable(error + "/Panel/ClearData"));
    launch.game->Services().Resolve<ErrorPopupViewModel>()->SetIsAbleToClearCash(true);
    const auto save = prefs.TryGetString(framework::SaveKeys::LocalSaveDataKey);
    ASSERT_TRUE(save);

    driver.Click(error + "/Panel/ClearData");
    launch.Frames(2);
    EXPECT_TRUE(driver.IsActive(error + "/Confirm"));
    EXPECT_EQ(driver.ReadText(error + "/Confirm/Panel/Question"), "Delete all progress and start again?");
    EXPECT_FALSE(prefs.HasKey(Game::ClearedSaveBackupKey));
    driver.Click(error + "/Confirm/Panel/No");
    EXPECT_FALSE(driver.IsActive(error + "/Confirm"));
    EXPECT_TRUE(driver.IsActive(error));

    driver.Click(error + "/Panel/ClearData");
    driver.Click(error + "/Confirm/Panel/Yes");
    launch.Frames(6);
    EXPECT_EQ(prefs.TryGetString(Game::ClearedSaveBackupKey), save);
}

TEST(StartupPopups, TheLoadingBarFollowsTheFlowAndTheWindowClosesAtItsEnd) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto loading = launch.game->Services().Resolve<LoadingScreenViewModel>();
    auto& bar = loading->GetNode().Require("Progress").RequireComponent<platform::Slider>();
    EXPECT_FALSE(loading->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_EQ(launch.Driver().ReadText("AppUi/Windows/LoadingScreenViewModel/Title"), "Loading…");

    std::vector<float> seen;
    auto watch = loading->PropertyChanged().Subscribe([&](platform::IBindable&, const std::string& name) {
        if (name == "Progress") seen.push_back(bar.Value());
    });
    auto flow = launch.game->Services().Resolve<ApplicationController>()->ContinueLoadingFlow();
    launch.Frames(4);
    ASSERT_EQ(flow.Status(), platform::TaskStatus::Succeeded);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.front(), 0.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FALSE(loading->GetNode().ActiveSelf());
    EXPECT_TRUE(launch.BindingsClean());
}

TEST(StartupPopups, TheSettingsLanguageButtonSwitchesTheLanguageAndItsLabels) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto driver = launch.Driver();
    // The station HUD's settings button runs "App/Settings", with its click sound.
    driver.Click("AppUi/Windows/StationHudViewModel/TopBar/Settings");
    launch.Frames(1);
    std::vector<std::string> shots;
    for (const auto* source : launch.audio.Sources())
        shots.insert(shots.end(), source->OneShots().begin(), source->OneShots().end());
    EXPECT_EQ(shots, std::vector<std::string>{"click"});
    auto settings = launch.game->Services().Resolve<SettingsPopupViewModel>();
    const std::string panel = "AppUi/Windows/SettingsPopupViewModel/Panel";
    auto& localization = *launch.game->Services().Resolve<framework::ILocalizationManager>();
    ASSERT_EQ(localization.Locale(), "English");
    EXPECT_EQ(driver.ReadText(panel + "/Language/Label"), "English");

    driver.Click(panel + "/Language");
    EXPECT_EQ(localization.Locale(), "Russian");
    EXPECT_EQ(driver.ReadText(panel + "/Language/Label"), "Русский");
    EXPECT_EQ(driver.ReadText(panel + "/Title"), "Настройки");

    // The switches start on; switching the sound off stores it with the save, the music stays on.
    EXPECT_TRUE(driver.IsOn(panel + "/Sound"));
    driver.Click(panel + "/Sound");
    EXPECT_FALSE(settings->Volume());
    EXPECT_FALSE(driver.IsOn(panel + "/Sound"));
    EXPECT_TRUE(driver.IsOn(panel + "/Music"));
    const auto save = nlohmann::json::parse(prefs.GetString(framework::SaveKeys::LocalSaveDataKey, "{}"));
    EXPECT_EQ(nlohmann::json::parse(save.at("SoundOptions").get<std::string>()).at("sound"), 0.0);
    driver.Click(panel + "/Close");
    EXPECT_FALSE(driver.IsActive("AppUi/Windows/SettingsPopupViewModel"));
    EXPECT_TRUE(launch.BindingsClean());
}

}  // namespace
}  // namespace precinct::startup
