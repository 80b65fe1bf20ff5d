// The game as one object: the application container with every installer, the scenes, the UI system
// and the start-up chain. main() (or a test, or a benchmark) builds it from GameOptions, hands
// Listener() to a frame source, and destroys it to quit.
//
// Shutdown order: the fast thread is joined, the final save is written (only when this run loaded
// the save or created a player), the scene containers and then the application container are torn
// down, and the preferences are flushed last.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/bindings/ImageSpriteBinding.h"
#include "framework/commands/CommandHandler.h"
#include "framework/localization/ResourceReader.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/sdk/HashProvider.h"
#include "framework/services/sdk/SdkServices.h"
#include "framework/ui/UiWindowManager.h"
#include "framework/update/PersistentRunner.h"
#include "model/flow/ITutorialController.h"
#include "platform/audio/Audio.h"
#include "platform/binding/BindingSetup.h"
#include "platform/di/Container.h"
#include "platform/frame/FrameListener.h"
#include "platform/log/Log.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Clock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "startup/RunLocalization.h"
#include "startup/RunWidgetServices.h"
#include "startup/SceneHub.h"
#include "startup/SessionState.h"
#include "startup/flows/ClearDataFlow.h"
#include "startup/flows/ReloadFlow.h"
#include "station/StationInstaller.h"
#include "tutorial/ITutorialCanvas.h"

