// The station camera on a small rig of its own: a drag pans only past its threshold, the zoom stays
// within its range, and a scene with no markers leaves the camera where it is.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "framework/canvas/Camera.h"
#include "framework/input/TouchHandlers.h"
#include "framework/input/ZoomHandlers.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Screen.h"
#include "station/camera/CameraController.h"

namespace precinct::station {
namespace {

class StillZoom final : public framework::ZoomHandlerBase {
public:
    void ProcessZoom() override {}
};

// 540x960 pixels over an orthographic size of 10: a pixel is 20/960 world units.
constexpr float kUnitsPerPixel = 20.0f / 960.0f;

class CameraRig {
public:
    explicit CameraRig(bool withMarkers) {
        platform::Scene& scene = world.CreateScene("Station");
        platform::Node& root = scene.CreateRoot("World");
        cameraRoot = &root.CreateChild("CameraRoot");
        platform::Node& cameraNode = cameraRoot->CreateChild("MainCamera");
        cameraNode.LocalTransform().LocalPosition = {0, 0, -10};
        camera = &cameraNode.AddComponent<framework::Camera>(screen);
        camera->SetMain(true);
        camera->SetOrthographicSize(10);
        cameraNode.AddComponent<CameraSettings>().DefaultZoom = 10;
        if (withMarkers) {
            root.CreateChild("Low").LocalTransform().LocalPosition = {-1, -1, 0};
            root.CreateChild("High").LocalTransform().LocalPosition = {1, 1, 0};
            root.Require("Low").AddComponent<CameraBorder>();
            root.Require("High").AddComponent<CameraBorder>();
        }
        platform::Node& input = scene.CreateRoot("Input");
        input.AddComponent<framework::TouchHandlers>(zoom, screen);
        input.AddComponent<framework::ZoomHandlers>(zoom);
        rig = &root.CreateChild("Rig").AddComponent<CameraController>(
            *cameraRoot, [this] { return pointer; }, log);
        world.Update(1.0f / 60);
    }

    // A finger goes down at from and moves through the points.
    void Drag(platform::Vec2 from, std::initializer_list<platform::Vec2> moves) {
        pointer = from;
        rig->BeginDragHandler();
        for (platform::Vec2 p : moves) {
            pointer = p;
            rig->DragHandler();
        }
        pointer.reset();
    }
    float X() const { return cameraRoot->WorldPosition().X; }

    platform::CaptureLog log;
    platform::SceneWorld world{log};
    platform::FixedScreen screen{540, 960};
    StillZoom zoom;
    std::optional<platform::Vec2> pointer;
    platform::Node* cameraRoot = nullptr;
    framework::Camera* camera = nullptr;
    CameraController* rig = nullptr;
};

TEST(StationCamera, ADragPansOnlyOnceTheFingerHasTravelledPastTheThreshold) {
    // The threshold is 50 squared pixels; the move that passes it only marks the start of the pan.
    struct Row {
        platform::Vec2 first;
        bool pans;
    } rows[] = {{{7, 0}, false}, {{7, 1}, false}, {{5, 5}, false}, {{8, 0}, true}, {{0, -8}, true}};
    for (const auto& row : rows) {
        CameraRig rig(true);
        const platform::Vec2 start{270, 480};
        const platform::Vec2 passed = start + row.first;
        rig.Drag(start, {passed, passed + platform::Vec2{-24, 0}});
        const float expected = row.pans ? 24 * kUnitsPerPixel : 0;
        EXPECT_NEAR(rig.X(), expected, 1e-4) << row.first.X << "," << row.first.Y;
    }
}

TEST(StationCamera, APanStopsAtTheAreaTheMarkersSpan) {
    CameraRig rig(true);
    rig.Drag({270, 480}, {{300, 480}, {300 - 2000, 480 - 2000}});
    EXPECT_FLOAT_EQ(rig.X(), 1);
    EXPECT_FLOAT_EQ(rig.cameraRoot->WorldPosition().Y, 1);
}

TEST(StationCamera, TheZoomStaysWithinItsRange) {
    struct Row {
        float delta, target;
    } rows[] = {{-1, 6}, {-0.6f, 7}, {0.4f, 12}, {3, 20}, {100, 20}, {-100, 6}};
    for (const auto& row : rows) {
        CameraRig rig(true);
        rig.rig->ZoomHandler(row.delta);
        EXPECT_FLOAT_EQ(rig.rig->TargetZoom(), row.target) << row.delta;
        // One step moves the camera by at most the focus zoom speed towards the target.
        EXPECT_NEAR(rig.camera->OrthographicSize(), 10 + std::clamp(row.target - 10, -1.0f, 1.0f), 1e-5);
    }
}

TEST(StationCamera, WithoutMarkersTheAreaIsEmptyAndTheCameraStaysWhereItIs) {
    CameraRig rig(false);
    EXPECT_TRUE(rig.rig->Area().Empty());
    rig.Drag({270, 480}, {{300, 480}, {100, 200}});
    EXPECT_EQ(rig.cameraRoot->WorldPosition().X, 0);
    EXPECT_EQ(rig.cameraRoot->WorldPosition().Y, 0);
    rig.rig->FocusOn("room_reception", -1);
    EXPECT_FALSE(rig.rig->IsFocusing());
    EXPECT_TRUE(rig.log.Contains("There is no Focus Point with name room_reception"));
}

}  // namespace
}  // namespace precinct::station
