// A headless screen for the framework's UI tests: window templates written into a resources folder of
// their own, the binding layer wired into the scene world, and the driver that clicks through the real
// raycast. Services that components use must be declared before it, so they outlive its world; a
// fixture that owns such services derives from UiTestLog virtually as well, so they share the one log
// and are built after it and before the world.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/TestEnvironment.h"
#include "framework/ui/WindowRegistration.h"
#include "platform/binding/BindingComponents.h"
#include "platform/binding/BindingSetup.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDriver.h"

namespace precinct::framework::testing {

struct UiTestLog {
    platform::CaptureLog log;
};

// The screen's size, and whether the canvas outlives scene loads.
struct UiTestScreen {
    float Width = 1080;
    float Height = 1920;
    bool PersistentCanvas = false;
};

class UiTestEnvironment : public virtual UiTestLog {
public:
    explicit UiTestEnvironment(UiTestScreen shape = {})
        : screen{shape.Width, shape.Height},
          canvas(shape.PersistentCanvas ? world.Persistent().CreateRoot("Canvas")
                                        : world.CreateScene("Station").CreateRoot("Canvas")) {
        std::filesystem::create_directories(resources.Path() / "Ui");
        platform::RegisterUiComponents(registry);
        platform::RegisterBindingComponents(registry, context, assets);
        RegisterUiWindowManagerType(registry);
        canvas.AddComponent<platform::Canvas>();
    }

    // Writes the template "Ui/<name>".
    void AddTemplate(const std::string& name, const std::string& json) const {
        std::ofstream(resources.Path() / "Ui" / (name + ".json")) << json;
    }

    // A copy of the template "Ui/<name>" under the canvas.
    platform::Node& Make(const std::string& name) { return assets.Instantiate("Ui/" + name, &canvas); }

    precinct::testing::TempDir resources;
    platform::BindingTypes types;
    platform::ComponentRegistry registry;
    platform::AdapterRegistry adapters;
    platform::BindingContext context{types, registry, adapters};
    platform::ViewModelMethodInvoker invoker{types};
    platform::SceneWorld world{log, &invoker};
    platform::ResourcesAssetsFactory assets{resources.Path(), registry, world, log};
    platform::FixedScreen screen;
    platform::RecordingRenderBackend backend;
    platform::UiSystem ui{world, screen, backend};
    platform::EventSystem events{ui, log};
    platform::UiDriver driver{world, ui, events};
    platform::Node& canvas;
};

// A rectangle node: {"name": name, "components": [RectTransform at (x, y) of size (w, h), extra...]}.
inline std::string UiNode(const std::string& name, float x, float y, float w, float h, const std::string& components,
                          const std::string& children = "", bool active = true) {
    auto n = [](float v) { return std::to_string(v); };
    std::string json = R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
                       R"(, "components": [{"type": "RectTransform", "anchoredPosition": [)" + n(x) + ", " + n(y) +
                       R"(], "sizeDelta": [)" + n(w) + ", " + n(h) + "]}";
    if (!components.empty()) json += ", " + components;
    json += "]";
    if (!children.empty()) json += R"(, "children": [)" + children + "]";
    return json + "}";
}

}  // namespace precinct::framework::testing
