/*
 * Switches between the station and the patrol city, each as a guarded sequence of scene loads,
 * window openings and progress steps. Both flows load the main scene first, then reset the
 * analytics state with the officers' summed experience, and only then open their windows. The
 * patrol flow also hands its day over from the loading pause to either play or the menu. An
 * exception at any point leaves through FlowProgress::Guarded, which shows the popup and raises it
 * again.
 */
#include "startup/flows/SceneSwitchFlow.h"

#include <stdexcept>

#include "model/signals/GenericSignal.h"
#include "patrol/SimulationData.h"
#include "patrol/screens/UiWindowMainMenu.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "station/screens/StationHudViewModel.h"

namespace precinct::startup {

namespace {

constexpr FlowPart StationPart{". Load station error: ", "ErrorPopupLoadStation"};
constexpr FlowPart PatrolPart{". Load patrol error: ", "ErrorPopupLoadPatrol"};

// Steps each flow reports, for the loading bar.
constexpr int StationStepCount = 4;
// Five, though the step names run to 06: a run reports either 04 or 05, never both. Keep both
// counts in line with the Step calls below.
constexpr int PatrolStepCount = 5;

}  // namespace

std::int32_t SceneSwitchFlow::TotalExperience() const {
    std::int32_t total = 0;
    for (const auto& cop : _cops.Cops()) total += cop->Experience;
    return total;
}

bool SceneSwitchFlow::SkipsMainScreenByDefault() const { return _features.IsEnabled("MainScreenFeature"); }

platform::Task<> SceneSwitchFlow::LoadStation(platform::CancellationToken lifetime) {
    // Guarded holds the lambda and the part in its own coroutine frame, so both outlive this call.
    // The station steps never change the part, so every failure reads as a station error.
    return _progress.Guarded(
        lifetime, [this, lifetime](FlowPart&) { return StationSteps(lifetime); }, StationPart);
}

platform::Task<> SceneSwitchFlow::StationSteps(platform::CancellationToken lifetime) {
    co_await platform::OwnedBy(lifetime);
    co_await _progress.Begin(lifetime, StationStepCount);
    _progress.Step("01_start_station_loading");
    co_await _scenes.LoadScene("Station", platform::LoadSceneMode::Single);
    _progress.Step("02_scene_station_loaded");
    _gameState.ResetToScene("station", TotalExperience());
    _tech.EnterScene("station");
    co_await _ui.ShowInstanceAsync<station::StationHudViewModel>();
    // The profile may be null: the questionnaire is then skipped and the signal below reports 0
    // finished days.
    const model::PlayerGlobalParameters* profile = _profile.Data();
    if (profile && !profile->wasShownGenderPopup) {
        auto questionnaire = co_await _ui.ShowInstanceAsync<PlayerAnalyticsWindowViewModel>();
        questionnaire->Fill();
    }
    _progress.Step("03_ui_hud_loaded");
    _progress.Step("04_finish_station_loading");
    _signals.Fire(model::GenericSignal::OnStationEnter(profile ? profile->FinishedDays : 0));
    _progress.End();
}

platform::Task<> SceneSwitchFlow::LoadPatrol(platform::CancellationToken lifetime, std::optional<std::string> poolId,
                                             bool skipMainScreen) {
    // Starts under StartupPart; PatrolSteps moves on to PatrolPart once its preparations are done.
    return _progress.Guarded(
        lifetime,
        [this, lifetime, poolId = std::move(poolId), skipMainScreen](FlowPart& part) {
            return PatrolSteps(lifetime, part, poolId, skipMainScreen);
        },
        StartupPart);
}

platform::Task<> SceneSwitchFlow::PatrolSteps(platform::CancellationToken lifetime, FlowPart& part,
                                              std::optional<std::string> poolId, bool skipMainScreen) {
    co_await platform::OwnedBy(lifetime);
    co_await _progress.Begin(lifetime, PatrolStepCount);
    // The HUD may be missing, for example when the start-up goes straight to a patrol, or be
    // closed already.
    if (auto hud = _scenes.TryToResolve<station::StationHudViewModel>(); hud && hud->GetNode().ActiveSelf())
        hud->Close();
    // Written before the city loads, so whatever the scene creates sees it. An empty poolId is
    // assigned too, which replaces the override of an earlier day.
    if (auto* profile = _profile.Data()) profile->OverridePool = poolId;

    part = PatrolPart;
    _progress.Step("01_start_patrol_loading");
    co_await _scenes.LoadScene("City", platform::LoadSceneMode::Single);
    _progress.Step("02_scene_city_loaded");
    _gameState.ResetToScene("city", TotalExperience());
    // The two branches report different step names, so the events show which gameplay UI was
    // loaded, but each counts as one step.
    if (_features.IsEnabled("NewUiDesignFeature")) {
        co_await _scenes.LoadScene("GameplayUiNew", platform::LoadSceneMode::Additive);
        _progress.Step("03_scene_gameplay_ui_new_loaded");
    } else {
        co_await _scenes.LoadScene("GameplayUi", platform::LoadSceneMode::Additive);
        _progress.Step("03_scene_gameplay_ui_loaded");
    }
    auto day = _scenes.TryToResolve<patrol::SimulationData>();
    // Without the day there is nothing to resume or pause. The throw reaches Guarded and is shown
    // as a patrol error.
    if (!day) throw std::runtime_error("The city scene offers no SimulationData");
    // The day waits (Loading) until this decision: straight into the day, or held behind the menu.
    if (skipMainScreen) {
        day->Resume(patrol::PauseReason::Loading);
        day->IsHudVisible = true;
        _progress.Step("05_ui_main_menu_skipped");
    } else {
        // Pause for the menu before lifting the loading pause: in the other order the day would
        // for a moment have neither reason to wait.
        day->Pause(patrol::PauseReason::Menu);
        day->Resume(patrol::PauseReason::Loading);
        day->IsHudVisible = false;
        co_await _ui.ShowInstanceAsync<patrol::UiWindowMainMenu>();
        _progress.Step("04_ui_main_menu_loaded");
    }
    _tech.EnterScene("city");
    _progress.Step("06_finish_patrol_loading");
    _progress.End();
}

}  // namespace precinct::startup
