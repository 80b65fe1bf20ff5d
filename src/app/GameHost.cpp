/*
 * Builds the frame services, the scenes and the UI and joins them behind one frame listener.
 * Frames reach the runner before the scenes. ShowTitle depends on the handler the constructor
 * registers, which instantiates the title template.
 */
#include "app/GameHost.h"

#include "platform/ui/UiComponents.h"

namespace precinct::app {

GameHost::GameHost(platform::ILog& log, const platform::IUtcClock& clock, const GameHostView& view)
    : _log(log),
      _runner(log),
      _general(_runner, log),
      _late(_runner, log),
      _fast(_runner, log),
      _simulation(log),
      _gTime(_general, clock),
      _timers(_general, _gTime),
      _world(log),
      _loader(_world, log),
      _assets(view.Resources, _registry, _world, log),
      _ui(_world, view.Screen, view.Backend),
      _events(_ui, log),
      _sceneFrames(_world, _loader, _ui, _events),
      _frames(_runner, _sceneFrames) {
    _quitToken = _runner.OnApplicationQuitCalled.Add([this] { _log.Info("[App] quit"); });
    platform::RegisterUiComponents(_registry);
    _loader.Register(TitleScene, [this](platform::Scene&) { _assets.Instantiate(TitleTemplate, nullptr); });
}

GameHost::~GameHost() {
    // Disposing in the body matters: members are destroyed only after it, so the services built on
    // the runner still exist while it stops.
    _runner.OnApplicationQuitCalled.Remove(_quitToken);
    _runner.Dispose();
}

std::shared_ptr<platform::SceneLoadRequest> GameHost::ShowTitle() {
    auto request = _loader.Load(TitleScene, platform::LoadSceneMode::Single);
    _loader.ApplyPending();
    return request;
}

}  // namespace precinct::app
