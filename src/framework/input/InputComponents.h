// Registers the scene input components with the component registry, under the names scenes use:
// BoxCollider, TouchHandlers, ZoomHandlers, OnClickTrigger. Property names are camelCase.
#pragma once

#include "framework/input/ZoomHandlers.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Screen.h"

namespace precinct::framework {

// The application's zoom handler and screen; both must outlive the registry.
struct InputServices {
    IZoomHandler& ZoomHandler;
    const platform::IScreen& Screen;
};

void RegisterInputComponents(platform::ComponentRegistry& registry, const InputServices& services);

}  // namespace precinct::framework
