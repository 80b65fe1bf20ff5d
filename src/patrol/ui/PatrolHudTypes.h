// The patrol screen's types for its templates: the HUD root with the day clock, the map layer of marks,
// the notification list, the mark's view model and its scene parts. The view models read the day of
// the city scene, whose container `city` gives (it is loaded before the patrol screen).
#pragma once

#include <functional>

#include "platform/binding/BindingSetup.h"
#include "platform/di/Container.h"
#include "platform/scene/ComponentRegistry.h"

namespace precinct::patrol {

void RegisterPatrolHudTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                            std::function<platform::Container*()> city);

}  // namespace precinct::patrol
