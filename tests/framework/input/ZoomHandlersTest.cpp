/*
 * Feeds made-up pointer and wheel input to the zoom handlers and checks the deltas they raise. A
 * test puts input into the fixture's event source, calls ProcessZoom, and the handler answers
 * through OnZoomEvent, whose subscriber appends to a shared list. EndFrame decides what counts as
 * movement or scrolling of the current frame, so its place between the input calls matters. The
 * last test lets the scene do the polling through a component instead of calling the handler
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/canvas/SceneUiFixture.h"
#include "framework/input/ZoomHandlers.h"

namespace precinct::framework {
namespace {

using platform::Vec2;

class ZoomHandlersTest : public SceneUiFixture {
protected:
    // Every delta the handler raises.
    void Listen(IZoomHandler& handler) {
        watches.push_back(handler.OnZoomEvent().Subscribe([this](float delta) { deltas.push_back(delta); }));
    }
    std::vector<float> deltas;
    // Kept in the fixture so that listening goes on after Listen returns. The handlers are locals
    // of the test bodies and are destroyed before these subscriptions.
    std::vector<platform::Subscription> watches;
};

TEST_F(ZoomHandlersTest, APinchGivesTheChangeOfTheFingersDistanceInInches) {
    MultiTouchZoomHandler pinch(events, screen);
    Listen(pinch);
    struct Case {
        float Dpi;
        Vec2 Move0, Move1;
        float Expected;
    };
    const Case cases[] = {
        {132, {20, 0}, {-20, 0}, 40.0f / 132},   // together: positive
        {132, {-30, 0}, {36, 0}, -66.0f / 132},  // apart: negative
        {0, {20, 0}, {-20, 0}, 40.0f / 264},     // no reported density: 264
        {132, {0, 0}, {0, 0}, 0},                // held still: 0, still a zoom
    };
    for (const auto& c : cases) {
        screen.Set({1080, 1920, {0, 0, 1080, 1920}, c.Dpi});
        events.PointerDown(0, {300, 900});
        events.PointerDown(1, {700, 900});
        // Ending the frame turns the two touches into the starting position. The fingers are then
        // 400 apart; the first case brings them to 360, so the delta is (400 - 360) / 132.
        events.EndFrame();
        events.PointerMove(0, Vec2{300, 900} + c.Move0);
        events.PointerMove(1, Vec2{700, 900} + c.Move1);
        deltas.clear();
        pinch.ProcessZoom();
        ASSERT_EQ(deltas.size(), 1u);
        EXPECT_NEAR(deltas[0], c.Expected, 1e-5f);
        EXPECT_TRUE(pinch.IsZoomProcess());
        // Both fingers are lifted and the frame is closed so that the next case starts without a
        // held touch.
        events.PointerUp(0, {0, 0});
        events.PointerUp(1, {0, 0});
        events.EndFrame();
    }
}

TEST_F(ZoomHandlersTest, OneOrThreeFingersAreNoPinch) {
    MultiTouchZoomHandler pinch(events, screen);
    Listen(pinch);
    events.PointerDown(0, {100, 100});
    events.PointerDown(1, {200, 100});
    pinch.ProcessZoom();
    EXPECT_TRUE(pinch.IsZoomProcess());
    events.PointerDown(2, {300, 100});
    pinch.ProcessZoom();
    EXPECT_FALSE(pinch.IsZoomProcess());
    events.PointerUp(1, {200, 100});
    events.PointerUp(2, {300, 100});
    pinch.ProcessZoom();
    EXPECT_FALSE(pinch.IsZoomProcess());
    // The single delta comes from the call with two fingers; the calls with three and with one
    // raised nothing.
    EXPECT_EQ(deltas.size(), 1u);
}

TEST_F(ZoomHandlersTest, TheWheelOfTheFrameIsRaisedAsItIs) {
    DesktopZoomHandler wheel(events);
    Listen(wheel);
    events.Scroll({500, 500}, {0, 2});
    // Two scrolls within one frame add up, 2 + 1 = 3, and EndFrame drops the sum.
    events.Scroll({500, 500}, {0, 1});
    wheel.ProcessZoom();
    EXPECT_TRUE(wheel.IsZoomProcess());
    events.EndFrame();
    wheel.ProcessZoom();
    EXPECT_FALSE(wheel.IsZoomProcess());
    events.Scroll({500, 500}, {0, -1.5f});
    wheel.ProcessZoom();
    EXPECT_EQ(deltas, (std::vector<float>{3, -1.5f}));
}

TEST_F(ZoomHandlersTest, TheSceneComponentPollsEveryFrameAndRelaysUntilDestroyed) {
    DesktopZoomHandler wheel(events);
    auto& node = WorldObject("Zoom", {});
    auto& relay = node.AddComponent<ZoomHandlers>(wheel);
    auto subscription = relay.OnZoomEvent.AddListener([this](float delta) { deltas.push_back(delta); });
    events.Scroll({500, 500}, {0, 2});
    Frame();
    // The second frame has no new scroll, so a repeated delta here would mean that old wheel input
    // was counted twice.
    Frame();
    EXPECT_EQ(deltas, std::vector<float>{2});
    EXPECT_FALSE(wheel.IsZoomProcess());
    node.Destroy();
    events.Scroll({500, 500}, {0, 1});
    // The handler outlives the node and is polled directly, so only a relay still attached to it
    // could add a second delta.
    wheel.ProcessZoom();
    EXPECT_EQ(deltas.size(), 1u);
}

}  // namespace
}  // namespace precinct::framework
