// The frame order of the scene layer, ready for the frame source: component updates on the frame,
// late updates, drawing, then the queued scene loads and the freeing of destroyed nodes between frames.
#pragma once

#include "platform/frame/FrameListener.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace precinct::platform {

class SceneFrameListener final : public IFrameListener {
public:
    SceneFrameListener(SceneWorld& world, SceneLoader& loader, UiSystem& ui, EventSystem& events)
        : _world(world), _loader(loader), _ui(ui), _events(events) {}

    void OnFrame(float delta) override {
        _events.BeginFrame(delta);
        _world.Update(delta);
    }
    void OnLateFrame(float delta) override {
        _world.LateUpdate(delta);
        _ui.Render();
        _events.EndFrame();
        _loader.ApplyPending();
        _world.CollectDestroyed();
    }
    void OnPause(bool) override {}
    void OnQuit() override {}

private:
    SceneWorld& _world;
    SceneLoader& _loader;
    UiSystem& _ui;
    EventSystem& _events;
};

}  // namespace precinct::platform
