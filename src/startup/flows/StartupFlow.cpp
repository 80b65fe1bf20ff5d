/*
 * Brings a run from nothing to a ready player, then picks the first scene. Load goes through the
 * services, configuration, save, A/B groups and cheats in a fixed order, moving the FlowPart along
 * before each stage so that a failure is named after the stage it came from. Whether a save
 * existed is decided once and used twice, for creating a player and for the A/B groups. Continue
 * is a separate call, and the scene flows it starts bring their own guard and loading steps.
 */
#include "startup/flows/StartupFlow.h"

#include "framework/abtests/ResolveABGroupsCommand.h"
#include "framework/helpers/DataConstants.h"
#include "model/flow/InitializeCheatsCommand.h"
#include "model/labor/LaborController.h"
#include "model/newplayer/CreateNewPlayer.h"

namespace precinct::startup {

namespace {

constexpr FlowPart ServicesPart{". Services and resources error: ", "ErrorPopupServices"};
// The only part here that offers to clear the data, since a save that cannot be read would fail
// again after each reload.
constexpr FlowPart SavePart{". Load Data Error: ", "ErrorPopupLoadData", true};
constexpr FlowPart NewPlayerPart{". New player error: ", "ErrorPopupNewPlayer"};
constexpr FlowPart AbPart{". AB Groups error: ", "ErrorPopupAbGroups"};

// Steps the start-up reports, for the loading bar.
constexpr int StartupStepCount = 13;

}  // namespace

void StartupFlow::Execute(auto command, const char* name) {
    const framework::CommandOutcome outcome = _commands.Execute(std::move(command));
    // A failed command comes back as an outcome, not an exception; throwing here lets Guarded
    // report it under the current part.
    if (!outcome.Ok()) throw StartupCommandError(std::string(name) + " failed: " + outcome.Message);
}

platform::Task<> StartupFlow::Load(platform::CancellationToken lifetime) {
    return _progress.Guarded(
        lifetime, [this, lifetime](FlowPart& part) { return Steps(lifetime, part); }, StartupPart);
}

platform::Task<> StartupFlow::Steps(platform::CancellationToken lifetime, FlowPart& part) {
    co_await platform::OwnedBy(lifetime);
    co_await _progress.Begin(lifetime, StartupStepCount);
    bool isNewPlayer = false;

    // From here an exception with the message "X" gives the popup text "Message: X. Services and
    // resources error: ".
    part = ServicesPart;
    _progress.Step("02_start_startup_loading");
    _crashReport.Init();
    _progress.Step("03_crashlog_service_loaded");
    _localization.SetLocale(std::string(_localization.Locale()));
    _progress.Step("04_local_localization_loaded");
    _analyticsLoader.InitAsync();
    _progress.Step("05_analytics_service_loaded");
    const std::string configPath =
        std::string(framework::Utils::LocalConfigsPath) + "/" + std::string(framework::Utils::ConfigsTag);
    _config.Load(_resources.ReadBytes(configPath), framework::Utils::ConfigsTag);
    _progress.Step("06_local_config_loaded");
    _adNetwork.Init();
    _progress.Step("07_pubnet_service_loaded");
    _attribution.Init();
    _progress.Step("08_tracklink_service_loaded");

    part = SavePart;
    // Only a missing save means a new player. Any other error leaves through Guarded as a load
    // failure, before PlayerReady is set, so a damaged save is not replaced by a new player here.
    try {
        _dataSaver.Load();
        _session.PlayerReady = true;
        _progress.Step("09_save_data_loaded");
    } catch (const framework::SaveNotExistException&) {
        isNewPlayer = true;
    }

    if (isNewPlayer) {
        // The part changes before the command runs, so a failure here does not offer to clear
        // data.
        part = NewPlayerPart;
        _progress.Step("10_save_not_exist");
        Execute(model::CreateNewPlayerCommand{}, "CreateNewPlayerCommand");
        _session.PlayerReady = true;
        _progress.Step("11_new_save_created");
        // A missing labour feature is treated like a disabled one: neither stops the start-up, and
        // the step is reported instead of the refresh.
        auto labor = _scenes.TryToResolve<model::ILaborFeature>();
        if (labor && labor->IsEnabled())
            labor->Refresh(false);
        else
            _progress.Step("labor_exchange_disabled");
    }

    part = AbPart;
    Execute(framework::ResolveABGroupsCommand{isNewPlayer}, "ResolveABGroupsCommand");
    _progress.Step("12_ab_groups_resolved");

    part = StartupPart;
    Execute(model::InitializeCheatsCommand{}, "InitializeCheatsCommand");
    _progress.Step("13_cheats_initialized");
    _progress.Step("14_finish_startup_loading");
    // A returning player has reported 11 steps by now and a new one 12 or 13, so the expected 13
    // is the longest path.
    _progress.End();
    // Reached only when every stage has succeeded.
    _session.StartupFinished = true;
}

platform::Task<> StartupFlow::Continue(platform::CancellationToken lifetime) {
    // The patrol gets no pool override, and the feature flag decides about the pre-patrol window.
    if (_features.IsEnabled("StationFeature"))
        co_await _sceneSwitch.LoadStation(lifetime);
    else
        co_await _sceneSwitch.LoadPatrol(lifetime, std::nullopt, _sceneSwitch.SkipsMainScreenByDefault());
}

}  // namespace precinct::startup
