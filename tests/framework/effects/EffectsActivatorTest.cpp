/*
 * Drives the blur and cloud fades of an EffectsActivator on a small canvas, frame by frame. A call
 * on the activator starts a fade and replaces the one under way; the frames that follow move the
 * blur weight or the clouds' alpha until InProgress turns false. Steps within a test share one
 * activator, so each starts from the weight, alpha and durations the earlier ones left. The last
 * test reads the result from the draw list instead of the components.
 */
#include <gtest/gtest.h>

#include "framework/canvas/SceneUiFixture.h"
#include "framework/effects/EffectsActivator.h"

namespace precinct::framework {
namespace {

class EffectsActivatorTest : public SceneUiFixture {
protected:
    void SetUp() override {
        // The activator finds its two targets by paths relative to its own node, so Blur and
        // Clouds must stay its siblings under these names.
        auto& canvas = Make(platform::CanvasJson(
            "Effects", 10,
            Stretched("Clouds", R"({"type": "CloudLayer", "sprite": "Art/Clouds"})") + "," +
                R"({"name": "Blur", "components": [{"type": "BlurVolume", "color": [0, 0, 0, 0.5]}]},
                   {"name": "Activator", "components": [{"type": "EffectsActivator", "volume": "../Blur",
                    "clouds": "../Clouds"}]})"));
        effects = &canvas.Require("Activator").RequireComponent<EffectsActivator>();
        clouds = &canvas.Require("Clouds");
        blur = &canvas.Require("Blur").RequireComponent<BlurVolume>();
    }

    // Frames until the fade ends (at most 1000).
    int FramesToEnd() {
        int frames = 0;
        // The cap turns a fade that never ends into a wrong frame count instead of a hang.
        while (effects->InProgress() && frames < 1000) {
            Frame();
            ++frames;
        }
        return frames;
    }

    EffectsActivator* effects = nullptr;
    platform::Node* clouds = nullptr;
    BlurVolume* blur = nullptr;
};

TEST_F(EffectsActivatorTest, FadesReachTheirEndsInAFixedNumberOfFrames) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing; the activator is
        // passed in.
        void (*Start)(EffectsActivator&);
        float BlurDuration, CloudsDuration;
        int Frames;
        float BlurWeight, CloudsAlpha;
        bool CloudsOn;
    };
    // At 60 frames a second a frame reads the time elapsed before it: more than 0.98 s for the blur in
    // frame 60, more than 1.425 s for the clouds in frame 87. No duration: the first frame.
    const Case cases[] = {
        {"blur in", [](EffectsActivator& e) { e.EnableBlur(); }, 1, 1.5f, 60, 1, 1, true},
        {"blur out", [](EffectsActivator& e) { e.DisableBlur(); }, 1, 1.5f, 60, 0, 1, true},
        {"clouds out", [](EffectsActivator& e) { e.SetVisibilityClouds(false); }, 1, 1.5f, 87, 0, 0, false},
        {"clouds in", [](EffectsActivator& e) { e.SetVisibilityClouds(true); }, 1, 1.5f, 87, 0, 1, true},
        {"blur in at once", [](EffectsActivator& e) { e.EnableBlur(); }, 0, 0, 1, 1, 1, true},
        {"clouds out at once", [](EffectsActivator& e) { e.SetVisibilityClouds(false); }, -1, -1, 1, 1, 0, false},
        {"clouds in at once", [](EffectsActivator& e) { e.SetVisibilityClouds(true); }, 0, 0, 1, 1, 1, true},
    };
    // The order of the cases matters: "clouds out at once" expects a blur weight of 1 only because
    // the case before it left the blur on.
    for (const auto& c : cases) {
        effects->SetBlurLerpDuration(c.BlurDuration);
        effects->SetCloudsLerpDuration(c.CloudsDuration);
        c.Start(*effects);
        EXPECT_EQ(FramesToEnd(), c.Frames) << c.Name;
        // The comparison is exact because the closing frame sets the end value itself. Frame 60
        // reads 59/60 s, about 0.983 of the blur's way, yet the weight must be 1.
        EXPECT_EQ(blur->Weight(), c.BlurWeight) << c.Name;
        EXPECT_EQ(effects->CloudsAlpha(), c.CloudsAlpha) << c.Name;
        EXPECT_EQ(clouds->ActiveSelf(), c.CloudsOn) << c.Name;
    }
}

TEST_F(EffectsActivatorTest, CloudsFadingOutStayOnUntilNearlyClearAndANewFadeStartsFromItsOwnStart) {
    effects->SetVisibilityClouds(false);
    Frames(60);
    EXPECT_TRUE(clouds->ActiveSelf());
    // Frame 60 reads 59/60 s of a 1.5 s fade, which leaves an alpha of about 0.344.
    EXPECT_NEAR(effects->CloudsAlpha(), 1 - 59.0f / 60 / 1.5f, 1e-4f);
    effects->SetVisibilityClouds(true);
    Frame();
    EXPECT_EQ(effects->CloudsAlpha(), 0);  // the fade in starts at 0, not where the fade out was

    // The blur takes over: the clouds stop where they are.
    Frames(30);
    float reached = effects->CloudsAlpha();
    effects->EnableBlur();
    Frames(20);
    EXPECT_EQ(effects->CloudsAlpha(), reached);
    EXPECT_TRUE(clouds->ActiveSelf());
    // A linear fade over 1 s reads 19/60 in frame 20, about 0.317, so the bound leaves little room
    // for fewer frames.
    EXPECT_GT(blur->Weight(), 0.3f);
}

TEST_F(EffectsActivatorTest, TheDrawListShowsTheBlurAsAVeilAndTheCloudsAtTheirAlpha) {
    effects->SetBlurLerpDuration(0);
    effects->EnableBlur();
    Frame();
    const auto& frame = backend.LastFrame();
    auto rects = frame.Rects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->Area, (platform::Rect{0, 0, 1080, 1920}));
    // The veil's opacity is the volume's colour alpha, 0.5, at the full weight of 1.
    EXPECT_FLOAT_EQ(rects[0]->Fill.A, 0.5f);
    ASSERT_NE(frame.FindSprite("Art/Clouds"), nullptr);
    EXPECT_FLOAT_EQ(frame.FindSprite("Art/Clouds")->Tint.A, 1);

    effects->SetCloudsLerpDuration(0);
    effects->SetVisibilityClouds(false);
    // No frame runs between the two calls, so even a cloud fade of zero duration changes nothing
    // before the blur replaces it. That is why the sprite is still drawn at the end.
    effects->DisableBlur();  // only the blur fades now
    Frames(70);
    EXPECT_TRUE(backend.LastFrame().Rects().empty());
    EXPECT_NE(backend.LastFrame().FindSprite("Art/Clouds"), nullptr);
}

}  // namespace
}  // namespace precinct::framework
