/*
 * Ties the scene input components to the names, properties and events that scene data can set.
 * Components whose constructors need an application service are registered with a factory that
 * passes it in; the others are registered by type alone.
 */
#include "framework/input/InputComponents.h"

#include "framework/canvas/CanvasComponents.h"
#include "framework/input/Physics.h"
#include "framework/input/TouchHandlers.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/JsonCodec.h"

namespace precinct::framework {

void RegisterInputComponents(platform::ComponentRegistry& registry, const InputServices& services) {
    // The factories copy these pointers and not the struct, so the struct itself may be a
    // temporary, while the services behind it must live as long as the components.
    IZoomHandler* zoom = &services.ZoomHandler;
    const platform::IScreen* screen = &services.Screen;

    registry.Register<BoxCollider>("BoxCollider")
        .Property("center", &BoxCollider::SetCenter, &BoxCollider::Center)
        .Property("size", &BoxCollider::SetSize, &BoxCollider::Size)
        .Property("layer", &BoxCollider::SetLayer, &BoxCollider::Layer);

    // The camera goes in as a reference to a Camera component, not as a plain value; when it is
    // left unset, Start falls back to the main camera.
    registry
        .Register<TouchHandlers>("TouchHandlers",
                                 [zoom, screen] { return std::make_unique<TouchHandlers>(*zoom, *screen); })
        .Property("sensitivityCurve", &TouchHandlers::SetSensitivityCurve, &TouchHandlers::SensitivityCurve)
        .Property("sensitivity", &TouchHandlers::SetSensitivity, &TouchHandlers::Sensitivity)
        .Reference("gameCamera", ComponentOn<Camera>(&TouchHandlers::SetGameCamera))
        .Property("touchMask", &TouchHandlers::SetTouchMask, &TouchHandlers::TouchMask)
        .Event("onClickEvent", &TouchHandlers::OnClickEvent)
        .Event("onBeginDragEvent", &TouchHandlers::OnBeginDragEvent)
        .Event("onEndDragEvent", &TouchHandlers::OnEndDragEvent)
        .Event("onDragEvent", &TouchHandlers::OnDragEvent);

    registry.Register<ZoomHandlers>("ZoomHandlers", [zoom] { return std::make_unique<ZoomHandlers>(*zoom); })
        .Event("onZoomEvent", &ZoomHandlers::OnZoomEvent);

    registry.Register<OnClickTrigger>("OnClickTrigger").Event("onClickListener", &OnClickTrigger::OnClickListener);
}

}  // namespace precinct::framework
