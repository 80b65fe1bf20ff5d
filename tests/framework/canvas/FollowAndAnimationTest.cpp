/*
 * Checks the camera's conversions, the component that follows another node, the mask and two
 * animators by running whole frames and reading what they leave behind. The tests build world
 * objects or a canvas from JSON through SceneUiFixture. Expected pixels rest on its main camera:
 * 1920 pixels show 10 units, so a unit is 192 pixels and the middle of the screen is (540, 960).
 * Layout happens while a frame is drawn, after that frame's updates, so a change that depends on a
 * moved UI element shows only one frame later.
 */
#include <gtest/gtest.h>

#include "SceneUiFixture.h"
#include "framework/canvas/Animations.h"
#include "framework/canvas/UiFollowScript.h"
#include "framework/canvas/UiMask.h"
#include "platform/ui/RectTransform.h"

namespace precinct::framework {
namespace {

using platform::Vec2;
using platform::Vec3;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
}

TEST_F(SceneUiFixture, TheCameraConvertsBetweenScreenAndWorldBothWays) {
    Camera& camera = MainCamera();
    camera.GetNode().LocalTransform().LocalPosition = {3, 4, -10};
    camera.GetNode().LocalTransform().LocalRotation = 90;
    // 192 pixels a unit; turned a quarter, screen right is world up.
    auto point = camera.ScreenToWorldPoint({540 + 192, 960});
    ASSERT_TRUE(point);
    // The screen point lies one unit right of the middle, which the quarter turn makes one unit
    // up, so (3, 4) becomes (3, 5). The depth is the camera's own.
    EXPECT_NEAR(point->X, 3, 1e-4f);
    EXPECT_NEAR(point->Y, 5, 1e-4f);
    EXPECT_NEAR(point->Z, -10, 1e-4f);
    // This point is 2 units to the world left of the camera. Turned, world left is screen up, so
    // it lands 2 * 192 = 384 pixels above the middle.
    auto back = camera.WorldToScreenPoint({1, 4, 7});
    ASSERT_TRUE(back);
    ExpectNear(*back, {540, 960 + 2 * 192});
    auto ray = camera.ScreenPointToRay({0, 0});
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->Direction, (Vec3{0, 0, 1}));

    // A screen of zero size gives no scale to convert by, so both directions must answer empty.
    screen.Set({0, 0, {}, 0});
    EXPECT_FALSE(camera.ScreenToWorldPoint({1, 1}));
    EXPECT_FALSE(camera.WorldToScreenPoint({1, 1, 1}));
}

class FollowTest : public SceneUiFixture {
protected:
    // World targets turn into pixels by the main camera's scale, so it is created first. The
    // layout pass gives the panel its size before the first update, which in a frame comes ahead
    // of the drawing.
    void SetUp() override {
        MainCamera();
        auto& units = WorldObject("Units", {});
        for (float x : {1.0f, 2.0f}) units.CreateChild("Car").LocalTransform().LocalPosition = {x, 1, 0};
        units.CreateChild("Truck");
        auto& canvas = Make(platform::CanvasJson("Canvas", 0, Stretched("Panel", "", Stretched("Label"))));
        label = &canvas.Require("Panel/Label");
        follower = &label->AddComponent<UiFollowScript>();
        ui.Layout();
    }
    Vec2 Position() const { return label->RequireComponent<platform::RectTransform>().AnchoredPosition(); }

    platform::Node* label = nullptr;
    UiFollowScript* follower = nullptr;
};

