/*
 * Ties component names in templates to the C++ classes, their factories and their setters. Each
 * registration chains property names to setter and getter pairs, and node references to setters
 * alone. Components that need the screen, the random source or the UI camera lookup get a factory
 * lambda that hands it to their constructor; the others are registered by type alone. The codec at
 * the top lets the list of scaler pairs be read and written as JSON like the simpler property
 * values.
 */
#include "framework/canvas/CanvasComponents.h"

#include "framework/canvas/Animations.h"
#include "framework/canvas/Camera.h"
#include "framework/canvas/UiFollowScript.h"
#include "framework/canvas/UiMask.h"
#include "platform/binding/BindingSetup.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/JsonCodec.h"

namespace precinct::platform {

// A pair is written {"width": w, "height": h, "match": m}.
template <>
struct JsonCodec<framework::CanvasScalerMap::Pair> {
    // Field order matters in the returned aggregate: width, height and match fill Pair's members
    // by position, not by name.
    static framework::CanvasScalerMap::Pair Read(const Json& j) {
        static constexpr const char* what = R"(expected {"width": w, "height": h, "match": m})";
        // The size check together with the three lookups admits exactly these keys: a missing,
        // extra or misspelt one is refused with the expected shape, where a lenient read would
        // leave a field at its default of 0.
        if (!j.is_object() || j.size() != 3 || !j.contains("width") || !j.contains("height") || !j.contains("match"))
            throw std::invalid_argument(what);
        return {JsonCodec<float>::Read(j["width"]), JsonCodec<float>::Read(j["height"]),
                JsonCodec<float>::Read(j["match"])};
    }
    // Writes the same three keys that Read demands, so the result passes its key check.
    static Json Write(const framework::CanvasScalerMap::Pair& p) {
        return Json{{"width", p.Width}, {"height", p.Height}, {"match", p.Match}};
    }
};

}  // namespace precinct::platform

namespace precinct::framework {

using platform::Node;

void RegisterCanvasComponents(platform::ComponentRegistry& registry, platform::BindingTypes& types,
                              const CanvasServices& services) {
    // The factories can run after this function has returned, so they capture these pointers and
    // the copied lookup by value instead of the services reference. The screen and the random
    // source are not copied: they must stay alive for as long as components are created from them
    // or use them.
    const platform::IScreen* screen = &services.Screen;
    platform::IRandom* random = &services.Random;
    UiCameraLookup uiCamera = services.FindUiCamera;

    registry.Register<Camera>("Camera", [screen] { return std::make_unique<Camera>(*screen); })
        .Property("orthographicSize", &Camera::SetOrthographicSize, &Camera::OrthographicSize)
        .Property("main", &Camera::SetMain, &Camera::IsMain);

    // ComponentOn turns the referenced node into its Camera before the setter runs, and throws
    // with the node's path when it has none.
    registry.Register<UiCamera>("UiCamera").Reference("camera", ComponentOn<Camera>(&UiCamera::SetCamera));

    registry
        .Register<CanvasSettings>("CanvasSettings", [uiCamera] { return std::make_unique<CanvasSettings>(uiCamera); })
        .Property("matchWidthOrHeight", &CanvasSettings::SetMatchWidthOrHeight, &CanvasSettings::MatchWidthOrHeight);

    registry
        .Register<CanvasScalerMap>("CanvasScalerMap", [screen] { return std::make_unique<CanvasScalerMap>(*screen); })
        .Property("matchs", &CanvasScalerMap::SetMatchs, &CanvasScalerMap::Matchs);

    registry.Register<SetCanvasBound>("SetCanvasBound", [screen] { return std::make_unique<SetCanvasBound>(*screen); })
        .Property("marginX", &SetCanvasBound::SetMarginX, &SetCanvasBound::MarginX)
        .Property("marginY", &SetCanvasBound::SetMarginY, &SetCanvasBound::MarginY);

    registry.Register<UiMaskReferenceBehaviour>("UiMaskReferenceBehaviour")
        .Property("maskEnabled", &UiMaskReferenceBehaviour::SetMaskEnabled, &UiMaskReferenceBehaviour::MaskEnabled)
        .Reference("maskTransform", ComponentOn<platform::RectTransform>(&UiMaskReferenceBehaviour::SetMaskTransform));

    // GraphicProperties takes the builder by non-const reference, so it needs a named one and
    // can't be chained like the calls around it.
    auto nullGraphics = registry.Register<NullGraphics>("NullGraphics");
    GraphicProperties(nullGraphics);

    registry.Register<UiFollowScript>("UiFollowScript")
        .Property("targetFullPath", &UiFollowScript::SetTargetFullPath, &UiFollowScript::TargetFullPath)
        .Property("indexInCollection", &UiFollowScript::SetIndexInCollection, &UiFollowScript::IndexInCollection);

    registry.Register<Animator>("Animator");

    // The three references go to their setters without ComponentOn, so nothing here demands a
    // particular component on those nodes, unlike the animator references below.
    registry.Register<TranslateAnimator>("TranslateAnimator")
        .Reference("from", &TranslateAnimator::SetFrom)
        .Reference("to", &TranslateAnimator::SetTo)
        .Reference("movingObject", &TranslateAnimator::SetMovingObject)
        .Property("speedMultiplier", &TranslateAnimator::SetSpeedMultiplier, &TranslateAnimator::SpeedMultiplier)
        .Property("movementCurve", &TranslateAnimator::SetMovementCurve, &TranslateAnimator::MovementCurve);

    using RandomInt = RandomIntAnimationComponent;
    registry
        .Register<RandomInt>("RandomIntAnimationComponent", [random] { return std::make_unique<RandomInt>(*random); })
        .Property("propertyName", &RandomInt::SetPropertyName, &RandomInt::PropertyName)
        .Property("propertyValueInterval", &RandomInt::SetPropertyValueInterval, &RandomInt::PropertyValueInterval)
        .Property("setIntInterval", &RandomInt::SetSetIntInterval, &RandomInt::SetIntInterval)
        .Property("revertIntInterval", &RandomInt::SetRevertIntInterval, &RandomInt::RevertIntInterval)
        .Reference("animator", ComponentOn<Animator>(&RandomInt::SetAnimator))
        .Property("isResetOnEnable", &RandomInt::SetIsResetOnEnable, &RandomInt::IsResetOnEnable)
        .Property("isAlwaysAnimate", &RandomInt::SetIsAlwaysAnimate, &RandomInt::IsAlwaysAnimate);

    // Needs the binding types as well as the registry because this component is also a view model
    // that bindings can address.
    platform::RegisterViewModelComponent<EventTriggerAdapterComponent>(types, registry, "EventTriggerAdapterComponent")
        .Reference("animator", ComponentOn<Animator>(&EventTriggerAdapterComponent::SetAnimator));
}

}  // namespace precinct::framework
