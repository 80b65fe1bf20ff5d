// A headless screen UI for tests: a scene with the UI components registered, a fixed 1080 x 1920
// screen, a recording backend, the event system and the driver.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Template.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSystem.h"

namespace precinct::platform {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        RegisterUiComponents(registry);
        world.CreateScene("Test");
    }

    // Instantiates a template given as JSON text at the root of the test scene.
    Node& Make(const std::string& json) {
        auto t = Template::Parse("Ui/Test", json, registry);
        return Instantiator::Instantiate(t, world.ActiveScene());
    }

    CaptureLog log;
    ComponentRegistry registry;
    SceneWorld world{log};
    FixedScreen screen{1080, 1920};
    RecordingRenderBackend backend;
    UiSystem ui{world, screen, backend};
    EventSystem events{ui, log};
    UiDriver driver{world, ui, events};
};

}  // namespace precinct::platform

namespace precinct::platform {

// A node JSON with a rectangle at (x, y) of size (w, h) in its parent, measured from the bottom-left.
inline std::string Box(const std::string& name, float x, float y, float w, float h, const std::string& components = "",
                       const std::string& children = "", bool active = true) {
    auto n = [](float v) { return std::to_string(v); };
    std::string json = R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
                       R"(, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [)" +
                       n(x) + ", " + n(y) + R"(], "sizeDelta": [)" + n(w) + ", " + n(h) + "]}";
    if (!components.empty()) json += ", " + components;
    json += "]";
    if (!children.empty()) json += R"(, "children": [)" + children + "]";
    return json + "}";
}

inline std::string CanvasJson(const std::string& name, int order, const std::string& children) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" + std::to_string(order) +
           R"(}], "children": [)" + children + "]}";
}

}  // namespace precinct::platform
