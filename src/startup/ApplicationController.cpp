#include "startup/ApplicationController.h"

#include "framework/abtests/ResolveABGroupsCommand.h"
#include "framework/helpers/Utils.h"
#include "framework/ui/FailureText.h"
#include "model/analytics/AnalyticExtensions.h"
#include "model/flow/InitializeCheatsCommand.h"
#include "model/labor/LaborController.h"
#include "model/newplayer/CreateNewPlayer.h"
#include "model/signals/GenericSignal.h"
#include "patrol/SimulationData.h"
#include "patrol/screens/UiWindowMainMenu.h"
#include "startup/popups/ErrorPopupViewModel.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "station/screens/StationHudViewModel.h"

namespace precinct::startup {

namespace {

constexpr const char* ServicesBlockText = ". Services and resources error: ";
constexpr const char* SaveBlockText = ". Load Data Error: ";
constexpr const char* NewPlayerText = ". New player error: ";
constexpr const char* AbBlockText = ". AB Groups error: ";
constexpr const char* StartupText = ". Startup error: ";
constexpr const char* StationText = ". Load station error: ";
constexpr const char* PatrolText = ". Load patrol error: ";

// Steps each flow reports, for the loading bar.
constexpr int StartupStepCount = 13;
constexpr int StationStepCount = 4;
constexpr int PatrolStepCount = 5;

}  // namespace

// Marks a flow running for its lifetime; a second one is refused.
class ApplicationController::FlowScope {
public:
    FlowScope(std::shared_ptr<bool> busy, const char* flow, platform::ILog& log) : _busy(std::move(busy)) {
        if (*_busy) {
            log.Warning(std::string("[Application] ") + flow + " refused: another loading flow is running");
            throw FlowInProgressError(std::string(flow) + ": another loading flow is running");
        }
        *_busy = true;
    }
    ~FlowScope() { *_busy = false; }
    FlowScope(const FlowScope&) = delete;
    FlowScope& operator=(const FlowScope&) = delete;

private:
    std::shared_ptr<bool> _busy;
};

framework::ActionTable ApplicationController::Actions() {
    return {
        NotRoutable("LoadStartup", &ApplicationController::LoadStartup),
        Action("ContinueLoadingFlow", &ApplicationController::ContinueLoadingFlow),
        Action("LoadStation", &ApplicationController::LoadStation),
        Action("LoadPatrol", &ApplicationController::LoadPatrol, {"poolId", "skipMainScreen"}),
        Action("LoadPatrol", &ApplicationController::LoadPatrolDefault, {"poolId"}),
        NotRoutable("TrackTechEvent", &ApplicationController::TrackTechEvent),
    };
}

void ApplicationController::TrackTechEvent(const std::string& stepName) {
    model::AnalyticExtensions::TrackTechEvent(_s.Analytics, stepName,
                                              std::chrono::duration<float>(_s.Clock.Now() - _s.AppStart).count());
}

void ApplicationController::Step(const std::string& name) {
    TrackTechEvent(name);
    if (_loading) _loading->Step(name);
}

void ApplicationController::Execute(auto command, const char* name) {
    const framework::CommandOutcome outcome = _s.Commands.Execute(std::move(command));
    if (!outcome.Ok()) throw StartupCommandError(std::string(name) + " failed: " + outcome.Message);
}

std::int32_t ApplicationController::TotalExperience() const {
    std::int32_t total = 0;
    for (const auto& cop : _s.Cops.Cops()) total += cop->Experience;
    return total;
}

platform::Task<> ApplicationController::ReportError(std::exception_ptr error, std::string blockText) {
    _s.Log.Error("[Application] " + blockText.substr(2) + platform::DescribeException(error));
    _s.Log.Exception(error);
    auto popup = co_await _s.Ui.ShowInstanceAsync<ErrorPopupViewModel>();
    popup->UpdateModel("Message: " + framework::FailureText(error) + blockText);
    // A save that cannot be loaded fails every reload the same way: clearing the data (asked for
    // first, the save kept as a backup) is then the only way on.
    if (blockText == SaveBlockText) popup->SetIsAbleToClearCash(true);
}

platform::Task<> ApplicationController::Guarded(std::function<platform::Task<>(BlockText&)> steps,
                                                BlockText blockText) {
    co_await platform::OwnedBy(Lifetime());
    std::exception_ptr error;
    try {
        co_await steps(blockText);
    } catch (const platform::TaskCanceledError&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        co_await ReportError(error, blockText);
        std::rethrow_exception(error);
    }
}

platform::Task<> ApplicationController::LoadStartup() {
    co_await platform::OwnedBy(Lifetime());
    FlowScope scope(_busy, "LoadStartup", _s.Log);
    co_await RunStartup();
}

platform::Task<> ApplicationController::RunStartup() {
    return Guarded([this](BlockText& blockText) { return StartupSteps(blockText); }, StartupText);
}

platform::Task<> ApplicationController::StartupSteps(BlockText& blockText) {
    co_await platform::OwnedBy(Lifetime());
    _loading = co_await _s.Ui.ShowInstanceAsync<LoadingScreenViewModel>();
    _loading->BeginFlow(StartupStepCount);
    bool isNewPlayer = false;

    blockText = ServicesBlockText;
    Step("02_start_startup_loading");
    _s.CrashReport.Init();
    Step("03_crashlog_service_loaded");
    _s.Localization.SetLocale(std::string(_s.Localization.Locale()));
    Step("04_local_localization_loaded");
    _s.AnalyticsLoader.InitAsync();
    Step("05_analytics_service_loaded");
    const std::string configPath =
        std::string(framework::Utils::LocalConfigsPath) + "/" + std::string(framework::Utils::ConfigsTag);
    _s.Config.Load(_s.Resources.ReadBytes(configPath), framework::Utils::ConfigsTag);
    Step("06_local_config_loaded");
    _s.AdNetwork.Init();
    Step("07_pubnet_service_loaded");
    _s.Attribution.Init();
    Step("08_tracklink_service_loaded");

    blockText = SaveBlockText;
    try {
        _s.DataSaver.Load();
        _s.Session.PlayerReady = true;
        Step("09_save_data_loaded");
    } catch (const framework::SaveNotExistException&) {
        isNewPlayer = true;
    }

    if (isNewPlayer) {
        blockText = NewPlayerText;
        Step("10_save_not_exist");
        Execute(model::CreateNewPlayerCommand{}, "CreateNewPlayerCommand");
        _s.Session.PlayerReady = true;
        Step("11_new_save_created");
        auto labor = _s.Scenes.TryToResolve<model::ILaborFeature>();
        if (labor && labor->IsEnabled())
            labor->Refresh(false);
        else
            Step("labor_exchange_disabled");
    }

    blockText = AbBlockText;
    Execute(framework::ResolveABGroupsCommand{isNewPlayer}, "ResolveABGroupsCommand");
    Step("12_ab_groups_resolved");

    blockText = StartupText;
    Execute(model::InitializeCheatsCommand{}, "InitializeCheatsCommand");
    Step("13_cheats_initialized");
    Step("14_finish_startup_loading");
    _loading->Close();
    _s.Session.StartupFinished = true;
}

platform::Task<> ApplicationController::ContinueLoadingFlow() {
    co_await platform::OwnedBy(Lifetime());
    FlowScope scope(_busy, "ContinueLoadingFlow", _s.Log);
    co_await RunContinue();
}

platform::Task<> ApplicationController::RunContinue() {
    if (_s.Features.IsEnabled("StationFeature"))
        co_await RunStation();
    else
        co_await RunPatrol(std::nullopt, _s.Features.IsEnabled("MainScreenFeature"));
}

platform::Task<> ApplicationController::LoadStation() {
    co_await platform::OwnedBy(Lifetime());
    FlowScope scope(_busy, "LoadStation", _s.Log);
    co_await RunStation();
}

platform::Task<> ApplicationController::RunStation() {
    return Guarded([this](BlockText&) { return StationSteps(); }, StationText);
}

platform::Task<> ApplicationController::StationSteps() {
    co_await platform::OwnedBy(Lifetime());
    _loading = co_await _s.Ui.ShowInstanceAsync<LoadingScreenViewModel>();
    _loading->BeginFlow(StationStepCount);
    Step("01_start_station_loading");
    co_await _s.Scenes.LoadScene("Station", platform::LoadSceneMode::Single);
    Step("02_scene_station_loaded");
    _s.GameState.ResetToScene("station", TotalExperience());
    _s.Tech.EnterScene("station");
    co_await _s.Ui.ShowInstanceAsync<station::StationHudViewModel>();
    const model::PlayerGlobalParameters* profile = _s.Profile.Data();
    if (profile && !profile->wasShownGenderPopup) {
        auto questionnaire = co_await _s.Ui.ShowInstanceAsync<PlayerAnalyticsWindowViewModel>();
        questionnaire->Fill();
    }
    Step("03_ui_hud_loaded");
    Step("04_finish_station_loading");
    _s.Signals.Fire(model::GenericSignal::OnStationEnter(profile ? profile->FinishedDays : 0));
    _loading->Close();
}

platform::Task<> ApplicationController::LoadPatrolDefault(std::optional<std::string> poolId) {
    return LoadPatrol(std::move(poolId), _s.Features.IsEnabled("MainScreenFeature"));
}

platform::Task<> ApplicationController::LoadPatrol(std::optional<std::string> poolId, bool skipMainScreen) {
    co_await platform::OwnedBy(Lifetime());
    FlowScope scope(_busy, "LoadPatrol", _s.Log);
    co_await RunPatrol(std::move(poolId), skipMainScreen);
}

platform::Task<> ApplicationController::RunPatrol(std::optional<std::string> poolId, bool skipMainScreen) {
    return Guarded([this, poolId = std::move(poolId),
                    skipMainScreen](BlockText& blockText) { return PatrolSteps(blockText, poolId, skipMainScreen); },
                   StartupText);
}

platform::Task<> ApplicationController::PatrolSteps(BlockText& blockText, std::optional<std::string> poolId,
                                                    bool skipMainScreen) {
    co_await platform::OwnedBy(Lifetime());
    _loading = co_await _s.Ui.ShowInstanceAsync<LoadingScreenViewModel>();
    _loading->BeginFlow(PatrolStepCount);
    if (auto hud = _s.Scenes.TryToResolve<station::StationHudViewModel>(); hud && hud->GetNode().ActiveSelf())
        hud->Close();
    if (auto* profile = _s.Profile.Data()) profile->OverridePool = poolId;

    blockText = PatrolText;
    Step("01_start_patrol_loading");
    co_await _s.Scenes.LoadScene("City", platform::LoadSceneMode::Single);
    Step("02_scene_city_loaded");
    _s.GameState.ResetToScene("city", TotalExperience());
    if (_s.Features.IsEnabled("NewUiDesignFeature")) {
        co_await _s.Scenes.LoadScene("GameplayUiNew", platform::LoadSceneMode::Additive);
        Step("03_scene_gameplay_ui_new_loaded");
    } else {
        co_await _s.Scenes.LoadScene("GameplayUi", platform::LoadSceneMode::Additive);
        Step("03_scene_gameplay_ui_loaded");
    }
    auto day = _s.Scenes.TryToResolve<patrol::SimulationData>();
    if (!day) throw std::runtime_error("The city scene offers no SimulationData");
    if (skipMainScreen) {
        day->IsPaused = false;
        day->IsHudVisible = true;
        Step("05_ui_main_menu_skipped");
    } else {
        day->IsPaused = true;
        day->IsHudVisible = false;
        auto menu = co_await _s.Ui.ShowInstanceAsync<patrol::UiWindowMainMenu>();
        menu->Attach(day);
        Step("04_ui_main_menu_loaded");
    }
    _s.Tech.EnterScene("city");
    Step("06_finish_patrol_loading");
    _loading->Close();
}

}  // namespace precinct::startup
