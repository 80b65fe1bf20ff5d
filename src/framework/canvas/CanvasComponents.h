// Registers the canvas, layout and animation components with the component registry, under the names
// templates and scenes use: Camera, UiCamera, CanvasSettings, CanvasScalerMap, SetCanvasBound,
// UiMaskReferenceBehaviour, NullGraphics, UiFollowScript, Animator, TranslateAnimator,
// RandomIntAnimationComponent, EventTriggerAdapterComponent (a view model offering "AnimTrigger").
// Property names are camelCase; node references are template paths.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/canvas/CanvasSettings.h"
#include "platform/binding/BindingType.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Screen.h"

namespace precinct::framework {

// What the components need from outside the tree; every reference must outlive the registry.
struct CanvasServices {
    const platform::IScreen& Screen;
    platform::IRandom& Random;
    // The container's UI camera when there is one.
    UiCameraLookup FindUiCamera;
};

void RegisterCanvasComponents(platform::ComponentRegistry& registry, platform::BindingTypes& types,
                              const CanvasServices& services);

// A reference setter for a node that must carry a C: the template fails to load naming the node when
// it has none.
template <class C, class T>
auto ComponentOn(void (T::*set)(C*)) {
    return [set](T& self, platform::Node* node) {
        auto* component = node->GetComponent<C>();
        if (!component)
            throw std::invalid_argument("'" + node->Path() + "' has no " + platform::ShortTypeName(typeid(C)));
        (self.*set)(component);
    };
}

// The properties every graphic has: "color" and "raycastTarget".
template <class T>
void GraphicProperties(platform::ComponentTypeBuilder<T>& b) {
    b.Property("color", &T::SetColor, &T::GetColor).Property("raycastTarget", &T::SetRaycastTarget, &T::RaycastTarget);
}

}  // namespace precinct::framework
