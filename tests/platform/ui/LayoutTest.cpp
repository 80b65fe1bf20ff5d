/*
 * Checks rectangles, from the arithmetic of a single node up to whole layout passes. The first two
 * tests give plain numbers to one RectTransform or CanvasScaler, with no canvas and no pass. The
 * canvas tests build a tree from JSON, run a pass and compare rectangles in canvas units or screen
 * pixels. The last test gives two separate worlds the same change, one of them already laid out,
 * and expects equal rectangles. Y grows upwards, so places near the top have large values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace precinct::platform {
namespace {

// Anchors are fractions of the parent. The size is added to the distance between the anchors, and
// the position moves the pivot away from its place between them.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // in a 400 x 200 parent at (100, 50)
};

TEST(RectTransformTest, AnchorsPivotAndSizeGiveTheRect) {
    const Rect parent{100, 50, 400, 200};
    // Second row: the anchors meet at the parent's centre (300, 150), the offset moves the pivot
    // to (310, 130), and taking off half of 100 x 40 gives (260, 110). In the margin row the size
    // is 400 - 20 by 200 - 20.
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
        // A new world for each row, so no setting carries over. The log is declared first and so
        // outlives the world that was given it.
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
    // On 2160 x 1920 the ratios to the reference are 2 and 1. A match of 0.5 gives 2^0.5 * 1^0.5 =
    // 1.414, their geometric mean and not 1.5; Expand takes the smaller ratio and Shrink the
    // larger.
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
    // Twice the reference both ways, so the scale is 2 whichever side decides.
    screen.Set({2160, 3840, {0, 0, 2160, 3840}, 0});
    Node& canvas = Make(R"({"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}],
      "children": [{"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [-40, 200], "anchoredPosition": [0, 20]}]}]})");
    ui.Layout();
    auto& panel = canvas.Require("Panel").RequireComponent<RectTransform>();
    EXPECT_EQ(canvas.RequireComponent<Canvas>().ScaleFactor(), 2);
    // 1080 - 40 = 1040 wide and centred on 540, so it starts at 20; with the pivot on its bottom
    // edge the offset of 20 is the gap below it.
    EXPECT_EQ(panel.CanvasRect(), (Rect{20, 20, 1040, 200}));
    EXPECT_EQ(panel.ScreenRect(), (Rect{40, 40, 2080, 400}));
}

TEST_F(CanvasLayoutTest, GroupsPlaceTheirChildren) {
    // Hidden, which is inactive, and Free, which ignores the layout, must take no room in the
    // list: their heights of 99 and 10 appear in none of the sums below.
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
    // Padding leaves 300 - 20 = 280 across. The bottom of A is 5 + 30 = 35 below the top edge,
    // that of B 5 + 30 + 4 + 20 = 59.
    EXPECT_EQ(rect("List/A"), (Rect{10, 1920 - 35, 280, 30}));
    EXPECT_EQ(rect("List/B"), (Rect{10, 1920 - 59, 280, 20}));
    // Two cells fit in a row of 250; the third starts the next row.
    EXPECT_EQ(rect("Grid/C0"), (Rect{0, 250, 100, 50}));
    EXPECT_EQ(rect("Grid/C1"), (Rect{110, 250, 100, 50}));
    // Rows fill from the top: 300 - 50 = 250 for the first, then 250 - 10 - 50 = 190.
    EXPECT_EQ(rect("Grid/C2"), (Rect{0, 190, 100, 50}));
}

// A layout pass after a change gives what a first pass over the changed tree gives: each case builds the
// same tree in two worlds, lays one out, changes both, and compares every rectangle (hidden nodes too)
// after the next pass.
struct ChangeCase {
    const char* name;
    // Runs once on each world, so it must act only on its arguments and look nodes up from the
    // canvas it is given.
    std::function<void(Node& canvas, FixedScreen& screen)> change;
};

// One complete UI that shares nothing but the registry, so a change in one world cannot reach the
// other.
class UiWorld {
public:
    explicit UiWorld(const ComponentRegistry& registry) {
        world.CreateScene("Test");
        canvas = &Instantiator::Instantiate(Template::Parse("Ui/Test", Tree(), registry), world.ActiveScene());
    }
    // Keyed by path, so that two worlds can be compared although their nodes are different
    // objects; the flag brings in inactive nodes as well.
    std::map<std::string, Rect> Rects() const {
        std::map<std::string, Rect> rects;
        for (auto* rt : canvas->GetComponentsInChildren<RectTransform>(true))
            rects[rt->GetNode().Path()] = rt->CanvasRect();
        return rects;
    }
    // Besides the list there is Closed, an inactive node with a child of its own, to cover
    // rectangles that must stay right while nothing shows them.
    static std::string Tree() {
        return R"({"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}],
          "children": [
          {"name": "List", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
              "pivot": [0, 1], "sizeDelta": [300, 0]},
            {"type": "VerticalLayoutGroup", "padding": [10, 10, 5, 5], "spacing": 4, "childControlWidth": true,
              "childForceExpandWidth": true},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
           "children": [
            {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [50, 30]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [50, 99]}]},
            {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [50, 20]}]}]},
          {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5],
              "sizeDelta": [-40, -40]}],
           "children": [
            {"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5],
              "anchorMax": [0.5, 0.5], "sizeDelta": [100, 100]}]},
            {"name": "Closed", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0],
              "anchorMax": [1, 1], "sizeDelta": [-10, -10]}],
             "children": [{"name": "Deep", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
              "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [20, 20]}]}]}]}]})";
    }

    // Members are built in this order and destroyed in reverse, so what the world and the UI
    // system are given exists before them and outlasts them.
    CaptureLog log;
    SceneWorld world{log};
    // Equal to the reference resolution in Tree, so the scale starts at 1.
    FixedScreen screen{1080, 1920};
    RecordingRenderBackend backend;
    UiSystem ui{world, screen, backend};
    Node* canvas = nullptr;
};

TEST(LayoutUpdateTest, APassAfterAChangeMatchesAFirstPassOverTheChangedTree) {
    auto rt = [](Node& canvas, const char* path) -> RectTransform& {
        return canvas.Require(path).RequireComponent<RectTransform>();
    };
    const ChangeCase cases[] = {
        {"a nested node moved",
         [&](Node& c, FixedScreen&) {
             rt(c, "Panel/Inner").SetAnchoredPosition({30, -20});
         }},
        {"a node resized",
         [&](Node& c, FixedScreen&) {
             rt(c, "Panel").SetSizeDelta({-100, 0});
         }},
        {"anchors and pivot",
         [&](Node& c, FixedScreen&) {
             // Panel is 1040 x 920, so stretching Inner over its upper right quarter makes it 520
             // + 100 by 460 + 100.
             rt(c, "Panel/Inner").SetAnchorMax({1, 1});
             rt(c, "Panel/Inner").SetPivot({0, 0});
         }},
        {"a list entry shown", [](Node& c, FixedScreen&) { c.Require("List/Hidden").SetActive(true); }},
        {"a list entry hidden", [](Node& c, FixedScreen&) { c.Require("List/A").SetActive(false); }},
        {"a list entry added",
         [](Node& c, FixedScreen&) {
             // The fitted list grows by the entry and one more gap: 64 + 4 + 40 = 108.
             c.Require("List").CreateChild("New").AddComponent<RectTransform>().SetSizeDelta({10, 40});
         }},
        {"a list entry destroyed", [](Node& c, FixedScreen&) { c.Require("List/A").Destroy(); }},
        {"list entries reordered", [](Node& c, FixedScreen&) { c.Require("List/B").SetSiblingIndex(0); }},
        {"a list entry moved out", [](Node& c, FixedScreen&) { c.Require("List/B").SetParent(&c.Require("Panel")); }},
        {"a node moved into the list",
         [](Node& c, FixedScreen&) { c.Require("Panel/Inner").SetParent(&c.Require("List"), 0); }},
        {"a preferred height",
         [](Node& c, FixedScreen&) { c.Require("List/A").AddComponent<LayoutElement>().SetPreferredHeight(70); }},
        {"a preferred height changed",
         [](Node& c, FixedScreen&) {
             auto& element = c.Require("List/B").AddComponent<LayoutElement>();
             // Set twice before a pass: the second change arrives while the first is still waiting
             // to be laid out.
             element.SetPreferredHeight(50);
             element.SetPreferredHeight(60);
         }},
        {"the group's spacing",
         [](Node& c, FixedScreen&) { c.Require("List").RequireComponent<VerticalLayoutGroup>().SetSpacing(12); }},
        {"the group disabled",
         [](Node& c, FixedScreen&) { c.Require("List").RequireComponent<VerticalLayoutGroup>().SetEnabled(false); }},
        {"the fitter removed",
         [](Node& c, FixedScreen&) { c.Require("List").RequireComponent<ContentSizeFitter>().Destroy(); }},
        {"the screen's size",
         [](Node&, FixedScreen& s) {
             // The ratios to the reference drop from 1 to 0.5 across and 0.625 up, so the canvas
             // changes shape as well as scale.
             s.Set({540, 1200, {0, 0, 540, 1200}, 0});
         }},
        {"the scaler's reference",
         [](Node& c, FixedScreen&) {
             // Halving the reference doubles the scale, and the canvas shrinks to 540 x 960 units.
             c.RequireComponent<CanvasScaler>().SetReferenceResolution({540, 960});
         }},
        {"a hidden subtree's parent resized",
         [&](Node& c, FixedScreen&) {
             // Closed stays hidden, yet must grow with Panel, to 1080 - 10 by 960 - 10.
             rt(c, "Panel").SetSizeDelta({0, 0});
         }},
        {"a hidden subtree resized",
         [&](Node& c, FixedScreen&) {
             rt(c, "Panel/Closed").SetSizeDelta({-50, -50});
         }},
    };
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld updated(registry), fresh(registry);
        // Only this world gets a pass before the change, so its next pass is an update; the other
        // world meets the changed tree first.
        updated.ui.Render();
        const auto before = updated.Rects();
        c.change(*updated.canvas, updated.screen);
        c.change(*fresh.canvas, fresh.screen);
        updated.ui.Render();
        fresh.ui.Render();
        const auto after = updated.Rects();
        EXPECT_EQ(after, fresh.Rects());
        // Without this, a change that has no effect would pass, as both worlds would agree
        // trivially.
        EXPECT_NE(after, before) << "the change moved nothing";
    }
}

}  // namespace
}  // namespace precinct::platform