TEST_F(FollowTest, FollowsTheTargetOrTheEquallyNamedSiblingOfTheGivenIndex) {
    struct Case {
        std::string Path;
        int Index;
        Vec2 Expected;  // from the panel's centre, in pixels (the canvas is not scaled)
    };
    const Case cases[] = {
        {"Units/Car", 0, {192, 192}}, {"Units/Car", 1, {384, 192}}, {"/Units/Car/", 1, {384, 192}},
        {"Units/Truck", 0, {0, 0}},   {"Units", 0, {0, 0}},
    };
    // One follower serves all the cases, so each also shows that a new path or index replaces the
    // earlier target. The index counts only siblings of the same name: Truck is the third child of
    // Units but has index 0.
    for (const auto& c : cases) {
        follower->SetTargetFullPath(c.Path);
        follower->SetIndexInCollection(c.Index);
        Frame();
        ExpectNear(Position(), c.Expected);
    }
    // A target that moves is followed; one that is missing leaves the element where it is.
    world.Require("Units").LocalTransform().LocalPosition = {0, -1, 0};
    // The parent's shift of -1 cancels the car's own height of 1, so the second car now stands at
    // (2, 0), 384 pixels right of the middle.
    follower->SetTargetFullPath("Units/Car");
    follower->SetIndexInCollection(1);
    Frame();
    ExpectNear(Position(), {384, 0});
    // Index 2 is one past the two cars, and Units has no child called Bus. Both lookups fail in
    // different ways and must keep the last position.
    for (int index : {2, 0}) {
        follower->SetIndexInCollection(index);
        follower->SetTargetFullPath(index == 2 ? "Units/Car" : "Units/Bus");
        Frame();
        ExpectNear(Position(), {384, 0});
    }
}

TEST_F(FollowTest, AUiTargetIsFollowedByItsPivot) {
    Make(platform::CanvasJson("Hud", 1, platform::Box("Badge", 100, 300, 50, 50)));
    follower->SetTargetFullPath("Hud/Badge");
    Frame();
    Frame();                                         // the badge is laid out by the first frame's drawing
    ExpectNear(Position(), {100 - 540, 300 - 960});  // the badge's pivot is its lower-left corner
}

