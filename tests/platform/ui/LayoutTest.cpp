#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace precinct::platform {
namespace {

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // in a 400 x 200 parent at (100, 50)
};

TEST(RectTransformTest, AnchorsPivotAndSizeGiveTheRect) {
    const Rect parent{100, 50, 400, 200};
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"moved from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 40}, {260, 110, 100, 40}},
        {"pivot at its bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 40}, {300, 150, 100, 40}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {450, 200, 50, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretched with a 10 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        {"top bar of height 30", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 50, 200, 200}},
    };
    for (const auto& c : cases) {
        CaptureLog log;
        SceneWorld world(log);
        auto& rt = world.CreateScene("T").CreateRoot("N").AddComponent<RectTransform>();
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.size);
        EXPECT_EQ(rt.Compute(parent), c.expected) << c.name;
    }
}

struct ScaleCase {
    float width, height, match;
    ScreenMatchMode mode;
    float expected;
};

TEST(CanvasScalerTest, ScaleFollowsTheScreenAgainstTheReference) {
    const ScaleCase cases[] = {
        {1080, 1920, 0, ScreenMatchMode::MatchWidthOrHeight, 1},
        {540, 960, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 0.5f},
        {1080, 2400, 0, ScreenMatchMode::MatchWidthOrHeight, 1},      // width decides
        {1080, 2400, 1, ScreenMatchMode::MatchWidthOrHeight, 1.25f},  // height decides
        {2160, 1920, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.41421354f},
        {2160, 1920, 0, ScreenMatchMode::Expand, 1},
        {2160, 1920, 0, ScreenMatchMode::Shrink, 2},
    };
    for (const auto& c : cases) {
        CanvasScaler scaler;
        scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFor({c.width, c.height}), c.expected, 1e-5) << c.width << "x" << c.height;
    }
}

class CanvasLayoutTest : public UiFixture {};

TEST_F(CanvasLayoutTest, ACanvasScalesItsTreeToTheScreen) {
    screen.Set({2160, 3840, {0, 0, 2160, 3840}, 0});
    Node& canvas = Make(R"({"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}],
      "children": [{"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [-40, 200], "anchoredPosition": [0, 20]}]}]})");
    ui.Layout();
    auto& panel = canvas.Require("Panel").RequireComponent<RectTransform>();
    EXPECT_EQ(canvas.RequireComponent<Canvas>().ScaleFactor(), 2);
    EXPECT_EQ(panel.CanvasRect(), (Rect{20, 20, 1040, 200}));
    EXPECT_EQ(panel.ScreenRect(), (Rect{40, 40, 2080, 400}));
}

TEST_F(CanvasLayoutTest, GroupsPlaceTheirChildren) {
    Node& canvas = Make(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "List", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
          "pivot": [0, 1], "sizeDelta": [300, 0]},
        {"type": "VerticalLayoutGroup", "padding": [10, 10, 5, 5], "spacing": 4, "childControlWidth": true,
          "childForceExpandWidth": true},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
       "children": [
        {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [50, 30]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [50, 99]}]},
        {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [50, 20]}]},
        {"name": "Free", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
                                        {"type": "LayoutElement", "ignoreLayout": true}]}]},
      {"name": "Grid", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "sizeDelta": [250, 300]},
        {"type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [10, 10]}],
       "children": [{"name": "C0", "components": [{"type": "RectTransform"}]},
                    {"name": "C1", "components": [{"type": "RectTransform"}]},
                    {"name": "C2", "components": [{"type": "RectTransform"}]}]}]})");
    ui.Layout();
    auto rect = [&](const char* path) { return canvas.Require(path).RequireComponent<RectTransform>().CanvasRect(); };
    // The list hangs from the top-left corner; the fitter sizes it to 5 + 30 + 4 + 20 + 5.
    EXPECT_EQ(rect("List"), (Rect{0, 1920 - 64, 300, 64}));
    EXPECT_EQ(rect("List/A"), (Rect{10, 1920 - 35, 280, 30}));
    EXPECT_EQ(rect("List/B"), (Rect{10, 1920 - 59, 280, 20}));
    // Two cells fit in a row of 250; the third starts the next row.
    EXPECT_EQ(rect("Grid/C0"), (Rect{0, 250, 100, 50}));
    EXPECT_EQ(rect("Grid/C1"), (Rect{110, 250, 100, 50}));
    EXPECT_EQ(rect("Grid/C2"), (Rect{0, 190, 100, 50}));
}

}  // namespace
}  // namespace precinct::platform
