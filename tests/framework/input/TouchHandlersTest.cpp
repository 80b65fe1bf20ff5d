#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/canvas/SceneUiFixture.h"
#include "framework/input/TouchHandlers.h"

namespace precinct::framework {
namespace {

using platform::Vec2;
using platform::Vec3;

constexpr Vec2 Centre{540, 960};

class TouchHandlersTest : public SceneUiFixture {
protected:
    void SetUp() override {
        MainCamera();
        auto& canvas = Make(platform::CanvasJson(
            "Scene", 0, Stretched("Catcher", R"({"type": "NullGraphics"}, {"type": "TouchHandlers"})")));
        touch = &canvas.Require("Catcher").RequireComponent<TouchHandlers>();
        for (auto* event :
             {&touch->OnClickEvent, &touch->OnBeginDragEvent, &touch->OnDragEvent, &touch->OnEndDragEvent})
            subscriptions.push_back(event->AddListener([this, event] { heard.push_back(NameOf(event)); }));
        Frame();
    }

    std::string NameOf(const platform::SceneEvent<>* event) const {
        if (event == &touch->OnClickEvent) return "click";
        if (event == &touch->OnBeginDragEvent) return "begin";
        if (event == &touch->OnDragEvent) return "drag";
        return "end";
    }

    // A tappable object with a box of one unit at the world point, tapped into `tapped` by name.
    platform::Node& Tappable(const std::string& name, Vec3 position, bool handler = true, int layer = 0) {
        auto& node = WorldObject(name, position);
        node.AddComponent<BoxCollider>().SetLayer(layer);
        if (handler) AddTrigger(node);
        return node;
    }
    void AddTrigger(platform::Node& node) {
        auto& trigger = node.AddComponent<OnClickTrigger>();
        subscriptions.push_back(trigger.OnClickListener.AddListener([this, &node] { tapped.push_back(node.Name()); }));
    }

    void Tap(Vec2 at) {
        events.PointerDown(0, at);
        events.PointerUp(0, at);
    }

    TouchHandlers* touch = nullptr;
    std::vector<std::string> heard;
    std::vector<std::string> tapped;
    std::vector<platform::Subscription> subscriptions;
};

TEST_F(TouchHandlersTest, ATapGoesToTheNearestHitThatHasATappableObject) {
    Tappable("Far", {0, 0, 5});
    Tappable("Near", {0, 0, 1});
    Tappable("Aside", {2, 0, 0});
    Tap(Centre);
    EXPECT_EQ(tapped, std::vector<std::string>{"Near"});
    EXPECT_EQ(heard, std::vector<std::string>{"click"});

    // The nearest box has nothing to tap: the next one that has takes it.
    Tappable("Glass", {0, 0, -5}, false);
    Tap(Centre);
    EXPECT_EQ(tapped, (std::vector<std::string>{"Near", "Near"}));
    // One unit is 192 pixels: this is over "Aside" only.
    Tap(Centre + Vec2{2 * 192, 0});
    EXPECT_EQ(tapped.back(), "Aside");
}

TEST_F(TouchHandlersTest, AHitWithoutAHandlerTapsItsNearestAncestorThatHasOne) {
    auto& room = WorldObject("Room", {5, 5, 0});
    AddTrigger(room);
    auto& door = room.CreateChild("Door");
    door.LocalTransform().LocalPosition = {-5, -5, 0};
    door.CreateChild("Handle").AddComponent<BoxCollider>();
    Tap(Centre);
    EXPECT_EQ(tapped, std::vector<std::string>{"Room"});

    // Off the mask's layers, or disabled, a tappable object is not tapped; the click is still raised.
    door.Require("Handle").RequireComponent<BoxCollider>().SetLayer(3);
    touch->SetTouchMask(1u << 0);
    Tap(Centre);
    touch->SetTouchMask(AllLayers);
    room.RequireComponent<OnClickTrigger>().SetEnabled(false);
    Tap(Centre);
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "click", "click"}));
}

