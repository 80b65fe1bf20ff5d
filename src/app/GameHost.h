// The services that run every frame, wired by hand until the composition root takes this over: the
// persistent runner, the four update services, the game clock and the timers, and the screen UI over
// the scenes (component registry, scene world and loader, assets from the resources, layout and
// drawing, the event system).
#pragma once

#include <filesystem>
#include <memory>

#include "framework/update/GTime.h"
#include "framework/update/PersistentRunner.h"
#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "platform/frame/FrameListener.h"
#include "platform/log/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneWorld.h"
#include "platform/time/Clock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FrameListener.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace precinct::app {

// What the host draws on and where it reads its templates and pictures.
struct GameHostView {
    const platform::IScreen& Screen;
    platform::IRenderBackend& Backend;
    std::filesystem::path Resources;
};

class GameHost {
public:
    // The name and template of the placeholder screen shown until the start-up chain exists.
    static constexpr const char* TitleScene = "Title";
    static constexpr const char* TitleTemplate = "Ui/StartupTitle";

    GameHost(platform::ILog& log, const platform::IUtcClock& clock, const GameHostView& view);
    // Stops the fast thread before any service it could reach goes.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // What a frame source drives: the runner's queues, then the scene components, the UI's drawing and
    // the scene loads between frames.
    platform::IFrameListener& Listener() { return _frames; }
    framework::TimerService& Timers() { return _timers; }

    platform::SceneWorld& World() { return _world; }
    platform::SceneLoader& Loader() { return _loader; }
    platform::IAssetsFactory& Assets() { return _assets; }
    platform::ComponentRegistry& Registry() { return _registry; }
    platform::UiSystem& Ui() { return _ui; }
    platform::EventSystem& Events() { return _events; }

    // Loads the title scene at once (between frames, before the first one). A template that is missing
    // or broken leaves the request failed, logged.
    std::shared_ptr<platform::SceneLoadRequest> ShowTitle();

private:
    // The runner first, then the scenes, for every call of the frame source.
    class Frames final : public platform::IFrameListener {
    public:
        Frames(platform::IFrameListener& first, platform::IFrameListener& second) : _first(first), _second(second) {}
        void OnFrame(float delta) override {
            _first.OnFrame(delta);
            _second.OnFrame(delta);
        }
        void OnLateFrame(float delta) override {
            _first.OnLateFrame(delta);
            _second.OnLateFrame(delta);
        }
        void OnPause(bool paused) override {
            _first.OnPause(paused);
            _second.OnPause(paused);
        }
        void OnQuit() override {
            _first.OnQuit();
            _second.OnQuit();
        }

    private:
        platform::IFrameListener& _first;
        platform::IFrameListener& _second;
    };

    platform::ILog& _log;
    framework::PersistentRunner _runner;
    framework::GeneralUpdateService _general;
    framework::LateUpdateService _late;
    framework::FastUpdateService _fast;
    framework::SimulationUpdateService _simulation;
    framework::GTime _gTime;  // before the timers: it must sample first in queue 0
    framework::TimerService _timers;
    framework::EventToken _quitToken = 0;

    platform::ComponentRegistry _registry;
    platform::SceneWorld _world;
    platform::SceneLoader _loader;
    platform::ResourcesAssetsFactory _assets;
    platform::UiSystem _ui;
    platform::EventSystem _events;
    platform::SceneFrameListener _sceneFrames;
    Frames _frames;
};

}  // namespace precinct::app