TEST_F(SceneUiFixture, TheMaskFeedsTheHalfSizeAndCentreOfItsElementToACopyOfTheMaterial) {
    auto& canvas = Make(platform::CanvasJson(
        "Canvas", 0,
        platform::Box("Hole", 100, 200, 300, 100) + "," +
            platform::Box("Shade", 0, 0, 1080, 1920,
                          R"({"type": "Image"}, {"type": "UiMaskReferenceBehaviour", "maskEnabled": true,
                              "maskTransform": "../Hole"})")));
    auto& mask = canvas.Require("Shade").RequireComponent<UiMaskReferenceBehaviour>();
    auto base = std::make_shared<Material>("Shade");
    base->SetFloat("_Tint", 0.5f);
    Frame();
    auto material = mask.GetModifiedMaterial(base);
    // The base may be shared, so the mask writes to a copy that keeps the base's own values. The
    // hole gives half sizes 300 / 2 and 100 / 2, and its centre is (100 + 150, 200 + 50).
    ASSERT_NE(material, base);
    EXPECT_FLOAT_EQ(material->GetFloat("_Tint"), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat(UiMaskReferenceBehaviour::SizeX), 150);
    EXPECT_FLOAT_EQ(material->GetFloat(UiMaskReferenceBehaviour::SizeY), 50);
    EXPECT_FLOAT_EQ(material->GetFloat(UiMaskReferenceBehaviour::PositionX), 250);
    EXPECT_FLOAT_EQ(material->GetFloat(UiMaskReferenceBehaviour::PositionY), 250);
    EXPECT_TRUE(mask.IsMaskingGraphic());

    canvas.Require("Hole").RequireComponent<platform::RectTransform>().SetAnchoredPosition({500, 200});
    Frame();  // laid out at the end of this frame, written at the next
    Frame();
    // The copy handed out earlier is written again in place, so its holder sees the move without
    // asking for a new one: 500 + 150 = 650.
    EXPECT_FLOAT_EQ(material->GetFloat(UiMaskReferenceBehaviour::PositionX), 650);

    mask.SetEnabled(false);
    EXPECT_FALSE(mask.IsMaskingGraphic());
    EXPECT_EQ(mask.MaskMaterial(), nullptr);
    mask.SetMaskEnabled(false);
    // With the mask off, the caller gets its own material back and not a copy.
    EXPECT_EQ(mask.GetModifiedMaterial(base), base);
}

TEST_F(SceneUiFixture, ASlideCrossesInTheTimeItsSpeedGivesAndStartsAgain) {
    auto& from = WorldObject("From", {0, 0, 0});
    auto& to = WorldObject("To", {8, 4, 0});
    auto& slider = WorldObject("Slider", {});
    auto& slide = slider.AddComponent<TranslateAnimator>();
    slide.SetFrom(&from);
    slide.SetTo(&to);
    slide.SetSpeedMultiplier(0.5f);
    // Quarter-second frames: half of the curve's 0..1 after one second, the end after two, then the start.
    const Vec3 expected[] = {{0.34375f, 0.171875f, 0}, {4, 2, 0}, {8, 4, 0}, {0, 0, 0}};
    // These counts add up, so the checks fall after frames 1, 4, 8 and 9. A frame advances the
    // curve by 0.25 * 0.5 = 0.125, where a smooth 0..1 curve gives 3 * 0.125² - 2 * 0.125³ =
    // 0.04296875, and 8 times that is 0.34375.
    const int frames[] = {1, 3, 4, 1};
    for (int i = 0; i < 4; ++i) {
        Frames(frames[i], 0.25f);
        Vec3 p = slider.WorldPosition();
        EXPECT_NEAR(p.X, expected[i].X, 1e-4f) << i;
        EXPECT_NEAR(p.Y, expected[i].Y, 1e-4f) << i;
    }
    slider.SetActive(false);
    slider.SetActive(true);
    EXPECT_EQ(slide.Interpolator(), 0);
}

TEST_F(SceneUiFixture, TheRandomParameterTakesItsValueAfterTheSetDelayAndReturnsAfterTheRevertDelay) {
    auto& node = WorldObject("Officer", {});
    auto& animator = node.AddComponent<Animator>();
    // The node stays inactive while the component gets its data, because enabling it is what
    // starts the checks on that data.
    node.SetActive(false);
    auto& cycle = node.AddComponent<RandomIntAnimationComponent>(random);
    cycle.SetAnimator(&animator);
    cycle.SetPropertyValueInterval({3, 6});
    cycle.SetSetIntInterval({1, 1});
    cycle.SetRevertIntInterval({2, 2});
    node.SetActive(true);
    // Eighth-of-a-second frames: more than the set delay has passed in frame 9, more than the revert delay
    // 17 frames later; the next cycle counts from the frame after.
    std::vector<int> changes;
    int last = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Frame(0.125f);
        int value = animator.GetInteger("Random");
        if (value != last) changes.push_back(frame);
        last = value;
    }
    // With a delay of 1 second, frame 8 reaches exactly 1.0 and is not enough, so the value
    // appears in frame 9. The revert after 2 seconds needs 17 frames, giving 26, and the cycle
    // repeats 26 frames later. The next change would be in frame 61, after the loop ends.
    EXPECT_EQ(changes, (std::vector<int>{9, 26, 35, 52}));
    // The interval's upper end is exclusive, so 3, 4 and 5 are the possible values.
    EXPECT_GE(cycle.RandomValue(), 3);
    EXPECT_LT(cycle.RandomValue(), 6);
}

TEST_F(SceneUiFixture, RandomParameterDataIsCheckedWhenEnabled) {
    struct Case {
        Interval<int> Values;
        Interval<float> Set, Revert;
        std::string Logged;
    };
    // Each case spoils one interval and leaves the other two usable: a first value of 0, an
    // interval that runs backwards, and a negative start.
    const Case cases[] = {
        {{0, 2}, {1, 2}, {1, 2}, "The Random smallest value must be greater than 1"},
        {{1, 2}, {2, 1}, {1, 2}, "Invalid editor random int data"},
        {{1, 2}, {1, 2}, {-1, 2}, "Invalid editor random int data. Start value is negative"},
    };
    for (const auto& c : cases) {
        log.Clear();
        auto& node = WorldObject("Officer", {});
        node.SetActive(false);
        auto& cycle = node.AddComponent<RandomIntAnimationComponent>(random);
        cycle.SetPropertyValueInterval(c.Values);
        cycle.SetSetIntInterval(c.Set);
        cycle.SetRevertIntInterval(c.Revert);
        node.SetActive(true);
        EXPECT_TRUE(log.Contains(c.Logged)) << c.Logged;
        node.Destroy();
    }
}

}  // namespace
}  // namespace precinct::framework