TEST_F(TouchHandlersTest, MovementUnderTheDragThresholdStillTapsAndAlongerOneDragsInstead) {
    Tappable("Car", {0, 0, 0});
    events.PointerDown(0, Centre);
    events.PointerMove(0, Centre + Vec2{6, 5});  // under the 10 pixels of the threshold
    events.PointerUp(0, Centre + Vec2{6, 5});
    EXPECT_EQ(tapped, std::vector<std::string>{"Car"});
    EXPECT_EQ(heard, std::vector<std::string>{"click"});

    heard.clear();
    events.PointerDown(0, Centre);
    events.PointerMove(0, Centre + Vec2{30, 0});
    EXPECT_TRUE(touch->Dragged());
    events.PointerMove(0, Centre + Vec2{60, 0});
    events.PointerUp(0, Centre + Vec2{60, 0});  // the click that ends a drag is dropped
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_FALSE(touch->Dragged());
}

TEST_F(TouchHandlersTest, WhileAPinchGoesOnDragsAndClicksAreDropped) {
    Tappable("Car", {0, 0, 0});
    zoom.SetPinching(true);
    Tap(Centre);
    events.PointerDown(0, Centre);
    events.PointerMove(0, Centre + Vec2{50, 0});
    EXPECT_FALSE(touch->Dragged());
    events.PointerUp(0, Centre + Vec2{50, 0});
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(tapped.empty());
}

TEST_F(TouchHandlersTest, DragAxesScaleThePixelsByTheCurveAtTheSpeedInInches) {
    // The gain equals the speed in inches per second.
    touch->SetSensitivityCurve(AnimationCurve({{0, 0, 1, 1}, {1000, 1000, 1, 1}}));
    struct Case {
        float Dpi;
        float FrameTime;
        float ExpectedX;  // the mean of the begin and the first drag movement, which are the same
    };
    // 26.4 pixels in a 60th of a second: 6 inches per second at 264 dpi (also the density assumed for a
    // screen that reports none), 12 at 132. No elapsed time: no speed, the axes stay.
    const Case cases[] = {
        {264, Step, 26.4f * 6 * 400}, {0, Step, 26.4f * 6 * 400}, {132, Step, 26.4f * 12 * 400}, {264, 0, 0}};
    for (const auto& c : cases) {
        screen.Set({1080, 1920, {0, 0, 1080, 1920}, c.Dpi});
        events.BeginFrame(c.FrameTime);
        events.SetDragThreshold(0);
        events.PointerDown(0, Centre);
        events.PointerMove(0, Centre + Vec2{26.4f, 0});
        EXPECT_NEAR(touch->XAxis(), c.ExpectedX, c.ExpectedX * 1e-4f) << c.Dpi << " dpi";
        EXPECT_EQ(touch->YAxis(), 0);
        events.PointerUp(0, Centre + Vec2{26.4f, 0});
        EXPECT_EQ(touch->XAxis(), 0);
    }
}

TEST_F(TouchHandlersTest, DragAxesAreTheMeanOfTheLastTwoMovementsAndRestWhenNotDragging) {
    touch->SetSensitivity({2, 3});
    events.PointerDown(0, Centre);
    events.PointerMove(0, Centre + Vec2{20, 10});
    EXPECT_FLOAT_EQ(touch->XAxis(), 40);
    events.PointerMove(0, Centre + Vec2{30, 10});
    EXPECT_FLOAT_EQ(touch->XAxis(), (40 + 20) / 2.0f);
    EXPECT_FLOAT_EQ(touch->YAxis(), 30 / 2.0f);
    Frame();
    EXPECT_FLOAT_EQ(touch->XAxis(), 30);  // still dragging: the axes stay
    touch->SetEnabled(false);
    EXPECT_EQ(touch->XAxis(), 0);
    touch->SetEnabled(true);
    events.PointerUp(0, Centre + Vec2{30, 10});
    touch->SetXAxis(5);
    Frame();
    EXPECT_EQ(touch->XAxis(), 0);
}

}  // namespace
}  // namespace precinct::framework
