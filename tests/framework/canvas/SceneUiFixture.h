// The headless screen UI of the platform tests with the canvas, input and effects components
// registered, a zoom handler whose gesture state a test sets, and one call that runs a whole frame.
#pragma once

#include "framework/canvas/Camera.h"
#include "framework/canvas/CanvasComponents.h"
#include "framework/effects/EffectsActivator.h"
#include "framework/input/InputComponents.h"
#include "platform/binding/BindingType.h"
#include "platform/random/Random.h"
#include "platform/ui/UiFixture.h"

namespace precinct::framework {

class FakeZoomHandler final : public ZoomHandlerBase {
public:
    void ProcessZoom() override { ++Polls; }
    void SetPinching(bool pinching) { SetZoomProcess(pinching); }
    int Polls = 0;
};

class SceneUiFixture : public platform::UiFixture {
protected:
    static constexpr float Step = 1.0f / 60;

    SceneUiFixture() {
        RegisterCanvasComponents(registry, types, {screen, random, [this] { return uiCamera; }});
        RegisterInputComponents(registry, {zoom, screen});
        RegisterEffectsComponents(registry, types);
    }

    // The frame order of the game: updates, late updates, drawing, then the end of the input frame.
    void Frame(float delta = Step) {
        events.BeginFrame(delta);
        world.Update(delta);
        world.LateUpdate(delta);
        ui.Render();
        events.EndFrame();
        world.CollectDestroyed();
    }
    void Frames(int count, float delta = Step) {
        for (int i = 0; i < count; ++i) Frame(delta);
    }

    // A root scene object at a world position.
    platform::Node& WorldObject(const std::string& name, platform::Vec3 position) {
        auto& node = world.ActiveScene().CreateRoot(name);
        node.LocalTransform().LocalPosition = position;
        return node;
    }
    // The main camera at (0, 0, -10) showing 10 world units of height: 192 pixels a unit on 1080 x 1920.
    Camera& MainCamera() {
        auto& camera = WorldObject("MainCamera", {0, 0, -10}).AddComponent<Camera>(screen);
        camera.SetMain(true);
        return camera;
    }

    platform::BindingTypes types;
    platform::SeededRandom random{7};
    FakeZoomHandler zoom;
    UiCamera* uiCamera = nullptr;
};

// A node that covers its parent.
inline std::string Stretched(const std::string& name, const std::string& components = "",
                             const std::string& children = "") {
    std::string json = R"({"name": ")" + name +
                       R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]})";
    if (!components.empty()) json += ", " + components;
    json += "]";
    if (!children.empty()) json += R"(, "children": [)" + children + "]";
    return json + "}";
}

}  // namespace precinct::framework
