// A call mark placed near an edge of a phone screen: the mark and its power badge stay inside the
// screen (and its safe area), however far out its call's point would put them. The mark's rectangles
// are those of the shipped template.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "fixtures/TestEnvironment.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/EntityRegistry.h"
#include "patrol/ui/CallMarkComponents.h"
#include "platform/binding/DataContext.h"
#include "platform/json/Json.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace precinct::patrol {
namespace {

using platform::Rect;
using platform::Vec2;

Vec2 V(const platform::Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// The node tree of a template with its rectangles only.
void Build(platform::Node& node, const platform::Json& source) {
    for (const auto& c : source.value("components", platform::Json::array()))
        if (c.at("type") == "RectTransform") {
            auto& rect = platform::EnsureRectTransform(node);
            if (c.contains("anchorMin")) rect.SetAnchorMin(V(c["anchorMin"]));
            if (c.contains("anchorMax")) rect.SetAnchorMax(V(c["anchorMax"]));
            if (c.contains("pivot")) rect.SetPivot(V(c["pivot"]));
            if (c.contains("anchoredPosition")) rect.SetAnchoredPosition(V(c["anchoredPosition"]));
            if (c.contains("sizeDelta")) rect.SetSizeDelta(V(c["sizeDelta"]));
        }
    for (const auto& child : source.value("children", platform::Json::array()))
        Build(node.CreateChild(child.at("name").get<std::string>()), child);
}

// Every rectangle of the node and below it, in screen pixels.
void Rects(const platform::Node& node, std::vector<Rect>& out) {
    if (const auto* rect = node.GetComponent<platform::RectTransform>()) out.push_back(rect->ScreenRect());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Rects(node.Child(i), out);
}

// The patrol screen's canvas (540 x 960 reference, expanded) on a screen of the given size, with one
// mark on its full-screen layer.
struct PhoneScreen {
    PhoneScreen(float width, float height, std::optional<Rect> safe = std::nullopt) : screen(width, height) {
        world.CreateScene("Ui");
        platform::Node& root = world.ActiveScene().CreateRoot("GameplayUi");
        root.AddComponent<platform::RectTransform>();
        root.AddComponent<platform::Canvas>();
        auto& scaler = root.AddComponent<platform::CanvasScaler>();
        scaler.SetScaleMode(platform::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({540, 960});
        scaler.SetScreenMatchMode(platform::ScreenMatchMode::Expand);
        platform::Node& layer = root.CreateChild("Marks");
        platform::EnsureRectTransform(layer).Stretch();
        mark = &layer.CreateChild("GameplayCallMark");
        std::ifstream file(precinct::testing::BinaryDir() / "resources/Ui/GameplayCallMark.json");
        Build(*mark, platform::Json::parse(file));
        model = std::make_shared<GameplayCallMarkViewModel>(nullptr, config, log);
        mark->AddComponent<platform::DataContext>().Set(model);
        mark->AddComponent<CallMarkPlacement>([safe] { return safe; });
        ui.Layout();
    }
    // Where the mark is drawn with its view model at that point.
    std::vector<Rect> PlaceAt(Vec2 at) {
        model->SetAnchoredPosition(at);
        world.Update(1.0f / 60);
        world.LateUpdate(1.0f / 60);
        ui.Layout();
        std::vector<Rect> rects;
        Rects(*mark, rects);
        return rects;
    }

    platform::CaptureLog log;
    framework::EntityRegistry entities;
    framework::ConfigManager config{entities, log};  // empty: the mark's thresholds keep their defaults
    platform::SceneWorld world{log};
    platform::FixedScreen screen;
    platform::RecordingRenderBackend backend;
    platform::UiSystem ui{world, screen, backend};
    platform::Node* mark = nullptr;
    std::shared_ptr<GameplayCallMarkViewModel> model;
};

bool Inside(const Rect& r, const Rect& area) {
    constexpr float e = 0.01f;
    return r.X >= area.X - e && r.Y >= area.Y - e && r.XMax() <= area.XMax() + e && r.YMax() <= area.YMax() + e;
}

TEST(CallMarkPlacement, AMarkNearAnyEdgeOfAPhoneScreenIsDrawnWhollyInsideIt) {
    // Canvas units from the screen's middle: the reference layout is 540 x 960, expanded to the screen.
    const struct {
        const char* name;
        Vec2 at;
    } places[] = {{"right edge", {268, 0}},
                  {"left edge", {-268, 0}},
                  {"top edge", {0, 470}},
                  {"bottom edge", {0, -480}},
                  {"top right", {300, 500}}};
    for (const Vec2 size : {Vec2{360, 640}, Vec2{540, 960}}) {
        PhoneScreen phone(size.X, size.Y);
        const Rect screen{0, 0, size.X, size.Y};
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(place.name) + " of " + std::to_string(static_cast<int>(size.X)));
            for (const Rect& r : phone.PlaceAt(place.at))
                EXPECT_TRUE(Inside(r, screen)) << r.X << "," << r.Y << " " << r.Width << "x" << r.Height;
        }
        // A mark well inside stays exactly where its call's point is.
        phone.PlaceAt({40, -100});
        EXPECT_EQ(phone.mark->GetComponent<platform::RectTransform>()->AnchoredPosition(), (Vec2{40, -100}));
    }
}

TEST(CallMarkPlacement, TheSafeAreaBoundsTheMarkToo) {
    const Rect safe{0, 40, 540, 880};  // a notch above, a bar below
    PhoneScreen phone(540, 960, safe);
    for (const Vec2 at : {Vec2{0, 470}, Vec2{0, -480}})
        for (const Rect& r : phone.PlaceAt(at)) EXPECT_TRUE(Inside(r, safe)) << r.Y << " " << r.Height;
}

}  // namespace
}  // namespace precinct::patrol
