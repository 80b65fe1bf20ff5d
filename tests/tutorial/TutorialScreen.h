// A headless screen for the tutorial's views: canvas templates written into a resources folder of
// their own, the tutorial's component types over a container with the signal bus and a recording
// router, a day pause that counts its holds, and the driver that clicks through the real raycast.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../framework/ui/UiTestEnvironment.h"
#include "fixtures/TestEnvironment.h"
#include "fixtures/game/RecordingRouter.h"
#include "framework/routing/AppRouter.h"
#include "model/signals/GenericSignal.h"
#include "platform/binding/BindingComponents.h"
#include "platform/binding/BindingSetup.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDriver.h"
#include "tutorial/views/TutorialCanvasLoader.h"
#include "tutorial/views/TutorialViewTypes.h"

namespace precinct::tutorial::testing {

using precinct::testing::RecordingRouter;

// Counts holds the way the patrol day does: held while more holds than releases came.
class CountingDayPause final : public model::ITutorialDayPause {
public:
    void Hold() override { ++Holds; }
    void Release() override {
        if (Holds > Releases) ++Releases;
    }
    bool Held() const { return Holds > Releases; }
    int Holds = 0;
    int Releases = 0;
};

// What the tutorial's views find in the container, built after the shared log and before the world.
struct TutorialServices : virtual framework::testing::UiTestLog {
    platform::SignalBus bus{log};
    RecordingRouter router;
    std::shared_ptr<CountingDayPause> day = std::make_shared<CountingDayPause>();
    bool inDay = true;
    platform::Container container{log};
};

class TutorialScreen : public TutorialServices, public framework::testing::UiTestEnvironment {
public:
    TutorialScreen() : UiTestEnvironment({540, 960, true}) {
        bus.DeclareSignal<model::GenericSignal>();
        container.Bind<platform::SignalBus>().FromInstance(bus);
        container.Bind<RecordingRouter>().As<framework::IAppRouter>().FromInstance(router);
        RegisterTutorialViewTypes(
            types, registry, context,
            {[this]() -> platform::Container& { return container; }, [this] { return inDay ? day : nullptr; }});
    }

    // A canvas made by the loader from "Ui/<name>", its nodes under the screen's canvas.
    std::unique_ptr<ITutorialCanvas> Load(const std::string& name) { return loader.Create("Ui/" + name); }

    void Signal(const std::string& name) { bus.Fire(model::GenericSignal::TutorialSignal(name)); }
    void Frames(int count, float delta = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            world.Update(delta);
            world.LateUpdate(delta);
            ui.Render();
            world.CollectDestroyed();
        }
    }
    platform::Node& Node(const std::string& path) { return *world.Find("Canvas/" + path); }
    bool Logged(const std::string& text) const {
        for (const auto& line : log.Lines())
            if (line.Text == text) return true;
        return false;
    }

    TutorialCanvasLoader loader{assets, [this]() -> platform::Node& { return canvas; }};
};

// A full-screen node of a canvas template.
inline std::string Stretched(const std::string& name, const std::string& components, const std::string& children = "",
                             bool active = true) {
    std::string json = R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
                       R"(, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], )"
                       R"("sizeDelta": [0, 0]})";
    if (!components.empty()) json += ", " + components;
    json += "]";
    if (!children.empty()) json += R"(, "children": [)" + children + "]";
    return json + "}";
}

// A box of the given size at (x, y) from its parent's centre.
using framework::testing::UiNode;

}  // namespace precinct::tutorial::testing
