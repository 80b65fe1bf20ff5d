/*
 * Wires the station into the program in steps: application-wide bindings, the component types its
 * templates name, then the bindings and contents of the scene itself. The type factories look up
 * their services when a view model is made, not when the type is registered. BuildStation resolves
 * the controller and the zoom source that BindStationScene binds, so the binding has to come
 * first. The map read from station.json is shared between the rig and the room badges, and holder
 * components on their nodes keep it alive.
 */
#include "station/StationInstaller.h"

#include <fstream>
#include <sstream>

#include "framework/config/ConfigManager.h"
#include "framework/input/ZoomHandlers.h"
#include "framework/routing/AppRouter.h"
#include "framework/services/sound/SoundService.h"
#include "framework/ui/WindowRegistration.h"
#include "model/busy/OfficerBusy.h"
#include "model/officers/CopsProvider.h"
#include "model/widgets/OfficerCard.h"
#include "platform/random/Random.h"
#include "station/scene/RoomBadges.h"
#include "station/scene/StationScene.h"
#include "station/screens/RoomWindow.h"
#include "station/screens/StaffWindow.h"
#include "station/screens/StationHudViewModel.h"

namespace precinct::station {

namespace {

using platform::Container;
using platform::Get;

// Pinch on a touch screen, the wheel on a desktop; wheel up zooms in, as a mouse user expects.
class PinchAndWheelZoom final : public framework::ZoomHandlerBase {
public:
    PinchAndWheelZoom(const platform::EventSystem& events, const platform::IScreen& screen)
        : _pinch(events, screen), _wheel(events) {
        _relays.push_back(_pinch.OnZoomEvent().Subscribe([this](float d) { Raise(d); }));
        // The wheel's sign is turned round: a wheel delta of 1 goes out as -1, which at a
        // ZoomSpeed of 5 lowers the camera's target zoom by 5, and a smaller orthographic size
        // shows the rooms larger.
        _relays.push_back(_wheel.OnZoomEvent().Subscribe([this](float d) { Raise(-d); }));
    }
    void ProcessZoom() override {
        _pinch.ProcessZoom();
        // The pinch goes first and the wheel is read only when no pinch is running, so the two do
        // not both drive the zoom during a gesture.
        if (!_pinch.IsZoomProcess()) _wheel.ProcessZoom();
        SetZoomProcess(_pinch.IsZoomProcess() || _wheel.IsZoomProcess());
    }

private:
    framework::MultiTouchZoomHandler _pinch;
    framework::DesktopZoomHandler _wheel;
    // Declared after the two sources, so the subscriptions are destroyed before the events they
    // listen to.
    std::vector<platform::Subscription> _relays;
};

// Reads, parses and checks the map before handing it out, so callers get a map that has passed
// CheckStationMap or an exception. The result is const because several scene objects share it.
std::shared_ptr<const StationMap> LoadMap(const std::filesystem::path& file, const framework::IConfigManager& config) {
    // Binary mode gives the parser the bytes as stored, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw StationMapError("station map: cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    auto map = std::make_shared<StationMap>(ReadStationMap(text.str()));
    CheckStationMap(*map, config);
    return map;
}

}  // namespace

void InstallStation(Container& container, platform::IAssetsFactory& assets) {
    framework::RegisterWindows<StationHudViewModel, RoomWindowViewModel, StaffWindowViewModel, StaffPopupViewModel>(
        container, assets);
    // The feature and the gang controller are looked up when the factory runs, not here, so they
    // may be bound after this call as long as they are there by the first resolve.
    container.Bind<ModelInvestigations>().As<IStationInvestigations>().FromFactory([](Container& c) {
        return std::make_shared<ModelInvestigations>(Get<model::IInvestigationFeature>(c),
                                                     Get<model::GangController>(c));
    });
}

// The factories keep a copy of current and call it each time they run, so a view model takes its
// services from the run that is active at that moment. Capturing a container here instead would
// tie the registered types to one run.
void RegisterStationTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                          std::function<Container&()> current) {
    using framework::RegisterSceneViewModel;
    model::RegisterOfficerCardTypes(types, registry);
    platform::RegisterViewModel<RoomItemViewModel>(types, registry, "RoomItemViewModel");
    platform::RegisterViewModel<InvestigationProgressViewModel>(types, registry, "InvestigationProgressViewModel");
    RegisterSceneViewModel<RoomWindowCommonPartViewModel>(types, registry);
    RegisterSceneViewModel<RoomItemHolderViewModel>(types, registry);
    RegisterSceneViewModel<RoomInDevelopmentViewModel>(types, registry);
    RegisterSceneViewModel<RoomWindowViewModel>(types, registry, [current] {
        Container& c = current();
        // The signal bus is the one optional service: it is passed as a plain pointer that is null
        // when none is resolved, and the view model does not own it.
        return std::make_unique<RoomWindowViewModel>(RoomWindowViewModel::Services{
            Get<framework::IConfigManager>(c), Get<framework::ITimerService>(c), Get<framework::ICommandsProcessor>(c),
            Get<model::IPoliceStation>(c), Get<model::IWallet>(c), Get<platform::IRandom>(c),
            Get<IStationInvestigations>(c), c.TryResolve<platform::SignalBus>().get()});
    });
    platform::RegisterViewModel<ApplicantViewModel>(types, registry, "ApplicantViewModel");
    RegisterSceneViewModel<PlayerStaffViewModel>(types, registry);
    RegisterSceneViewModel<LaborExchangeViewModel>(types, registry);
    RegisterSceneViewModel<StaffWindowViewModel>(types, registry, [current] {
        Container& c = current();
        return std::make_unique<StaffWindowViewModel>(StaffWindowViewModel::Services{
            Get<model::ICopsProvider>(c), Get<model::ILaborExchangeProvider>(c),
            Get<model::ILaborExchangeUpdateService>(c), Get<model::ILaborFeature>(c),
            Get<model::IOfficerBusyService>(c), Get<framework::IUiManager>(c), Get<framework::ICommandsProcessor>(c),
            Get<model::IFeatureConfigResolver>(c), Get<framework::IAdsService>(c), Get<model::IWallet>(c),
            Get<model::IExperienceFeature>(c)});
    });
    RegisterSceneViewModel<StaffPopupViewModel>(types, registry, [current] {
        Container& c = current();
        return std::make_unique<StaffPopupViewModel>(
            StaffPopupViewModel::Services{Get<model::IFeatureConfigResolver>(c), Get<framework::ICommandsProcessor>(c),
                                          Get<model::IOfficerBusyService>(c), Get<framework::IConfigManager>(c),
                                          Get<model::ICopsProvider>(c), Get<IStationInvestigations>(c)});
    });
}

