/*
 * Checks the components that fit a canvas to its screen: the scaler's weight, its general
 * settings, the render camera and the safe area. The tests set the fixture's screen or camera
 * first, then build a node from a JSON template and read what the components made of their
 * neighbours on it. The scaler map and the safe-area panel are checked straight after creation,
 * the canvas settings after a frame has run.
 */
#include <gtest/gtest.h>

#include "SceneUiFixture.h"
#include "framework/canvas/CanvasSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace precinct::framework {
namespace {

using platform::CanvasScaler;
using platform::Rect;
using platform::RenderMode;
using platform::ScreenInfo;
using platform::Vec2;

class CanvasSettingsTest : public SceneUiFixture {
protected:
    // The base values, 800 by 600 and 0.3, differ from those the components set, so a test can
    // tell a kept value from a written one. Extra components come after the scaler, with a comma
    // when there are any.
    platform::Node& CanvasWith(const std::string& components) {
        return Make(R"({"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "CanvasScaler", "referenceResolution": [800, 600], "matchWidthOrHeight": 0.3})" +
                    (components.empty() ? "" : ", " + components) + "]}");
    }
};

TEST_F(CanvasSettingsTest, TheScalerMapPicksTheWeightOfTheNearestScreenShape) {
    const std::string phones = R"({"type": "CanvasScalerMap", "matchs": [{"width": 1080, "height": 1920, "match": 0},
        {"width": 1080, "height": 2340, "match": 1}]})";
    const std::string sameShape =
        R"({"type": "CanvasScalerMap", "matchs": [{"width": 1080, "height": 1920, "match": 0.25},
        {"width": 540, "height": 960, "match": 0.75}]})";
    const std::string single = R"({"type": "CanvasScalerMap", "matchs": [{"width": 1, "height": 1, "match": 0.6}]})";
    struct Case {
        std::string Map;
        float Width, Height;
        float Expected;
    };
    // Shapes are compared by their proportions, not their size. For phones the entries have a
    // width to height ratio of 0.5625 and 0.4615: 1080 by 2400 is 0.45 and takes the second, 1536
    // by 2048 is 0.75 and takes the first. Both entries of sameShape are 0.5625, and on a tie the
    // earlier one wins.
    const Case cases[] = {
        {phones, 1080, 2400, 1},    {phones, 1536, 2048, 0}, {sameShape, 1080, 1920, 0.25f}, {single, 1080, 2400, 0.6f},
        {single, 2048, 1536, 0.6f}, {phones, 0, 0, 0.3f},  // a window without area keeps the template's weight
    };
    for (const auto& c : cases) {
        // The map reads the screen when it is created, so the size has to be in place first; no
        // frame runs before the check.
        screen.Set({c.Width, c.Height, {0, 0, c.Width, c.Height}, 0});
        auto& canvas = CanvasWith(c.Map);
        EXPECT_FLOAT_EQ(canvas.RequireComponent<CanvasScaler>().MatchWidthOrHeight(), c.Expected)
            << c.Width << " x " << c.Height;
        canvas.Destroy();
    }
}

// The weight has a meaning in the mode that matches width or height. In Expand mode the map leaves
// it at 0.3, although its single entry would fit any screen.
TEST_F(CanvasSettingsTest, TheScalerMapLeavesScalersThatDoNotMatchWidthOrHeight) {
    auto& canvas = Make(R"({"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "screenMatchMode": "Expand", "matchWidthOrHeight": 0.3},
        {"type": "CanvasScalerMap", "matchs": [{"width": 1, "height": 1, "match": 1}]}]})");
    EXPECT_FLOAT_EQ(canvas.RequireComponent<CanvasScaler>().MatchWidthOrHeight(), 0.3f);
}

TEST_F(CanvasSettingsTest, SettingsSetUpTheScalerUnlessAMapChoseTheWeight) {
    auto& plain = CanvasWith(R"({"type": "CanvasSettings", "matchWidthOrHeight": 0.5})");
    auto& mapped = CanvasWith(R"({"type": "CanvasSettings", "matchWidthOrHeight": 0.5},
        {"type": "CanvasScalerMap", "matchs": [{"width": 1, "height": 1, "match": 1}]})");
    // The settings are checked after a frame, by which time the map has chosen its weight, even
    // though it is listed after them. On the mapped canvas they leave the whole scaler alone, so
    // the resolution stays 800 by 600 too, not just the weight.
    Frame();
    auto& scaler = plain.RequireComponent<CanvasScaler>();
    EXPECT_EQ(scaler.GetScaleMode(), platform::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler.ReferenceResolution(), (Vec2{1080, 1920}));
    EXPECT_FLOAT_EQ(scaler.ReferencePixelsPerUnit(), 100);
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.5f);
    auto& kept = mapped.RequireComponent<CanvasScaler>();
    EXPECT_EQ(kept.ReferenceResolution(), (Vec2{800, 600}));
    EXPECT_FLOAT_EQ(kept.MatchWidthOrHeight(), 1);
}

