/*
 * Passes the colour straight through to the Graphic on the node, keeping no copy here that could
 * become stale.
 */
#include "framework/bindings/ColorBindings.h"

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace precinct::framework {

platform::Color MaterialColorBinding::GetColor() const {
    return GetNode().RequireComponent<platform::Graphic>().GetColor();
}

void MaterialColorBinding::SetColor(platform::Color color) {
    GetNode().RequireComponent<platform::Graphic>().SetColor(color);
}

}  // namespace precinct::framework
