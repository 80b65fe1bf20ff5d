/*
 * Builds one large screen from a JSON template to prove that the component types the fixture
 * registers can be created by name, read their fields and bind their listeners. Building the
 * template is the main check, since any error in it throws and fails the test. A few values are
 * then read back to show that references and data arrived, and two small templates show what
 * loading must refuse.
 */
#include <gtest/gtest.h>

#include "SceneUiFixture.h"
#include "framework/canvas/Animations.h"
#include "framework/input/TouchHandlers.h"
#include "platform/scene/SceneErrors.h"
#include "platform/ui/Canvas.h"

namespace precinct::framework {
namespace {

TEST_F(SceneUiFixture, TemplatesCanUseEveryComponentAndCallTheirMethodsFromListeners) {
    // References to nodes are paths relative to the node that holds the component: "." is that
    // node itself and "../Camera" a sibling. The followed target is different, as its path starts
    // at the root's name. A listener is either a bare method name or an object with arguments, and
    // the methods belong to components beside the button.
    auto& root = Make(R"({"name": "Screen", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
        {"type": "CanvasSettings", "matchWidthOrHeight": 1},
        {"type": "CanvasScalerMap", "matchs": [{"width": 1080, "height": 1920, "match": 0}]}],
      "children": [
        {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 8, "main": true},
                                          {"type": "UiCamera", "camera": "."}]},
        {"name": "Safe", "components": [{"type": "RectTransform"}, {"type": "SetCanvasBound", "marginX": false}]},
        {"name": "Catcher", "components": [{"type": "NullGraphics", "raycastTarget": true},
            {"type": "TouchHandlers", "sensitivityCurve": [[0, 1], [10, 2]], "sensitivity": [300, 90],
             "gameCamera": "../Camera", "touchMask": 5, "onClickEvent": []},
            {"type": "ZoomHandlers"}]},
        {"name": "Room", "components": [{"type": "BoxCollider", "center": [0, 0, 0], "size": [2, 2, 1], "layer": 2},
                                        {"type": "OnClickTrigger"}]},
        {"name": "Shade", "components": [{"type": "Image"},
            {"type": "UiMaskReferenceBehaviour", "maskEnabled": true, "maskTransform": "../Safe"}]},
        {"name": "Badge", "components": [{"type": "UiFollowScript", "targetFullPath": "Screen/Room",
                                          "indexInCollection": 0}]},
        {"name": "Officer", "components": [{"type": "Animator"},
            {"type": "RandomIntAnimationComponent", "propertyName": "Idle", "propertyValueInterval": [1, 4],
             "setIntInterval": [1, 2], "revertIntInterval": [0.5, 1], "animator": ".", "isAlwaysAnimate": false},
            {"type": "TranslateAnimator", "from": "../Room", "to": "../Safe", "movingObject": ".",
             "speedMultiplier": 2, "movementCurve": [[0, 0, 1, 1], [1, 1, 1, 1]]},
            {"type": "EventTriggerAdapterComponent", "animator": "."}, {"type": "Button", "onClick": [
             {"method": "AnimTrigger", "args": ["Wave"]}]}]},
        {"name": "Blur", "components": [{"type": "BlurVolume", "weight": 0.25}]},
        {"name": "Clouds", "components": [{"type": "CloudLayer", "globalAlpha": 0.5}]},
        {"name": "Effects", "components": [{"type": "EffectsActivator", "volume": "../Blur", "clouds": "../Clouds",
            "cloudsMaterial": "../Clouds", "blurLerpDuration": 0.5, "cloudsLerpDuration": 2},
            {"type": "Button", "onClick": ["EnableBlur", "DisableBlur", {"method": "SetVisibilityClouds", "args": [true]}]}]}]})");
    // The template names only a node, yet the handler must end up with the Camera component on it.
    auto& touch = root.Require("Catcher").RequireComponent<TouchHandlers>();
    EXPECT_EQ(touch.GameCamera(), root.Require("Camera").GetComponent<Camera>());
    EXPECT_EQ(touch.TouchMask(), 5u);
    EXPECT_FLOAT_EQ(touch.SensitivityCurve().Evaluate(10), 2);
    // CanvasSettings asks for 1, but the scaler map has an entry for 1080 x 1920, the size of the
    // fixture's screen, and its 0 must win.
    EXPECT_FLOAT_EQ(root.RequireComponent<platform::CanvasScaler>().MatchWidthOrHeight(), 0);

    // A node reference must carry the component it stands for.
    EXPECT_THROW(Make(R"({"name": "Bad", "components": [{"type": "UiCamera", "camera": "."}]})"),
                 platform::TemplateError);
    // The collider in the large template loads with layer 2, so it is the number 32 that is
    // refused here.
    EXPECT_THROW(Make(R"({"name": "Bad", "components": [{"type": "BoxCollider", "layer": 32}]})"),
                 platform::TemplateError);
}

}  // namespace
}  // namespace precinct::framework