TEST_F(CanvasSettingsTest, ACanvasRendersThroughTheUiCameraOnlyWhenOneWithACameraExists) {
    auto& holderNode = WorldObject("UiManager", {});
    auto& holder = holderNode.AddComponent<UiCamera>();
    struct Case {
        UiCamera* Holder;
        bool WithCamera;
        RenderMode Expected;
    };
    // A holder without a camera counts as no holder: the canvas falls back to the overlay. The
    // order matters, since the last case gives the shared holder a camera and does not take it
    // away again.
    const Case cases[] = {{nullptr, false, RenderMode::ScreenSpaceOverlay},
                          {&holder, false, RenderMode::ScreenSpaceOverlay},
                          {&holder, true, RenderMode::ScreenSpaceCamera}};
    for (const auto& c : cases) {
        uiCamera = c.Holder;
        if (c.WithCamera) holder.SetCamera(&holderNode.AddComponent<Camera>(screen));
        auto& canvas = CanvasWith(R"({"type": "CanvasSettings"})");
        auto& world3d = Make(R"({"name": "World", "components": [{"type": "Canvas", "renderMode": "WorldSpace",
            "pixelPerfect": true}, {"type": "CanvasSettings"}]})");
        // Switched on beforehand so that the check below proves the settings switch it off. The
        // world-space canvas is the counterpart: it keeps both its mode and its pixel setting.
        canvas.RequireComponent<platform::Canvas>().SetPixelPerfect(true);
        Frame();
        EXPECT_EQ(canvas.RequireComponent<platform::Canvas>().GetRenderMode(), c.Expected);
        EXPECT_FALSE(canvas.RequireComponent<platform::Canvas>().PixelPerfect());
        EXPECT_EQ(world3d.RequireComponent<platform::Canvas>().GetRenderMode(), RenderMode::WorldSpace);
        EXPECT_TRUE(world3d.RequireComponent<platform::Canvas>().PixelPerfect());
        canvas.Destroy();
        world3d.Destroy();
    }
}

TEST_F(CanvasSettingsTest, APanelIsAnchoredToTheSafeArea) {
    struct Case {
        ScreenInfo Screen;
        bool MarginX, MarginY;
        Vec2 Min, Max;
    };
    // Anchors are the edges of the safe area divided by the screen size: 100 / 2400 = 0.041667 at
    // the bottom and (100 + 2200) / 2400 = 0.958333 at the top. In the second screen the right
    // edge is (50 + 900) / 1000 = 0.95. An axis whose margin is off is stretched from 0 to 1.
    const Case cases[] = {
        {{1080, 2400, {0, 100, 1080, 2200}, 0}, true, true, {0, 0.041667f}, {1, 0.958333f}},
        {{1080, 2400, {0, 100, 1080, 2200}, 0}, true, false, {0, 0}, {1, 1}},
        {{1000, 2000, {50, 100, 900, 1850}, 0}, true, true, {0.05f, 0.05f}, {0.95f, 0.975f}},
        {{1000, 2000, {50, 100, 900, 1850}, 0}, false, true, {0, 0.05f}, {1, 0.975f}},
        // No area: nothing is computed, the anchors stay as the template left them.
        {{0, 0, {0, 0, 100, 100}, 0}, true, true, {0.5f, 0.5f}, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        // Set before the panel is made, because the anchors are computed on creation and no frame
        // runs here.
        screen.Set(c.Screen);
        // Writes the flag as a JSON literal, since the template is put together as text.
        auto flag = [](bool v) { return v ? std::string("true") : std::string("false"); };
        auto& panel = Make(R"({"name": "Panel", "components": [{"type": "RectTransform"},
            {"type": "SetCanvasBound", "marginX": )" +
                           flag(c.MarginX) + R"(, "marginY": )" + flag(c.MarginY) + "}]}");
        auto& rect = panel.RequireComponent<platform::RectTransform>();
        EXPECT_NEAR(rect.AnchorMin().X, c.Min.X, 1e-5f);
        EXPECT_NEAR(rect.AnchorMin().Y, c.Min.Y, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().X, c.Max.X, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().Y, c.Max.Y, 1e-5f);
        panel.Destroy();
    }
}

}  // namespace
}  // namespace precinct::framework