namespace precinct::startup {

// Replacements for tests and tools; every empty member keeps the shipped binding.
struct GameOverrides {
    std::shared_ptr<framework::IResourceReader> Resources;
    std::shared_ptr<framework::ICrashReportService> CrashReport;
    std::shared_ptr<framework::IAdNetworkService> AdNetwork;
    std::shared_ptr<framework::IAttributionService> Attribution;
    std::shared_ptr<model::ITutorialController> Tutorial;
    // The tutorial's canvases (a test's fake); empty: the views' loader, when one is bound.
    std::shared_ptr<tutorial::ITutorialCanvasLoader> TutorialCanvases;
    // false: the run starts past the tutorials (tools and tests that look at something else); none: as
    // shipped, a new player starts in the first one.
    std::optional<bool> Tutorials;
    std::shared_ptr<framework::IPlatformWrapper> HashWrapper;
    // Extra save chunks, after the shipped ones.
    std::vector<std::shared_ptr<framework::ISaveDataProvider>> ExtraProviders;
    // A handler here replaces the shipped handler of the same command type.
    std::vector<std::shared_ptr<framework::ICommandHandler>> Handlers;
    // Extra analytics destinations, after the shipped ones (a test's recorder).
    std::vector<std::shared_ptr<framework::IAnalyticsSender>> AnalyticsSenders;
};

struct GameOptions {
    platform::ILog* Log = nullptr;                  // required
    platform::IPreferences* Preferences = nullptr;  // required: the SQLite store or memory
    // Where the preferences are kept, as a person would look for them (the store's file); the error
    // popup names it when it clears the data.
    std::string DataLocation = "the preferences in memory";
    std::filesystem::path ResourcesDir;                   // the packed resources (BinConfigs/, Ui/, ...)
    const platform::IUtcClock* UtcClock = nullptr;        // required
    const platform::ISteadyClock* SteadyClock = nullptr;  // required
    std::uint64_t RandomSeed = 0;
    // The officers' and applicants' ids; none: the system's entropy.
    std::optional<std::uint64_t> IdSeed;
    // Where the app-analytics destination writes its JSON lines; empty: no such destination.
    std::filesystem::path AnalyticsFile;
    // Drawing; null: a recording backend (headless).
    platform::IRenderBackend* Renderer = nullptr;
    // Audio; null: silent sources that only keep time (headless).
    platform::IAudioBackend* Audio = nullptr;
    // The desktop's local notifications; null: each one is a log line (headless).
    platform::ILocalNotifications* Notifications = nullptr;
    // The screen the UI lays out on and follows (a desktop window that can be resized); null: a fixed
    // portrait screen of FixedScreen's size. The UI is laid out for 540x960 and scales to either.
    const platform::IScreen* Screen = nullptr;
    platform::ScreenInfo FixedScreen{540, 960, {0, 0, 540, 960}, 0};
    // false: no 10 ms fast thread (tests, benchmarks).
    bool FastThread = true;
    GameOverrides Overrides;
};

class Game final {
public:
    explicit Game(GameOptions options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // What the frame source drives: the runner's events, then the scenes' and the UI's frame work;
    // a reload asked for during a frame happens after it.
    platform::IFrameListener& Listener() { return _listener; }

    platform::SceneWorld& World() { return *_world; }
    platform::UiSystem& Ui() { return *_ui; }
    platform::EventSystem& Events() { return *_events; }
    // The application container of the current run (replaced by a reload).
    platform::Container& Services() { return *_container; }
    const SessionState& Session() const { return *_session; }
    // True once the start-up sequence has ended (finished or stopped by an error).
    bool IsStartupDone() const;
    // The window manager of the current run; its node lies under the persistent canvas "AppUi".
    framework::UiWindowManager& Windows() { return *_windows; }
    platform::IAssetsFactory& Assets() { return *_assets; }
    // Every component type the templates may name.
    const platform::ComponentRegistry& Components() const { return _registry; }

    // The error popup's buttons: both rebuild every service, after the current frame.
    void RequestReload() { _reload.RequestReload(); }
    void RequestClearDataAndReload() { _reload.RequestClearDataAndReload(); }

    // Where "clear data" keeps the save it replaces.
    const ClearDataFlow& ClearData() const { return _clearData; }

private:
    class FrameListener final : public platform::IFrameListener {
    public:
        explicit FrameListener(Game& game) : _game(game) {}
        void OnFrame(float delta) override;
        void OnLateFrame(float delta) override;
        void OnPause(bool paused) override;
        void OnQuit() override;

    private:
        Game& _game;
    };

    // The screen the UI lays out on.
    const platform::IScreen& UiScreen() const { return _options.Screen ? *_options.Screen : _fixedScreen; }
    void Build();
    void TearDown();
    // Every binding of a run, installer by installer in registration order.
    void InstallApplication(platform::Container& c);
    // Makes the current run's window manager node under the canvas.
    platform::Node& CreateWindowsNode();
    void RegisterScenes();
    station::StationSceneInput StationInput() const;
    void RegisterUiTypes();

    GameOptions _options;
    platform::ILog& _log;
    ClearDataFlow _clearData{*_options.Preferences, _options.DataLocation, _log};
    ReloadFlow _reload;
    FrameListener _listener{*this};
    platform::SteadyTime _appStart;
    platform::FixedScreen _fixedScreen;
    std::unique_ptr<platform::IRenderBackend> _recording;
    std::unique_ptr<platform::IAudioBackend> _silentAudio;
    // The binding layer outlives the world: its components hold these.
    RunWidgetServices _widgetServices;
    // Picks among a sound component's clips; apart from the game's seeded draws, so sounds never shift them.
    platform::SeededRandom _audioRandom;
    platform::BindingTypes _types;
    platform::ComponentRegistry _registry;
    platform::AdapterRegistry _adapters;
    platform::BindingContext _context{_types, _registry, _adapters};
    platform::ViewModelMethodInvoker _invoker{_types};
    RunLocalization _localization;
    std::unique_ptr<platform::SceneWorld> _world;
    std::unique_ptr<platform::ResourcesAssetsFactory> _assets;
    std::unique_ptr<framework::AssetsSpriteSource> _sprites;
    platform::Node* _appCanvas = nullptr;
    // The current run's window manager node, under the canvas.
    platform::Node* _windowsNode = nullptr;
    std::unique_ptr<platform::SceneLoader> _loader;
    std::unique_ptr<platform::UiSystem> _ui;
    std::unique_ptr<platform::EventSystem> _events;
    // One run's services.
    std::unique_ptr<platform::Container> _container;
    std::unique_ptr<SceneHub> _scenes;
    std::shared_ptr<SessionState> _session;
    framework::UiWindowManager* _windows = nullptr;
    framework::PersistentRunner* _runner = nullptr;
};

}  // namespace precinct::startup
