// A mask clips its subtree, both drawing and the pointer, to its own rectangle.
#pragma once

#include "platform/scene/Component.h"

namespace precinct::platform {

class Mask final : public Component {
public:
    // Whether the graphic on the mask's own node is drawn (it catches the pointer either way).
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool v) { _showMaskGraphic = v; }

private:
    bool _showMaskGraphic = true;
};

}  // namespace precinct::platform
