// Binding targets without behaviour of their own: the colour of the drawn element on a node, and the
// two dropdown markers that templates carry.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"

namespace precinct::framework {

// "color" (read and write): the colour of the Graphic (image, text, line) on its own node. Each
// element has its own colour, so nothing else that shows the same picture changes with it.
class MaterialColorBinding final : public platform::Component {
public:
    // Throws NotFoundError when the node has no Graphic.
    platform::Color GetColor() const;
    void SetColor(platform::Color color);
};

class DropdownTextBinding final : public platform::Component {};
class LocalizedDropdownTextBinding final : public platform::Component {};

}  // namespace precinct::framework