void BindStationScene(Container& scene, const StationSceneInput& input) {
    scene.Bind<StationSceneController>()
        .FromFactory([](Container& c) {
            // The HUD view model is handed over as a function that resolves it on demand, so the
            // controller can be made before the HUD is. The function keeps a plain pointer to the
            // container, which must still be alive whenever it is called.
            Container* owner = &c;
            return framework::InjectControllerServices(
                c, std::make_shared<StationSceneController>(
                       Get<framework::IUiManager>(c),
                       [owner]() -> StationHudViewModel& { return *owner->Resolve<StationHudViewModel>(); }, c.Log()));
        })
        .AtStart();
    // The captures refer to the event system and the screen themselves, not to the input struct.
    // The struct may go after this call, but those two must live until the factory has run and as
    // long as the handler uses them.
    scene.Bind<PinchAndWheelZoom>().FromFactory([&events = input.Events, &screen = input.Screen](Container&) {
        return std::make_shared<PinchAndWheelZoom>(events, screen);
    });
}

void BuildStation(platform::Scene& scene, Container& c, const StationSceneInput& input) {
    // Loaded before anything is added to the scene, so a map that cannot be read or fails its
    // check leaves no half-built rig behind.
    auto map = LoadMap(input.ResourcesDir / "Scenes" / "station.json", Get<framework::IConfigManager>(c));
    // A pointer to the event system itself, because the lambda below outlives this call and must
    // not hold on to the input struct.
    const platform::EventSystem* events = &input.Events;
    auto& rig = BuildStationScene(scene, {map, Get<model::IPoliceStation>(c), Get<IStationInvestigations>(c),
                                          Get<StationSceneController>(c), Get<PinchAndWheelZoom>(c), input.Screen,
                                          [events]() -> std::optional<platform::Vec2> {
                                              auto pressed = events->PressedPointers();
                                              // No pressed pointer gives an empty result rather
                                              // than a zero position, which would read as a touch
                                              // in the corner of the screen. With several fingers
                                              // down, the first in the list counts.
                                              if (pressed.empty()) return std::nullopt;
                                              return pressed.front().Position;
                                          },
                                          c.Log(), c.TryResolve<framework::ISoundService>().get()});
    // The map lives as long as the scene's objects that read it.
    rig.GetNode().AddComponent<MapHolder>(map);
    platform::Node& badges = scene.CreateRoot("RoomBadges");
    // RoomBadges gets the bare map, not the shared pointer, so its node has a holder of its own
    // and does not depend on the rig's node living longer.
    badges.AddComponent<MapHolder>(map);
    badges.AddComponent<RoomBadges>(*map, Get<IStationInvestigations>(c), Get<framework::IAppRouter>(c));
    // The station's music.
    Get<platform::IAssetsFactory>(c).Instantiate("Ui/SceneAudioStation", &scene.CreateRoot("Audio"));
}

}  // namespace precinct::station
